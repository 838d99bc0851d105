// The application shell: the title rule, the plain message box, the default error report,
// the regional settings and the way the program starts and ends.
#include "fake_region.h"
#include "seen.h"
#include "test_main.h"

#include <analysis.h>
#include <memory>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <shell.h>

using brenvale::Exception;

namespace {

// The name of this test program by the title rule.
const QString title = QStringLiteral("test_shell");

// A button whose click handler fails as a handler of the program would.
class TFailingButton : public QPushButton {
public:
    // The click goes through ConnectHandler, not a plain connect: Qt does not support exceptions
    // thrown out of a slot, and the handlers given here throw on purpose.
    explicit TFailingButton(std::function<void()> failure)
        : QPushButton(QStringLiteral("Fail")), failure_(std::move(failure)) {
        brenvale::ConnectHandler(this, &QPushButton::clicked, this, &TFailingButton::Click);
    }

    // Counts handlers entered, while finished counts those that ran to their end; a handler that
    // throws raises the first and leaves the second alone.
    int clicks = 0;
    int finished = 0;

private:
    void Click() {
        // Counted before failure_ runs, so that a click is seen even when the call throws; the
        // count after it is reached on a normal return alone.
        ++clicks;
        failure_();
        ++finished;
    }

    std::function<void()> failure_;
};

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row of its
// _data partner. The slots share one process, so the decimal separator a slot leaves behind is the
// one the next slot meets.
class TestShell : public QObject {
    Q_OBJECT

private slots:
    void titleRule_data();
    void titleRule();
    void platformTheme_data();
    void platformTheme();
    void boxText_data();
    void boxText();
    void errorReport_data();
    void errorReport();
    void abortIsSilent();
    void plainMessageBox_data();
    void plainMessageBox();
    void boxOverTheActiveWindow_data();
    void boxOverTheActiveWindow();
    void regionalSettingsOnLocaleChange_data();
    void regionalSettingsOnLocaleChange();
    void standInGivesTheRegionBack();
    void normalEnd();
    void closingAnotherWindowDoesNotEnd();
    void startUpFailure();
};

// The rows fix the order of the rule: folders go first, then everything from the first dot on, and
// then all letters but the first are lowered. "/opt/v0.5/CALC" thus gives "Calc", its folder's dot
// notwithstanding, and ".hidden" gives an empty title.
void TestShell::titleRule_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("BRENVALE.EXE") << "/opt/prog/BRENVALE.EXE"
                                  << "Brenvale";
    QTest::newRow("brenvale.exe") << "/opt/prog/brenvale.exe"
                                  << "brenvale";
    QTest::newRow("my.tool.exe") << "/opt/prog/my.tool.exe"
                                 << "my";
    QTest::newRow("no extension") << "/usr/local/bin/Brenvale"
                                  << "Brenvale";
    QTest::newRow("upper, no extension") << "/usr/bin/BRENVALE"
                                         << "Brenvale";
    QTest::newRow("dot in a folder only") << "/opt/v0.5/CALC"
                                          << "Calc";
    QTest::newRow("no folder") << "Brenvale"
                               << "Brenvale";
    QTest::newRow("leading dot") << "/home/u/.hidden"
                                 << "";
    QTest::newRow("first stays lower") << "/x/bRENVALE"
                                       << "brenvale";
    QTest::newRow("non-ASCII") << QString::fromUtf8("/x/ÄPFEL.exe") << QString::fromUtf8("Äpfel");
}

void TestShell::titleRule() {
    QFETCH(QString, path);
    // Hides the file's constant of the same name: here the title is the row's expected value, not
    // that of the test program.
    QFETCH(QString, title);
    QCOMPARE(brenvale::TitleFromProgramPath(path), title);
}

