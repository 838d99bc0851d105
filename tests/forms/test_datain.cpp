// Data in as people hold it, through the real window: two columns pasted from a spreadsheet, a
// data file dropped, opened from a field's menu or named on the command line, and what must be
// refused without losing what the fields hold.
#include "window_test.h"

#include <DataIn.h>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <shell.h>

namespace {

const QStringList FirstExample = {QStringLiteral("Factor influence :  0.904"),
                                  QStringLiteral("Factor influence mistake :  0.024"),
                                  QStringLiteral("Casual influence :  0.096"),
                                  QStringLiteral("Relation of deviathes : 37.500")};

QString Text(const QPlainTextEdit* memo) {
    return memo->toPlainText();
}

// The note below the fields, while it shows.
QString ShownNote() {
    const auto* note = Form1->findChild<QLabel*>(QStringLiteral("FieldsNote"));
    return note != nullptr && note->isVisible() ? note->text() : QString();
}

// What the fields hold before each case: typed, so that each field has steps of its own to undo.
void TypeStart() {
    for (int field : {1, 2}) {
        Memo(field)->selectAll();
        TypeLines(Memo(field), Split(field == 1 ? "5 6" : "7 8"));
    }
}

void SendDrop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    // File managers offer the names as text too, which a field would insert as typed.
    data.setText(urls.isEmpty() ? QString() : urls.front().toString());
    DropOn(target, data);
    // The window opens the file once the drop's own handling is over.
    QCoreApplication::sendPostedEvents();
}

// Drops the files on the window, or on a field; the message box it shows, if any.
TSeenBox DropFiles(const QStringList& paths, QWidget* target) {
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    return CaptureBox([&] { SendDrop(target, urls); });
}

void Undo(QPlainTextEdit* memo) {
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
}

void Redo(QPlainTextEdit* memo) {
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace

class TestDataIn : public TWindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void twoColumnsPasted_data();
    void twoColumnsPasted();
    void columnNamesAloneChangeNothing_data();
    void columnNamesAloneChangeNothing();
    void noteGoesAway_data();
    void noteGoesAway();
    void notTwoColumnsPastedAsToday_data();
    void notTwoColumnsPastedAsToday();
    void pastedFirstLineOfOneNumber_data();
    void pastedFirstLineOfOneNumber();
    void oneUndoTakesBackBoth();
    void laterStepsKeepTheirOwnField();
    void undoFromTheFieldMenu();
    void redoKeysAfterAPaste_data();
    void redoKeysAfterAPaste();
    void menuKeyAfterAPaste();
    void droppedFile_data();
    void droppedFile();
    void refusedFileKeepsTheFields_data();
    void refusedFileKeepsTheFields();
    void dropsThatOpenNothing_data();
    void dropsThatOpenNothing();
    void openDataFromTheFieldMenu();
    void recentFiles();
    void recentFileThatIsGone();
    void clearRecent();
    void commandLine_data();
    void commandLine();
    void manyRows();
    void everyWayInGivesTheSameLines();

private:
    QString Write(const QString& name, const QByteArray& bytes);
    QTemporaryDir folder_;
};

void TestDataIn::initTestCase() {
    QVERIFY(folder_.isValid());
}

QString TestDataIn::Write(const QString& name, const QByteArray& bytes) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void TestDataIn::twoColumnsPasted_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("note");
    const QString none;
    QTest::newRow("spreadsheet rows into Memo1") << 1 << "1\t2\n2\t4\n3\t3\n4\t8\n5\t9\n6\t7\n"
                                                 << "1\n2\n3\n4\n5\n6"
                                                 << "2\n4\n3\n8\n9\n7" << none;
    QTest::newRow("spreadsheet rows into Memo2") << 2 << "1\t2\n2\t4"
                                                 << "1\n2"
                                                 << "2\n4" << none;
    QTest::newRow("CR LF line ends") << 1 << "1\t2\r\n2\t4\r\n"
                                     << "1\n2"
                                     << "2\n4" << none;
    QTest::newRow("column names")
        << 2 << "Dose\tEffect\n1\t2\n2\t4"
        << "1\n2"
        << "2\n4"
        << "The first line, \"Dose\" and \"Effect\", was taken as column names and left out.";
    QTest::newRow("a later bad line keeps its text") << 1 << "1\t2\nabc\t4\n3\t"
                                                     << "1\nabc\n3"
                                                     << "2\n4\n"
                                                     << none;
    QTest::newRow("an empty line in both") << 1 << "1\t2\n\n3\t4"
                                           << "1\n\n3"
                                           << "2\n\n4" << none;
}

