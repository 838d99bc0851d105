#include "SpinEdit.h"

#include <algorithm>
#include <limits>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <shell.h>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {}

int TSpinEdit::value() const {
    const QString text = this->text();
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (i < text.size() && (text[i] == QLatin1Char('+') || negative)) {
        ++i;
    }
    if (i == text.size()) {
        return minimum_;
    }
    // One more than INT_MAX in magnitude, so that INT_MIN still reads.
    constexpr qint64 limit = qint64{std::numeric_limits<int>::max()} + 1;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return minimum_;
        }
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit) {
            return minimum_;
        }
    }
    if (!negative && magnitude == limit) {
        return minimum_;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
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