// desktops is a colon-separated list, chosen a theme already picked, and an empty theme means that
// the program asks for none.
void TestShell::platformTheme_data() {
    QTest::addColumn<QString>("desktops");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("theme");
    QTest::newRow("GNOME") << "GNOME"
                           << ""
                           << "xdgdesktopportal";
    QTest::newRow("GNOME after a vendor's name") << "ubuntu:GNOME"
                                                 << ""
                                                 << "xdgdesktopportal";
    QTest::newRow("KDE") << "KDE"
                         << ""
                         << "xdgdesktopportal";
    QTest::newRow("KDE in lower case") << "kde"
                                       << ""
                                       << "xdgdesktopportal";
    // A theme already chosen wins over the desktop's: the result is empty although KDE alone would
    // give the portal.
    QTest::newRow("a theme chosen on KDE") << "KDE"
                                           << "gtk3"
                                           << "";
    QTest::newRow("XFCE") << "XFCE"
                          << ""
                          << "";
    // Names are compared whole between the colons, so one that merely begins with GNOME does not
    // count.
    QTest::newRow("a name that only holds GNOME") << "GNOME-Flashback-X"
                                                  << ""
                                                  << "";
    QTest::newRow("no desktop") << ""
                                << ""
                                << "";
}

void TestShell::platformTheme() {
    QFETCH(QString, desktops);
    QFETCH(QString, chosen);
    QFETCH(QString, theme);
    QCOMPARE(brenvale::PlatformThemeFor(desktops, chosen), theme);
}

// shown is the result without its zero-width spaces, and wrapsAnywhere tells whether there are
// any. Control characters turn into their visible pictures, 0x2400 plus the code: a tab, 0x09,
// becomes U+2409. DEL has its own picture, U+2421, and a line feed stays a line break.
void TestShell::boxText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("wrapsAnywhere");
    // Three emoji of two code units each and two joiners: eight code units that make a single
    // grapheme.
    const QString family = QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467");
    QTest::newRow("NUL inside") << QStringLiteral("'2\u00003'") << QStringLiteral("'2\u24003'")
                                << false;
    QTest::newRow("NUL first") << QString(QChar(0)) + QStringLiteral("3")
                               << QStringLiteral("\u24003") << false;
    QTest::newRow("tab, escape, DEL, CR")
        << QStringLiteral("a\tb\u001Bc\u007Fd\re")
        << QStringLiteral("a\u2409b\u241Bc\u2421d\u240De") << false;
    QTest::newRow("line break") << QStringLiteral("a\nb") << QStringLiteral("a\nb") << false;
    QTest::newRow("words") << QStringLiteral("Floating point overflow.")
                           << QStringLiteral("Floating point overflow.") << false;
    // 98 pairs and "END" make 199 characters without a blank. The whole message is short enough to
    // be kept entire, so it gains break opportunities and loses nothing.
    const QString semicolons = QStringLiteral("1;").repeated(98) + QStringLiteral("END");
    QTest::newRow("200 characters without a word boundary")
        << "'" + semicolons + "' is not a valid floating point value."
        << "'" + semicolons + "' is not a valid floating point value." << true;
    // The old cut at 499 code units split the family into a lone woman, a joiner and half a
    // surrogate pair; the cut now stands before it, and after it on the right.
    QTest::newRow("emoji at the left cut")
        << QString(496, u'a') + family + QString(600, u'b')
        << QString(496, u'a') + QChar(0x2026) + QString(499, u'b') << true;
    // The last 499 code units would be five of the family's eight and the 494 b. The tail
    // therefore starts after the family and is 494 long, while the left part keeps its full 499.
    QTest::newRow("emoji at the right cut")
        << QString(600, u'a') + family + QString(494, u'b')
        << QString(499, u'a') + QChar(0x2026) + QString(494, u'b') << true;
    QTest::newRow("family kept whole inside")
        << QString(40, u'a') + family + QString(40, u'b')
        << QString(40, u'a') + family + QString(40, u'b') << true;
}