void TestDataIn::twoColumnsPasted() {
    QFETCH(int, field);
    QFETCH(QString, pasted);
    TypeStart();
    Paste(Memo(field), pasted);
    QTEST(Text(Memo(1)), "x");
    QTEST(Text(Memo(2)), "y");
    QFETCH(QString, note);
    if (note.isEmpty()) {
        QVERIFY(Memo(1)->toolTip().isEmpty());
    } else {
        QTRY_COMPARE(ShownNote(), note);
        // No box waits for an answer: the next key goes to the field.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(Memo(1)->toolTip().startsWith(QLatin1String("Column \"")));
    }
}

void TestDataIn::columnNamesAloneChangeNothing_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("note");
    QTest::newRow("a spreadsheet's header row")
        << 1 << "x\ty\n"
        << "The pasted text holds only column names, \"x\" and \"y\", and no values; the fields "
           "are left as they were.";
    QTest::newRow("without its line break, into Memo2")
        << 2 << "Dose\tEffect"
        << "The pasted text holds only column names, \"Dose\" and \"Effect\", and no values; the "
           "fields are left as they were.";
    QTest::newRow("followed by empty rows")
        << 1 << "x\ty\n\n\n"
        << "The pasted text holds only column names, \"x\" and \"y\", and no values; the fields "
           "are left as they were.";
}

// A paste that brings no row of values leaves both fields and their histories as they were, and
// says so without a box that waits for an answer.
void TestDataIn::columnNamesAloneChangeNothing() {
    QFETCH(int, field);
    QFETCH(QString, pasted);
    TypeStart();
    Paste(Memo(field), pasted);
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
    QFETCH(QString, note);
    QTRY_COMPARE(ShownNote(), note);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(Memo(1)->toolTip().isEmpty());
    // The next undo takes back the field's own typing, in that field alone, and answers the note.
    Undo(Memo(field));
    QCOMPARE(ShownNote(), QString());
    QVERIFY(Text(Memo(field)) != (field == 1 ? QStringLiteral("5\n6") : QStringLiteral("7\n8")));
    QCOMPARE(Text(Memo(3 - field)), field == 1 ? QStringLiteral("7\n8") : QStringLiteral("5\n6"));
}

void TestDataIn::noteGoesAway_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("typing in a field") << "typing";
    QTest::newRow("a click on the note") << "click";
    QTest::newRow("the window moved") << "move";
}

// The note stays until it is answered; its window of its own is never left behind the window.
void TestDataIn::noteGoesAway() {
    QFETCH(QString, answer);
    TypeStart();
    Paste(Memo(1), QStringLiteral("x\ty\n"));
    QTRY_VERIFY(!ShownNote().isEmpty());
    auto* note = Form1->findChild<QLabel*>(QStringLiteral("FieldsNote"));
    const QPoint designed = Form1->pos();
    if (answer == QLatin1String("typing")) {
        QTest::keyClick(Memo(2), Qt::Key_5);
    } else if (answer == QLatin1String("click")) {
        QTest::mouseClick(note, Qt::LeftButton);
    } else {
        Form1->move(designed + QPoint(10, 10));
    }
    QTRY_COMPARE(ShownNote(), QString());
    Form1->move(designed);
}

void TestDataIn::notTwoColumnsPastedAsToday_data() {
    QTest::addColumn<QString>("pasted");
    QTest::newRow("one column") << "1\n2\n3";
    QTest::newRow("three cells") << "1\t2\t3\n4\t5\t6";
    QTest::newRow("a line without a tab") << "1\t2\n3";
    QTest::newRow("only empty lines") << "\n\n";
}

