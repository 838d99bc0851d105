// Preloaded into the program: once its main window is shown, types one run into it, presses
// "GO !" with the mouse, prints what the four result lines read, the name of the desktop entry
// that the program gives the desktop, whose file dialogs it asks for and the About window's web
// link, and ends the program.
// With BRENVALE_DRIVE_OPENED set, the program was given a data file: it types nothing and
// presses "GO !" once the fields hold the file's values. With BRENVALE_GRAB set, it first saves
// a picture of the window there (the README's screenshot); BRENVALE_GRAB_DETAILS,
// BRENVALE_GRAB_TESTS and BRENVALE_GRAB_GUIDE save the details window, its page of the tests and
// the guide. BRENVALE_DRIVE_GROUPS types a group count before "GO !".
#include <cstdio>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QWidget* ShownMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->findChild<QPlainTextEdit*>("Memo1") != nullptr) {
            return w;
        }
    }
    return nullptr;
}

void TypeLines(QWidget* field, const QStringList& lines) {
    for (const QString& line : lines) {
        if (line != lines.first()) {
            QTest::keyClick(field, Qt::Key_Return);
        }
        QTest::keyClicks(field, line);
    }
}

void DriveOneRun() {
    static const bool opened = !qEnvironmentVariableIsEmpty("BRENVALE_DRIVE_OPENED");
    QWidget* window = ShownMainWindow();
    if (window == nullptr ||
        (opened && window->findChild<QPlainTextEdit*>("Memo1")->document()->isEmpty())) {
        QTimer::singleShot(10, DriveOneRun);
        return;
    }
    if (!opened) {
        TypeLines(window->findChild<QPlainTextEdit*>("Memo1"), {"1", "2", "3", "4", "5", "6"});
        TypeLines(window->findChild<QPlainTextEdit*>("Memo2"), {"2", "4", "3", "8", "9", "7"});
    }
    // With BRENVALE_DRIVE_GROUPS, that group count typed over the field's.
    if (const QString groups = qEnvironmentVariable("BRENVALE_DRIVE_GROUPS"); !groups.isEmpty()) {
        QWidget* spin = window->findChild<QWidget*>("SpinEdit1");
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, groups);
    }
    QTest::mouseClick(window->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    for (const char* name : {"Label4", "Label5", "Label6", "Label7"}) {
        std::printf("%s\n", qPrintable(window->findChild<QLabel*>(name)->text()));
    }
    std::printf("Desktop entry: %s\n", qPrintable(QGuiApplication::desktopFileName()));
    std::printf("File dialogs: %s\n", QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs)
                                          ? "Qt's own"
                                          : "the desktop's");
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("TAboutBox")) {
            std::printf("About window's web link: %s\n",
                        qPrintable(w->findChild<QLabel*>("Label4")->text()));
        }
    }
    std::fflush(stdout);
    if (const QString grab = qEnvironmentVariable("BRENVALE_GRAB"); !grab.isEmpty()) {
        window->grab().save(grab);
    }
    // With BRENVALE_GRAB_DETAILS, also the details window, opened by its button.
    if (const QString grab = qEnvironmentVariable("BRENVALE_GRAB_DETAILS"); !grab.isEmpty()) {
        QTest::mouseClick(window->findChild<QWidget*>("ToolButton1"), Qt::LeftButton);
        QWidget* details = window->findChild<QWidget*>("DetailsWindow1");
        if (details != nullptr && QTest::qWaitForWindowExposed(details)) {
            details->grab().save(grab);
            // With BRENVALE_GRAB_TESTS, also its page of the tests, turned to by Ctrl+Tab.
            if (const QString tests = qEnvironmentVariable("BRENVALE_GRAB_TESTS");
                !tests.isEmpty()) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
                details->grab().save(tests);
            }
        }
    }
    // With BRENVALE_GRAB_GUIDE, the guide too, opened by F1.
    if (const QString grab = qEnvironmentVariable("BRENVALE_GRAB_GUIDE"); !grab.isEmpty()) {
        window->activateWindow();
        QWidget* guide = nullptr;
        if (QTest::qWaitForWindowActive(window)) {
            QTest::keyClick(window->findChild<QWidget*>("Memo1"), Qt::Key_F1);
            guide = window->findChild<QWidget*>("GuideWindow1");
        }
        if (guide != nullptr && QTest::qWaitForWindowExposed(guide)) {
            guide->grab().save(grab);
        }
    }
    window->close();
}

void Start() {
    QTimer::singleShot(0, DriveOneRun);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