void TestShell::boxText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, wrapsAnywhere);
    const QString boxText = brenvale::BoxText(text);
    // The walk below relies on this check: only when the two texts agree apart from the zero-width
    // spaces do positions counted in one hold in the other.
    QCOMPARE(QString(boxText).remove(QChar(0x200B)), shown);
    QCOMPARE(boxText.contains(QChar(0x200B)), wrapsAnywhere);
    // Break opportunities stand between graphemes only, never inside one.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, shown);
    // Position in shown, which moves on for every character but a zero-width space. In "a", space,
    // "b" the space is met with at = 1, the boundary between a and b in shown.
    qsizetype at = 0;
    for (qsizetype i = 0; i < boxText.size(); ++i) {
        if (boxText[i] == QChar(0x200B)) {
            graphemes.setPosition(at);
            QVERIFY2(graphemes.isAtBoundary(), qPrintable(QString::number(at)));
        } else {
            ++at;
        }
    }
}

// The rows agree with one rule: a full stop is added when the last character's code is above that
// of '.', 0x2E. A slash, 0x2F, gets one, as do digits, letters and '>'; a minus, 0x2D, a comma,
// quotes and a blank do not.
void TestShell::errorReport_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Invalid floating point operation"
                            << "Invalid floating point operation.";
    QTest::newRow("quote") << "'abc' is not a valid floating point value"
                           << "'abc' is not a valid floating point value.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    QTest::newRow("colon") << "Cause:"
                           << "Cause:.";
    QTest::newRow("question") << "Why?"
                              << "Why?.";
    QTest::newRow("slash") << "a/"
                           << "a/.";
    QTest::newRow("above 127") << QString::fromUtf8("Fehler ä") << QString::fromUtf8("Fehler ä.");
    QTest::newRow("full stop") << "Already ended."
                               << "Already ended.";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("parenthesis") << "(x)"
                                 << "(x)";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("minus") << "a-"
                           << "a-";
    QTest::newRow("single quote") << "''"
                                  << "''";
    QTest::newRow("double quote") << "\"q\""
                                  << "\"q\"";
    QTest::newRow("blank") << "a "
                           << "a ";
    QTest::newRow("rich-looking") << "<b>1</b>"
                                  << "<b>1</b>.";
    // A line too long for any screen: its middle is elided, the ends stay as they were.
    const QString tail = "' is not a valid floating point value";
    // The quote, 961 digits and the 37 characters of tail make 999; with the added full stop the
    // text has 1000 and is still shown whole.
    QTest::newRow("at the length limit") << "'" + QString(999 - 1 - tail.size(), u'7') + tail
                                         << "'" + QString(999 - 1 - tail.size(), u'7') + tail + ".";
    // Cut to 499 characters on either side of the ellipsis. The right side is 461 digits, the tail
    // and the full stop, so the stop is added before the cut and counts towards its 499.
    QTest::newRow("million characters") << "'" + QString(1'000'000, u'7') + tail
                                        << "'" + QString(498, u'7') + QChar(0x2026) +
                                               QString(499 - tail.size() - 1, u'7') + tail + ".";
}

void TestShell::errorReport() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // toStdString encodes in UTF-8, so the message of the row "above 127" ends in the two bytes of
    // its last letter, both above 127.
    TFailingButton button([&] { throw brenvale::EConvertError(message.toStdString()); });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    // The second round shows that the first error left the button and the event loop working.
    for (int round = 1; round <= 2; ++round) {
        const TSeenBox box = CaptureBox([&] { QTest::mouseClick(&button, Qt::LeftButton); });
        QVERIFY(box.shown);
        QCOMPARE(box.text, shown);
        QCOMPARE(box.caption, title);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::Ok);
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.plainText);
        QVERIFY(box.applicationModal);
        QVERIFY(box.textFits);
        // The handler is not resumed, and the program goes on taking clicks.
        QCOMPARE(button.clicks, round);
        QCOMPARE(button.finished, 0);
    }
}