void TestDataIn::notTwoColumnsPastedAsToday() {
    QFETCH(QString, pasted);
    TypeStart();
    Paste(Memo(1), pasted);
    QCOMPARE(Text(Memo(1)), pasted);
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
    // And GO reads it as it reads typed text.
    if (pasted.contains(QLatin1Char('\t'))) {
        const TSeenBox box = ClickGo();
        QVERIFY(box.shown);
    }
}

void TestDataIn::pastedFirstLineOfOneNumber_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("message");
    const QString noNumber = QStringLiteral(" (a line of column names holds no number).");
    QTest::newRow("a word, then a number")
        << "abc\t32.0475\n1\t2\n"
        << "Line 1: 'abc' is not a valid floating point value" + noNumber;
    QTest::newRow("a number, then a word")
        << "1\tEffect\n1\t2"
        << "Line 1: 'Effect' is not a valid floating point value" + noNumber;
    QTest::newRow("a decimal comma beside a number")
        << "1,5\t2\n3\t4"
        << "Line 1: '1,5' is not a valid floating point value" + noNumber;
}

// A typo in the first row is no line of column names: the paste is refused as a data file's
// first line is, and the fields and their history stay as they were.
void TestDataIn::pastedFirstLineOfOneNumber() {
    QFETCH(QString, pasted);
    TypeStart();
    const TSeenBox box = CaptureBox([&] {
        Paste(Memo(2), pasted);
        QCoreApplication::sendPostedEvents();
    });
    QVERIFY(box.shown);
    QTEST(box.text, "message");
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.caption, brenvale::ApplicationTitle());
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
    QVERIFY(Memo(1)->toolTip().isEmpty());
    Undo(Memo(2));
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QVERIFY(Text(Memo(2)) != QStringLiteral("7\n8"));
}

