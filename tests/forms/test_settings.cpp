// What the program remembers from one start to the next, in a scratch configuration folder: the
// test starts this program again for each start of the windows, one after another, all with one
// home, and reads what each start shows of what the one before left.
#include "window_test.h"

#include <DetailsWindow.h>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Where the starts keep their data files and reports: apart from the home, which must hold the
// settings alone.
QString Files(const QString& name = QString()) {
    const QString folder = qEnvironmentVariable("BRENVALE_TEST_FILES");
    return name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
}

TDetailsWindow* Details() {
    return Control<TDetailsWindow>("DetailsWindow1");
}

// Where the first start leaves the details window, and how large.
const QRect detailsPlace(700, 120, 560, 620);

void GoWithFirstRow() {
    Memo(1)->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    Memo(2)->setPlainText(QStringLiteral("2\n4\n3\n8\n9\n7"));
    const TSeenBox box = ClickGo();
    QVERIFY2(!box.shown, qPrintable(box.text));
}

// The results menu's item, chosen with the mouse.
void ChooseResultsItem(const QString& item) {
    QVERIFY(ChooseFromMenu(
                [] {
                    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {},
                                      Control<QLabel>("Label4")->mapTo(Form1, QPoint(3, 10)));
                },
                item)
                .shown);
}

struct TSeenFileDialog {
    QString folder;
    QString filter;
};

// Opens a file dialog by `way`, reads where it starts and which filter it shows, then gives it
// `name` (a path, or a name in the folder it shows) or, when that is empty, cancels it.
TSeenFileDialog ThroughFileDialog(const std::function<void()>& way, const QString& name) {
    TSeenFileDialog seen;
    WhileEachShown<QFileDialog>(way, [&](QFileDialog& dialog) {
        seen.folder = dialog.directory().absolutePath();
        seen.filter = dialog.selectedNameFilter();
        if (name.isEmpty()) {
            dialog.reject();
            return;
        }
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit != nullptr);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    return seen;
}

} // namespace

// The starts, each run by the test below as a program of its own.
class TStarts : public TWindowTest {
    Q_OBJECT

protected:
    bool StartsAsNewUser() const override { return false; }

private slots:
    void firstStart();
    void secondStart();
    void thirdStart();
};

// A data file opened from the field's menu, the details moved and resized, an HTML report saved;
// the program ends with the details open.
void TStarts::firstStart() {
    ThroughFileDialog([] { ChooseFromFieldMenu(Memo(1), QStringLiteral("Open data")); },
                      Files(QStringLiteral("in/pairs.csv")));
    QTRY_COMPARE(Memo(1)->toPlainText(), QStringLiteral("1\n2\n3\n4\n5\n6"));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(!ClickGo().shown);
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    Details()->setGeometry(detailsPlace);
    QTRY_COMPARE(Details()->geometry(), detailsPlace);

    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    WhileEachShown<QFileDialog>(
        [] { ChooseResultsItem(QStringLiteral("Save report…")); },
        [](QFileDialog& dialog) {
            // HTML chosen from the list of types, and a name without its suffix.
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types != nullptr);
            QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(dialog.selectedNameFilter(), QStringLiteral("HTML (*.html *.htm)"));
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->setText(Files(QStringLiteral("out/report")));
            QTest::keyClick(edit, Qt::Key_Return);
        });
    QTRY_VERIFY(QFile::exists(Files(QStringLiteral("out/report.html"))));
    QVERIFY(Details()->isVisible());
}

// The main window as every start shows it; the dialogs start where the first start left them, the
// file opened is the recent one; the first successful GO opens the details where they stood, and
// the main window keeps its focus on GO (which the offscreen platform, activating every window it
// shows, cannot show more of).
void TStarts::secondStart() {
    QVERIFY(Memo(1)->toPlainText().isEmpty());
    QVERIFY(Memo(2)->toPlainText().isEmpty());
    QCOMPARE(Spin()->text(), QStringLiteral("2"));
    QCOMPARE(Form1->pos(), QPoint(312, 150));
    QVERIFY(!Details()->isVisible());

    const TSeenFileDialog open = ThroughFileDialog(
        [] { ChooseFromFieldMenu(Memo(2), QStringLiteral("Open data")); }, QString());
    QCOMPARE(open.folder, Files(QStringLiteral("in")));
    const QString recent =
        QStringLiteral("&1 ") + QDir::toNativeSeparators(Files(QStringLiteral("in/pairs.csv")));
    const QList<TSeenMenu> menus =
        ChooseThroughMenus([] { OpenFieldMenu(Memo(1)); }, {QStringLiteral("Open recent"), recent});
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[1].items.front(), recent);
    QCOMPARE(Memo(2)->toPlainText(), QStringLiteral("2\n4\n3\n8\n9\n7"));

    GoWithFirstRow();
    QTRY_VERIFY(Details()->isVisible());
    QCOMPARE(Details()->geometry(), detailsPlace);
    QCOMPARE(Form1->focusWidget(), GoButton());

    const TSeenFileDialog save =
        ThroughFileDialog([] { ChooseResultsItem(QStringLiteral("Save report…")); }, QString());
    QCOMPARE(save.folder, Files(QStringLiteral("out")));
    QCOMPARE(save.filter, QStringLiteral("HTML (*.html *.htm)"));

    // Closed by the person: the next start leaves it closed.
    Details()->activateWindow();
    QTRY_VERIFY(Details()->isActiveWindow());
    QTest::keyClick(Details(), Qt::Key_Escape);
    QTRY_VERIFY(!Details()->isVisible());
}

void TStarts::thirdStart() {
    GoWithFirstRow();
    QCoreApplication::processEvents();
    QVERIFY(!Details()->isVisible());
    // Opened again, it stands where it stood.
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    QCOMPARE(Details()->geometry(), detailsPlace);
}

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void remembersAcrossStarts();
};

void TestSettings::remembersAcrossStarts() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString home = scratch.filePath(QStringLiteral("home"));
    const QString files = scratch.filePath(QStringLiteral("files"));
    for (const QString& folder : {home, files + QStringLiteral("/in"), files + "/out"}) {
        QVERIFY(QDir().mkpath(folder));
    }
    QFile pairs(files + QStringLiteral("/in/pairs.csv"));
    QVERIFY(pairs.open(QIODevice::WriteOnly));
    pairs.write("x,y\n1,2\n2,4\n3,3\n4,8\n5,9\n6,7\n");
    pairs.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRENVALE_SHARED_TEST_HOME"), home);
    environment.insert(QStringLiteral("BRENVALE_TEST_FILES"), files);
    for (const char* start : {"firstStart", "secondStart", "thirdStart"}) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(), {QLatin1String(start)});
        QVERIFY(program.waitForFinished(60000));
        const QByteArray output = program.readAll();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 output.constData());
    }

    // Everything the starts wrote into the home is the settings: the program's, and the history
    // of Qt's own file dialog.
    QStringList written;
    QDirIterator walk(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        written << QDir(home).relativeFilePath(walk.next());
    }
    written.sort();
    QCOMPARE(written, QStringList({".config/Brenvale/Brenvale.conf", ".config/QtProject.conf"}));
}

int main(int argc, char** argv) {
    return RunTestProgram(argc, argv, [&] {
        if (qEnvironmentVariableIsSet("BRENVALE_SHARED_TEST_HOME")) {
            TStarts starts;
            return QTest::qExec(&starts, argc, argv);
        }
        TestSettings test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "test_settings.moc"
