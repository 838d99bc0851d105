// Drives the main window as a person does: typing, clicking, reading what is shown.
#pragma once

#include "seen.h"
#include "test_main.h"

#include <analysis.h>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <SpinEdit.h>
#include <Unit1.h>
#include <vector>

// The control of that name on window, or on Form1.
template <class T = QWidget> T* Control(const QWidget* window, const char* name) {
    T* control = window->findChild<T*>(QLatin1String(name));
    if (control == nullptr) {
        qFatal("no control %s", name);
    }
    return control;
}
template <class T> T* Control(const char* name) {
    return Control<T>(Form1, name);
}

inline QPlainTextEdit* Memo(int n) {
    return Control<QPlainTextEdit>(n == 1 ? "Memo1" : "Memo2");
}
inline TSpinEdit* Spin() {
    return Control<TSpinEdit>("SpinEdit1");
}
inline QPushButton* GoButton() {
    return Control<QPushButton>("Button1");
}

// The fixture of the window tests: before each test function the windows as the program makes
// them (Form1, then AboutBox hidden), Form1 shown and active, as at a new user's first start; after
// it, both deleted, as at the program's end. A test class derives from it; Arrange() adds what
// each of its test functions starts from.
class TWindowTest : public QObject {
    Q_OBJECT

protected:
    virtual void Arrange() {}
    // Whether each test function starts with nothing remembered. A class whose functions are
    // starts of one user's program, one after another, keeps what the one before remembered.
    virtual bool StartsAsNewUser() const { return true; }

private slots:
    void init();
    void cleanup();
};

// The words of values, one a line: Split("1 2 3") is {"1", "2", "3"}.
inline QStringList Split(const char* values) {
    return QString::fromLatin1(values).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Replaces the field's text through the clipboard, as a person pastes: select all, paste.
inline void Paste(QPlainTextEdit* memo, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
}

// Drops data on target as a person's drag does: it enters, moves over target and is let go in
// its middle.
inline void DropOn(QWidget* target, const QMimeData& data) {
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Opens the field's own menu with the mouse.
inline void OpenFieldMenu(QPlainTextEdit* memo) {
    QWidget* viewport = memo->viewport();
    const QPoint at = viewport->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
}

// Chooses the field menu's item whose text starts with the words, accelerators left out.
inline TSeenMenu ChooseFromFieldMenu(QPlainTextEdit* memo, const QString& words) {
    const TSeenMenu seen = ChooseFromMenu([memo] { OpenFieldMenu(memo); }, QString());
    for (const QString& item : seen.items) {
        if (QString(item).remove(QLatin1Char('&')).startsWith(words)) {
            return ChooseFromMenu([memo] { OpenFieldMenu(memo); }, item);
        }
    }
    return seen;
}

// Types the lines into a value field, Enter after each but the last (and after the last too when
// trailingBreak).
inline void TypeLines(QPlainTextEdit* memo, const QStringList& lines, bool trailingBreak = false) {
    memo->setFocus();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QTest::keyClicks(memo, lines[i]);
        if (i + 1 < lines.size() || trailingBreak) {
            QTest::keyClick(memo, Qt::Key_Return);
        }
    }
}

// Replaces the group count field's text by typing.
inline void TypeGroupCount(const QString& text) {
    TSpinEdit* spin = Spin();
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(8, spin->height() / 2));
    spin->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(spin, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(spin, text);
    }
}

// Clicks "GO !" with the mouse and reads any message box it opens.
inline TSeenBox ClickGo() {
    return CaptureBox([] { QTest::mouseClick(GoButton(), Qt::LeftButton); });
}

// The four result lines as shown.
inline QStringList Results() {
    QStringList texts;
    for (const char* name : {"Label4", "Label5", "Label6", "Label7"}) {
        texts << Control<QLabel>(name)->text();
    }
    return texts;
}

// The result lines as the window should show them, from the core run apart from the window on
// lines read with a point.
inline QStringList ExpectedResults(const QStringList& xs, const QStringList& ys, int k) {
    std::vector<float> x;
    std::vector<float> y;
    for (qsizetype j = 0; j < xs.size(); ++j) {
        x.push_back(brenvale::StoreSample(brenvale::TextToWide(xs[j].toStdString(), '.')));
        y.push_back(brenvale::StoreSample(brenvale::TextToWide(ys[j].toStdString(), '.')));
    }
    const brenvale::TDispersionResult r = brenvale::AnalyseDispersion(x, y, k);
    const auto show = [](const char* prefix, float index) {
        return QLatin1String(prefix) + QString::fromStdString(brenvale::FormatIndex(index));
    };
    return {show("Factor influence : ", r.FactorInfluence),
            show("Factor influence mistake : ", r.FactorInfluenceMistake),
            show("Casual influence : ", r.CasualInfluence),
            show("Relation of deviathes : ", r.RelationOfDeviations)};
}

// Types into the emptied group count field; what it then shows and how often it beeped.
inline std::pair<QString, int> TypeIntoEmptyGroupCount(const QString& typed) {
    TypeGroupCount(QString());
    QSignalSpy beeps(Spin(), &TSpinEdit::beeped);
    QTest::keyClicks(Spin(), typed);
    return {Spin()->text(), static_cast<int>(beeps.count())};
}