void TestDataIn::oneUndoTakesBackBoth() {
    TypeStart();
    Paste(Memo(2), QStringLiteral("1\t2\n3\t4\n"));
    QCOMPARE(Text(Memo(1)), QStringLiteral("1\n3"));
    Undo(Memo(2));
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
    Redo(Memo(1));
    QCOMPARE(Text(Memo(1)), QStringLiteral("1\n3"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("2\n4"));
    Undo(Memo(1));
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
    // Before the paste each field undoes its own typing again.
    Undo(Memo(1));
    QVERIFY(Text(Memo(1)) != QStringLiteral("5\n6"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
}

void TestDataIn::laterStepsKeepTheirOwnField() {
    TypeStart();
    Paste(Memo(1), QStringLiteral("1\t2\n3\t4"));
    QTest::keyClick(Memo(1), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Memo(1), QStringLiteral("9"));
    // The typing after the paste is a step of Memo1 alone.
    Undo(Memo(1));
    QCOMPARE(Text(Memo(1)), QStringLiteral("1\n3"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("2\n4"));
    // Memo2 typed on after the paste: undoing the paste in Memo1 leaves Memo2's own step alone.
    QTest::keyClick(Memo(2), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Memo(2), QStringLiteral("0"));
    Undo(Memo(1));
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("2\n40"));
    // Once both are back before the paste, a new step in one ends the pairing: redo in the
    // other takes back only its own.
    Undo(Memo(2));
    Undo(Memo(2));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
    QTest::keyClicks(Memo(2), QStringLiteral("1"));
    const QString typed = Text(Memo(2));
    Redo(Memo(1));
    QCOMPARE(Text(Memo(1)), QStringLiteral("1\n3"));
    QCOMPARE(Text(Memo(2)), typed);
}

void TestDataIn::undoFromTheFieldMenu() {
    TypeStart();
    Paste(Memo(1), QStringLiteral("1\t2\n3\t4"));
    const TSeenMenu undo = ChooseFromFieldMenu(Memo(1), QStringLiteral("Undo"));
    QVERIFY(undo.shown);
    QTRY_COMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
    const TSeenMenu redo = ChooseFromFieldMenu(Memo(2), QStringLiteral("Redo"));
    QVERIFY(redo.shown);
    QTRY_COMPARE(Text(Memo(2)), QStringLiteral("2\n4"));
    QCOMPARE(Text(Memo(1)), QStringLiteral("1\n3"));
    QVERIFY(undo.items.contains(QStringLiteral("Open data\u2026")));
}

void TestDataIn::redoKeysAfterAPaste_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Ctrl+Y in Memo1")
        << 1 << Qt::KeyboardModifiers(Qt::ControlModifier) << Qt::Key_Y;
    QTest::newRow("Ctrl+Y in Memo2")
        << 2 << Qt::KeyboardModifiers(Qt::ControlModifier) << Qt::Key_Y;
    QTest::newRow("Ctrl+Shift+Z in Memo2")
        << 2 << (Qt::ControlModifier | Qt::ShiftModifier) << Qt::Key_Z;
}

// Each redo key does the paste again in both fields, and then in a field of its own typing.
void TestDataIn::redoKeysAfterAPaste() {
    QFETCH(int, field);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Qt::Key, key);
    TypeStart();
    Paste(Memo(1), QStringLiteral("1\t2\n3\t4"));
    Undo(Memo(2));
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QTest::keyClick(Memo(field), key, modifiers);
    QCOMPARE(Text(Memo(1)), QStringLiteral("1\n3"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("2\n4"));
    QTest::keyClick(Memo(field), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Memo(field), QStringLiteral("9"));
    Undo(Memo(field));
    QTest::keyClick(Memo(field), key, modifiers);
    QVERIFY(Text(Memo(field)).endsWith(QLatin1String("9")));
    QCOMPARE(Text(Memo(3 - field)), field == 1 ? QStringLiteral("2\n4") : QStringLiteral("1\n3"));
}

// Shift+F10 in a field opens its menu, whose Undo takes a paste back out of both fields.
void TestDataIn::menuKeyAfterAPaste() {
    TypeStart();
    Paste(Memo(2), QStringLiteral("1\t2\n3\t4"));
    const auto pressMenuKey = [] {
        // A desktop makes the window active again when its menu closes; the offscreen platform
        // may leave no window active, and without one the window's keys go nowhere.
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QTest::keyClick(Memo(2), Qt::Key_F10, Qt::ShiftModifier);
    };
    const TSeenMenu seen = ChooseFromMenu(pressMenuKey, QString());
    QVERIFY(seen.shown);
    QCOMPARE(seen.items.mid(seen.items.size() - 4),
             QStringList({QStringLiteral("Open data\u2026"), QStringLiteral("Open recent"),
                          QString(), QStringLiteral("Guide")}));
    for (const QString& item : seen.items) {
        if (QString(item).remove(QLatin1Char('&')).startsWith(QLatin1String("Undo"))) {
            QVERIFY(ChooseFromMenu(pressMenuKey, item).shown);
        }
    }
    QTRY_COMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
}

void TestDataIn::droppedFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("target"); // 0 the window's results frame, 1 or 2 a field
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<bool>("names");
    QTest::newRow("comma CSV with names, on the window")
        << QByteArray("x,y\r\n1,2\r\n2.5,4\r\n") << 0 << "1\n2.5"
        << "2\n4" << true;
    QTest::newRow("semicolons, decimal commas, on Memo1")
        << QByteArray("\xEF\xBB\xBF\"Zeit\";\"Wert\"\n1,5;2\n3;4,25\n") << 1 << "1.5\n3"
        << "2\n4.25" << true;
    QTest::newRow("tabs on Memo2") << QByteArray("1\t2\n3\t4\n") << 2 << "1\n3"
                                   << "2\n4" << false;
    QTest::newRow("more than two columns") << QByteArray("1,2,a\n3,4,b\n") << 0 << "1\n3"
                                           << "2\n4" << false;
}

void TestDataIn::droppedFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, target);
    TypeStart();
    const QString path = Write(QStringLiteral("dropped.csv"), bytes);
    QWidget* on = target == 0 ? Control<QWidget>("Bevel1") : Memo(target)->viewport();
    const TSeenBox box = DropFiles({path}, on);
    QVERIFY2(!box.shown, qPrintable(box.text));
    QTEST(Text(Memo(1)), "x");
    QTEST(Text(Memo(2)), "y");
    QFETCH(bool, names);
    QCOMPARE(!Memo(2)->toolTip().isEmpty(), names);
    // One undo takes the file back out of both.
    Undo(Memo(1));
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
}