// The counts matter as much as the missing box: they show that the click arrived and that the
// handler was left by the exception, so the silence is not that of a click that missed.
void TestShell::abortIsSilent() {
    TFailingButton button([] { throw brenvale::EAbort(); });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const TSeenBox box = CaptureBox([&] { QTest::mouseClick(&button, Qt::LeftButton); });
    QVERIFY(!box.shown);
    QCOMPARE(button.clicks, 1);
    QCOMPARE(button.finished, 0);
}

// The first text ends in a letter, where an error report would add a full stop; a plain message is
// shown exactly as given.
void TestShell::plainMessageBox_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("ends in a letter") << "Number of independent values differ from Number of "
                                         "dependent values";
    QTest::newRow("ends in a full stop")
        << "More than 500 pair of values! Turn to creator of this programm, please.";
}

void TestShell::plainMessageBox() {
    QFETCH(QString, text);
    const TSeenBox box = CaptureBox([&] { brenvale::ShowMessage(text); });
    QVERIFY(box.shown);
    QCOMPARE(box.text, text);
    QCOMPARE(box.caption, title);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QMessageBox::Ok);
    QCOMPARE(box.buttonCount, 1);
    QVERIFY(box.okIsDefault);
    // With OK as the escape button too, the Escape key answers the box.
    QVERIFY(box.okIsEscape);
    QVERIFY(box.applicationModal);
    QVERIFY(box.textFits);
}

void TestShell::boxOverTheActiveWindow_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("window");
    QTest::newRow("plain box, a window active") << "plain" << true;
    QTest::newRow("error report, a window active") << "error" << true;
    QTest::newRow("plain box, no window") << "plain" << false;
}

// The box is transient for the window in front, so that window managers place it over that
// window rather than in the middle of the screen; with no window it stands alone.
void TestShell::boxOverTheActiveWindow() {
    QFETCH(QString, box);
    QFETCH(bool, window);
    TFailingButton button([] { throw Exception("Floating point overflow"); });
    if (window) {
        button.show();
        button.activateWindow();
        // Activation is up to the window system and comes some time after the request; without the
        // wait the box could open before there is an active window to stand over.
        QVERIFY(QTest::qWaitForWindowActive(&button));
    }
    const TSeenBox seen = CaptureBox([&] {
        if (box == QLatin1String("error")) {
            QTest::mouseClick(&button, Qt::LeftButton);
        } else {
            brenvale::ShowMessage(QStringLiteral("Number of independent values differ from "
                                                 "Number of dependent values"));
        }
    });
    QVERIFY(seen.shown);
    QCOMPARE(seen.parent, window ? &button : nullptr);
    // windowHandle() is null until a widget has its native window. The button was shown above, so
    // in the rows with a window this compares with a real one.
    QCOMPARE(seen.transientParent, window ? button.windowHandle() : nullptr);
    // Over a window or alone, it holds every window of the program until it is answered.
    QVERIFY(seen.applicationModal);
}

// The separator is the first character of the region's decimal point, and '.' where that character
// lies outside ASCII, as U+066B does.
void TestShell::regionalSettingsOnLocaleChange_data() {
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<char>("separator");
    QTest::newRow("comma") << "," << ',';
    QTest::newRow("first character") << ",." << ',';
    QTest::newRow("point") << "." << '.';
    QTest::newRow("outside ASCII") << QString(QChar(0x066B)) << '.';
}

void TestShell::regionalSettingsOnLocaleChange() {
    QFETCH(QString, decimalPoint);
    QFETCH(char, separator);
    QCOMPARE(brenvale::DecimalSeparator(), '.');
    {
        TFakeRegion region(decimalPoint);
        QCOMPARE(QLocale::system().decimalPoint(), decimalPoint);
        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers before it returns, so the separator can be read on the next line and
        // the event can live on the stack.
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(brenvale::DecimalSeparator(), separator);
    }
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(brenvale::DecimalSeparator(), '.');
}

