#include "SpinEdit.h"

#include <algorithm>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <run.h>
#include <shell.h>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {}

int TSpinEdit::value() const {
    return brenvale::ReadWholeNumber(text().toStdString()).value_or(minimum_);
}

void TSpinEdit::setValue(int value) {
    lineEdit()->setText(QString::number(std::clamp(value, minimum_, maximum_)));
}

void TSpinEdit::clampValue() {
    const int current = value();
    if (current < minimum_ || current > maximum_) {
        setValue(current);
    }
}

void TSpinEdit::stepBy(int steps) {
    // In 64 bits: the text may read as INT_MAX.
    setValue(
        static_cast<int>(std::clamp(qint64{value()} + steps, qint64{minimum_}, qint64{maximum_})));
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString&, int&) const {
    // Pasted text is not filtered.
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString&) const {}

bool TSpinEdit::accepts(QChar typed) const {
    const char16_t c = typed.unicode();
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
           c == static_cast<char16_t>(brenvale::DecimalSeparator()) || (c < 0x20 && c != u'\r');
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    // Enter types no character and presses no button here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        beep();
        event->accept();
        return;
    }
    // Shortcuts (Ctrl+V, Alt+...) are commands, not typed characters.
    const bool command =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    const QString typed = event->text();
    if (!command &&
        !std::all_of(typed.begin(), typed.end(), [this](QChar c) { return accepts(c); })) {
        beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    clampValue();
}

void TSpinEdit::beep() {
    QApplication::beep();
    emit beeped();
}