void TestDataIn::refusedFileKeepsTheFields_data() {
    QTest::addColumn<QString>("path"); // a name in the test's folder, or an absolute path
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder") << "folder" << QByteArray()
                              << "folder: This is a folder, not a data file.";
    QTest::newRow("a file that is gone")
        << "gone.csv" << QByteArray()
        << "gone.csv: The file cannot be opened: No such file or directory.";
    // Opens, but no byte of it can be read.
    QTest::newRow("an unreadable file")
        << "/proc/self/mem" << QByteArray() << "mem: The file cannot be read: Input/output error.";
    // Its size, taken before reading, is not what was read: as a file written meanwhile.
    QTest::newRow("a file that changes while it is read")
        << "/proc/self/stat" << QByteArray()
        << "stat: The file changed while it was being read; try again once it is saved.";
    QTest::newRow("binary") << "picture.csv" << QByteArray("GIF89a\x01\0\x01\0", 10)
                            << "picture.csv: The file is not text: line 1 holds the control byte "
                               "0x01.";
    QTest::newRow("ragged") << "ragged.csv" << QByteArray("1;2\n3;4\n5\n")
                            << "ragged.csv: Line 3 has 1 cell, but line 1 has 2; every line "
                               "needs as many.";
    QTest::newRow("one column") << "one.csv" << QByteArray("1\n2\n")
                                << "one.csv: Line 1 has one cell; a data file needs two columns, "
                                   "separated by commas, semicolons or tabs.";
    QTest::newRow("invalid UTF-8") << "latin1.csv" << QByteArray("x,y\n1,\xB5\n")
                                   << "latin1.csv: The file is not UTF-8 text: line 2 holds the "
                                      "byte 0xB5, which UTF-8 does not allow there. Save it as "
                                      "UTF-8.";
    QTest::newRow("over 10 MB") << "big.csv" << QByteArray(10 * 1024 * 1024 + 1, '1')
                                << "big.csv: The file is larger than 10 MB; a data file of values "
                                   "is far smaller.";
}

void TestDataIn::refusedFileKeepsTheFields() {
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    TypeStart();
    if (path == QLatin1String("folder")) {
        QVERIFY(QDir(folder_.path()).mkpath(path));
        path = folder_.filePath(path);
    } else if (!QDir::isAbsolutePath(path)) {
        path = bytes.isEmpty() ? folder_.filePath(path) : Write(path, bytes);
    }
    for (QWidget* on : {static_cast<QWidget*>(Form1), Memo(1)->viewport()}) {
        const TSeenBox box = DropFiles({path}, on);
        QVERIFY(box.shown);
        QTEST(box.text, "message");
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.caption, brenvale::ApplicationTitle());
        QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
        QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
    }
    // The fields' own history is untouched too.
    Undo(Memo(2));
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QVERIFY(Text(Memo(2)) != QStringLiteral("7\n8"));
}

void TestDataIn::dropsThatOpenNothing_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("message");
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/a.csv"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/b.csv"));
    QTest::newRow("two files") << QList<QUrl>{a, b} << "Drop one data file at a time.";
    QTest::newRow("a web address") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.csv"))}
                                   << "Only a data file on this computer can be opened.";
}

void TestDataIn::dropsThatOpenNothing() {
    QFETCH(QList<QUrl>, urls);
    TypeStart();
    const TSeenBox box = CaptureBox([&] { SendDrop(Memo(2)->viewport(), urls); });
    QTEST(box.text, "message");
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
}