// The stand-in's scope ends with no change announced back, as when a failed check returns from
// the middle of it: the program still reads its own separator again, for the tests that follow.
void TestShell::standInGivesTheRegionBack() {
    const auto withTheStandIn = [] {
        TFakeRegion region(QStringLiteral(","));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(brenvale::DecimalSeparator(), ',');
    };
    withTheStandIn();
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral("."));
    QCOMPARE(brenvale::DecimalSeparator(), '.');
}

void TestShell::normalEnd() {
    QWidget* mainWindow = nullptr;
    bool shownAtStart = false;
    int destroyed = 0;
    const int code = brenvale::RunApplication({[&] {
                                                   mainWindow = new QWidget;
                                                   // A timer of zero fires once the event loop runs,
                                                   // after this function has returned the window.
                                                   // Nothing here calls show(), so a visible window
                                                   // shows that RunApplication did it; closing it must
                                                   // then end the loop with code 0.
                                                   QTimer::singleShot(0, mainWindow, [&] {
                                                       shownAtStart = mainWindow->isVisible();
                                                       mainWindow->close();
                                                   });
                                                   return mainWindow;
                                               },
                                               [&] {
                                                   ++destroyed;
                                                   delete mainWindow;
                                               }});
    QCOMPARE(code, 0);
    QVERIFY(shownAtStart);
    QCOMPARE(destroyed, 1);
}

void TestShell::closingAnotherWindowDoesNotEnd() {
    QWidget* mainWindow = nullptr;
    QWidget* other = nullptr;
    bool mainVisibleAfterOtherClosed = false;
    // Ends a loop that the main window's closing failed to end.
    QTimer stuck;
    stuck.setSingleShot(true);
    // Code 2 is neither the 0 of a normal end nor the 1 of a failed start, so a stuck loop fails
    // the check of the code instead of hanging the test.
    connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    stuck.start(5000);
    const int code = brenvale::RunApplication({[&] {
                                                   mainWindow = new QWidget;
                                                   other = new QWidget;
                                                   QTimer::singleShot(0, mainWindow, [&] {
                                                       other->show();
                                                       other->close();
                                                       // Still running: the main window is closed
                                                       // later by this second timer.
                                                       QTimer::singleShot(0, mainWindow, [&] {
                                                           // Stays false if closing the other window ended the
                                                           // loop, since this timer would then never fire.
                                                           mainVisibleAfterOtherClosed =
                                                               mainWindow->isVisible();
                                                           // Shown again so that a window is still open when
                                                           // the main one closes: Qt's rule of ending with the
                                                           // last window would keep the loop running here, and
                                                           // the program must end all the same.
                                                           other->show();
                                                           mainWindow->close();
                                                       });
                                                   });
                                                   return mainWindow;
                                               },
                                               [&] {
                                                   // Neither window has a parent to delete it, so both
                                                   // are deleted here.
                                                   delete other;
                                                   delete mainWindow;
                                               }});
    QCOMPARE(code, 0);
    QVERIFY(mainVisibleAfterOtherClosed);
}

void TestShell::startUpFailure() {
    int destroyed = 0;
    // A value RunApplication is not expected to return, so that the 1 checked below must come from
    // it.
    int code = -1;
    const TSeenBox box = CaptureBox([&] {
        code = brenvale::RunApplication(
            {[]() -> QWidget* { throw Exception("The window description cannot be read"); },
             [&] { ++destroyed; }});
    });
    QCOMPARE(code, 1);
    QVERIFY(box.shown);
    // No full stop is added here although the message ends in a letter, unlike in the report of a
    // failed handler.
    QCOMPARE(box.text, QStringLiteral("The window description cannot be read"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.caption, title);
    // The second function runs once even though the first threw and no window was made, so it must
    // cope with a window that does not exist; deleting a pointer that is still null, as
    // normalEnd's would be, does no harm.
    QCOMPARE(destroyed, 1);
}

// The moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file: without it the class's meta-object code is not compiled in and the program does not link.
BRENVALE_TEST_MAIN(TestShell)

#include "test_shell.moc"