void TestDataIn::openDataFromTheFieldMenu() {
    TypeStart();
    const QString path = Write(QStringLiteral("menu.tsv"), "x\ty\n1\t2\n2\t4\n3\t3\n");
    QString caption;
    WhileEachShown<QFileDialog>([&] { ChooseFromFieldMenu(Memo(2), QStringLiteral("Open data")); },
                                [&](QFileDialog& dialog) {
                                    caption = dialog.windowTitle();
                                    dialog.selectFile(path);
                                    static_cast<QDialog&>(dialog).accept();
                                });
    QCOMPARE(caption, QStringLiteral("Open data"));
    QTRY_COMPARE(Text(Memo(1)), QStringLiteral("1\n2\n3"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("2\n4\n3"));
}

namespace {

// The recent files' submenu, through the first field's menu; the item chosen, if any.
QList<TSeenMenu> ThroughRecent(const QString& item = QString()) {
    return ChooseThroughMenus([] { OpenFieldMenu(Memo(1)); },
                              {QStringLiteral("Open recent"), item});
}

QString RecentItem(int number, const QString& path) {
    return QStringLiteral("&%1 %2").arg(number).arg(QDir::toNativeSeparators(path));
}

} // namespace

// The last eight data files that filled the fields, by any way in, the last first; one of them
// chosen opens it and goes to the top. A refused file is not among them.
void TestDataIn::recentFiles() {
    const QList<TSeenMenu> none = ThroughRecent();
    QCOMPARE(none.size(), 1);
    QCOMPARE(none[0].enabled[none[0].items.indexOf(QStringLiteral("Open recent"))], false);

    QStringList paths;
    for (int n = 1; n <= 9; ++n) {
        paths << Write(QStringLiteral("recent%1.csv").arg(n),
                       QStringLiteral("1,%1\n2,%2\n").arg(n).arg(n * 10).toLatin1());
        if (n == 1) {
            Form1->OpenDataFile(paths.back());
        } else {
            QVERIFY(!DropFiles({paths.back()}, Form1).shown);
        }
    }
    QVERIFY(DropFiles({Write(QStringLiteral("refused.csv"), "1\n2\n")}, Form1).shown);
    QStringList listed;
    for (int n = 9; n >= 2; --n) {
        listed << RecentItem(10 - n, paths[n - 1]);
    }
    const QList<TSeenMenu> eight = ThroughRecent(RecentItem(3, paths[6]));
    QCOMPARE(eight.size(), 2);
    QCOMPARE(eight[1].items, listed + QStringList({QString(), QStringLiteral("Clear recent")}));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n70"));

    const QList<TSeenMenu> after = ThroughRecent();
    QCOMPARE(after[1].items.mid(0, 4),
             QStringList({RecentItem(1, paths[6]), RecentItem(2, paths[8]), RecentItem(3, paths[7]),
                          RecentItem(4, paths[5])}));
}

// A recent file deleted since: chosen, it is taken off the list with a note that asks for no
// answer, and the fields keep what they hold.
void TestDataIn::recentFileThatIsGone() {
    TypeStart();
    const QString gone = Write(QStringLiteral("gone-since.csv"), "1,2\n3,4\n");
    const QString kept = Write(QStringLiteral("kept.csv"), "1,2\n3,4\n");
    QVERIFY(!DropFiles({gone}, Form1).shown);
    QVERIFY(!DropFiles({kept}, Form1).shown);
    Undo(Memo(1));
    Undo(Memo(1));
    QVERIFY(QFile::remove(gone));
    const TSeenBox box = CaptureBox([&] { ThroughRecent(RecentItem(2, gone)); });
    QVERIFY2(!box.shown, qPrintable(box.text));
    // The menu's closing, whenever the desktop reports it, leaves the note showing.
    const QString note = QDir::toNativeSeparators(gone) +
                         QStringLiteral(" no longer exists and was taken off the recent files.");
    QTRY_COMPARE(ShownNote(), note);
    QCoreApplication::processEvents();
    QCOMPARE(ShownNote(), note);
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QCOMPARE(ThroughRecent()[1].items,
             QStringList({RecentItem(1, kept), QString(), QStringLiteral("Clear recent")}));
}

void TestDataIn::clearRecent() {
    QVERIFY(!DropFiles({Write(QStringLiteral("cleared.csv"), "1,2\n3,4\n")}, Form1).shown);
    QCOMPARE(ThroughRecent(QStringLiteral("Clear recent"))[1].items.size(), 3);
    const TSeenMenu menu = ThroughRecent()[0];
    QCOMPARE(menu.enabled[menu.items.indexOf(QStringLiteral("Open recent"))], false);
}

void TestDataIn::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status"); // -1: the program goes on
    QTest::addColumn<QString>("file");
    QTest::newRow("nothing") << QStringList{"Brenvale"} << -1 << QString();
    QTest::newRow("a file") << QStringList{"Brenvale", "a.csv"} << -1 << "a.csv";
    QTest::newRow("after --") << QStringList{"Brenvale", "--", "-v.csv"} << -1 << "-v.csv";
    QTest::newRow("--version") << QStringList{"Brenvale", "--version"} << 0 << QString();
    QTest::newRow("--help") << QStringList{"Brenvale", "--help"} << 0 << QString();
    QTest::newRow("an unknown option") << QStringList{"Brenvale", "--bogus"} << 2 << QString();
    QTest::newRow("two files") << QStringList{"Brenvale", "a.csv", "b.csv"} << 2 << QString();
}

void TestDataIn::commandLine() {
    QFETCH(QStringList, arguments);
    const brenvale::TCommandLine line = brenvale::ReadCommandLine(arguments);
    QTEST(line.exitStatus.value_or(-1), "status");
    QTEST(line.dataFile, "file");
}

// Rows a field can take fill both fields, however many GO refuses; a million lines are refused
// before a field is touched, from a file and from the clipboard.
void TestDataIn::manyRows() {
    TypeStart();
    QByteArray bytes;
    for (std::size_t j = 0; j < MaxFieldRows; ++j) {
        bytes += "1,2\n";
    }
    const TSeenBox filled = DropFiles({Write(QStringLiteral("most.csv"), bytes)}, Form1);
    QVERIFY2(!filled.shown, qPrintable(filled.text));
    QCOMPARE(Memo(1)->document()->blockCount(), static_cast<int>(MaxFieldRows));
    QCOMPARE(Memo(2)->document()->blockCount(), static_cast<int>(MaxFieldRows));
    QCOMPARE(ClickGo().text,
             QStringLiteral("More than 500 pair of values! Turn to creator of this programm, "
                            "please."));

    TypeStart();
    QByteArray million;
    million.reserve(4'000'000);
    for (int j = 0; j < 1'000'000; ++j) {
        million += "1,2\n";
    }
    const TSeenBox refused = DropFiles({Write(QStringLiteral("million.csv"), million)}, Form1);
    QCOMPARE(refused.text, QStringLiteral("million.csv: There are 1000000 rows of values; the "
                                          "fields take at most 50000, and GO analyses at most "
                                          "500."));
    const TSeenBox pasted = CaptureBox([&] {
        Paste(Memo(1), QString::fromLatin1(million.replace(',', '\t')));
        QCoreApplication::sendPostedEvents();
    });
    QCOMPARE(pasted.text, QStringLiteral("There are 1000000 rows of values; the fields take at "
                                         "most 50000, and GO analyses at most 500."));
    QCOMPARE(Text(Memo(1)), QStringLiteral("5\n6"));
    QCOMPARE(Text(Memo(2)), QStringLiteral("7\n8"));
}

// The same file, pasted as two columns, dropped, named on the command line and given to
// brenvale-cli: the same four lines each time.
void TestDataIn::everyWayInGivesTheSameLines() {
    const QString path = Write(QStringLiteral("first.csv"), "x,y\n1,2\n2,4\n3,3\n4,8\n5,9\n6,7\n");
    QStringList seen;
    const auto go = [&seen](const char* way) {
        const TSeenBox box = ClickGo();
        QVERIFY2(!box.shown, qPrintable(box.text));
        QCOMPARE(Results(), FirstExample);
        seen << QLatin1String(way);
    };

    Paste(Memo(1), QStringLiteral("x\ty\n1\t2\n2\t4\n3\t3\n4\t8\n5\t9\n6\t7\n"));
    go("pasted");
    TypeStart();
    QVERIFY(!DropFiles({path}, Form1).shown);
    go("dropped");
    TypeStart();
    const brenvale::TCommandLine line =
        brenvale::ReadCommandLine({QStringLiteral("Brenvale"), path});
    QVERIFY(!line.exitStatus);
    // What the program entry does with the file it is given.
    Form1->OpenDataFile(line.dataFile);
    go("named on the command line");

    QProcess cli;
    cli.start(QStringLiteral(BRENVALE_CLI), {path});
    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()),
             FirstExample.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    QCOMPARE(seen.size(), 3);
}

BRENVALE_TEST_MAIN(TestDataIn)
#include "test_datain.moc"
