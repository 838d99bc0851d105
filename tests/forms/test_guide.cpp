// The guide: which language's file it shows, the ways to it, and the page itself, read through
// the real window.
#include "window_test.h"

#include <cstdio>
#include <DetailsWindow.h>
#include <Guide.h>
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QXmlStreamReader>

namespace {

// Looks among the children of Form1 on each call, so the result is null until something has opened
// the guide. A guide that has been closed is still found, which waysIn and namesWhatTheWindowsShow
// rely on.
TGuideWindow* Guide() {
    return Form1->findChild<TGuideWindow*>(QStringLiteral("GuideWindow1"));
}

// Goes through Guide() without a null check, so it may be called only once the guide has been
// opened.
QTextBrowser* Browser() {
    return Guide()->findChild<QTextBrowser*>(QStringLiteral("GuideBrowser1"));
}

TDetailsWindow* Details() {
    return Control<TDetailsWindow>("DetailsWindow1");
}

// Six pairs that GO accepts without a message box. A failed check inside a helper ends the helper
// alone, and the test that called it runs on.
void GoWithFirstRow() {
    Memo(1)->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    Memo(2)->setPlainText(QStringLiteral("2\n4\n3\n8\n9\n7"));
    const TSeenBox box = ClickGo();
    QVERIFY2(!box.shown, qPrintable(box.text));
}

// The main window has to be active before the shortcut is sent, and the details window becomes
// active some time after it, hence the wait before and the retried check behind.
void OpenDetails() {
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    GoWithFirstRow();
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(Details()->isActiveWindow());
}

// Imitates the menu key rather than a right click. The event carries the same point twice, in the
// table's own coordinates and in the screen's, and the two must agree.
void OpenDetailsMenu() {
    auto* table = Control<QTableWidget>(Details(), "GroupTable1");
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                          table->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(table, &key);
}

// The click goes to the native window, because QTest sends a widget mouse events alone, and it is
// the window's handling of a right press that makes the context menu event. The point is therefore
// mapped from Label4 to Form1.
void RightClickResults() {
    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {},
                      Control<QLabel>("Label4")->mapTo(Form1, QPoint(3, 10)));
}

// The guide the program ships, as an XHTML document: the ids of its elements, the targets of its
// links inside it, and its text.
struct TGuidePage {
    QStringList ids;
    // Kept without the leading '#', so that they compare directly with the ids. Links to other
    // places are left out.
    QStringList links;
    // The names of the windows' captions and menu items that it quotes, each marked as such.
    QStringList names;
    QString text;
    // Empty when the file was opened and parsed to its end, otherwise the message of the file or
    // of the parser.
    QString error;
};

// Reads the page in one pass. On malformed XML the page keeps what came before the fault, so a
// caller has to look at the error before it can take the lists as complete.
TGuidePage ReadGuide(const QString& file) {
    TGuidePage page;
    QFile guide(file);
    if (!guide.open(QIODevice::ReadOnly)) {
        page.error = guide.errorString();
        return page;
    }
    QXmlStreamReader xml(&guide);
    bool inName = false;
    // The reader also counts as at its end after a parse error, so a broken page ends the loop
    // instead of hanging it.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.attributes().hasAttribute(QStringLiteral("id"))) {
                page.ids << xml.attributes().value(QStringLiteral("id")).toString();
            }
            // An element without an href gives an empty string here, which fails the test for '#'.
            const QString href = xml.attributes().value(QStringLiteral("href")).toString();
            if (href.startsWith(QLatin1Char('#'))) {
                page.links << href.mid(1);
            }
            // Set anew at every start tag, and cleared at every end tag, so a quoted name reaches
            // only to the next tag of any kind. In a "ui" element holding "Open", then a nested
            // element, then "data", the name would be "Open" alone. The attribute must be exactly
            // "ui", with no second class beside it.
            inName = xml.attributes().value(QStringLiteral("class")) == QLatin1String("ui");
            if (inName) {
                // The entry is made before its text comes, because the parser may hand over the
                // text in several pieces, which are then appended to it.
                page.names << QString();
            }
        } else if (xml.isEndElement()) {
            inName = false;
        } else if (xml.isCharacters()) {
            page.text += xml.text();
            if (inName) {
                page.names.back() += xml.text();
            }
        }
    }
    // A name broken over two lines of the page's source becomes one line with single spaces, the
    // form ShownTexts gives its texts, so the two can be compared for equality.
    for (QString& name : page.names) {
        name = name.simplified();
    }
    page.error = xml.errorString();
    return page;
}

// Every caption, item and name that the windows show a person, accelerators left out: the main
// window's and the details window's controls, titles, accessible names and actions, and the items
// of the fields' menu, its recent files, the results menu and the details window's menu.
QStringList ShownTexts() {
    QStringList texts;
    // Takes its text by value, so removing the '&' leaves the caller's string alone. "Anal&ysis"
    // becomes "Analysis".
    const auto add = [&texts](QString text) {
        texts << text.remove(QLatin1Char('&')).simplified();
    };
    const auto addMenus = [&add](const QList<TSeenMenu>& menus) {
        for (const TSeenMenu& menu : menus) {
            for (const QString& item : menu.items) {
                add(item);
            }
        }
    };
    // The recent files are read further down through an entry for this very path, so a data file
    // must exist and be opened first. The folder is deleted when the function returns.
    QTemporaryDir folder;
    const QString data = folder.filePath(QStringLiteral("pairs.csv"));
    QFile file(data);
    if (!file.open(QIODevice::WriteOnly) || file.write("1,2\n2,4\n") < 0) {
        // An empty list stands for failure here and below. The caller notices it because GO's own
        // caption is then missing.
        return {};
    }
    // Closing writes out the buffered lines before the program reads the file.
    file.close();
    Form1->OpenDataFile(data);
    // Comes before the loop, which needs the details window, and replaces the opened pairs in the
    // fields with the six of GoWithFirstRow.
    OpenDetails();
    // The casts give both pointers one type, without which the braced list would not compile.
    for (const QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Details())}) {
        add(window->windowTitle());
        for (const QAction* action : window->actions()) {
            add(action->text());
        }
        // The search goes down through all levels and takes hidden widgets too, so a caption
        // counts even while its widget is not on view.
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            add(widget->accessibleName());
            if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                add(label->text());
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
                add(button->text());
            }
        }
    }
    addMenus({ChooseFromMenu(OpenDetailsMenu, QString())});
    // The details window is still the active one, and the menus read next belong to the main
    // window.
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1)) {
        return {};
    }
    // The fields' menu ends with "Open data…", "Open recent", a separator and "Guide".
    const TSeenMenu field = ChooseFromFieldMenu(Memo(1), QString());
    // Counted from the end, so neither the number of Qt's editing commands in front nor the
    // caption's language matters: of 12 items it is index 9. With fewer than three items value()
    // gives an empty string instead of reading out of range.
    const QString recent = field.items.value(field.items.size() - 3);
    addMenus(ChooseThroughMenus([] { OpenFieldMenu(Memo(1)); },
                                {recent, QStringLiteral("&1 ") + QDir::toNativeSeparators(data)}));
    addMenus({ChooseFromMenu(RightClickResults, QString())});
    // Empty strings come from separators and from widgets without an accessible name or caption.
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name without the ending, which
// QtTest runs once per row. Each row of waysIn has to begin with a Form1 that has no guide yet.
class TestGuide : public TWindowTest {
    Q_OBJECT

private slots:
    void guideFile_data();
    void guideFile();
    void waysIn_data();
    void waysIn();
    void linksInside_data();
    void linksInside();
    void namesEveryShortcut_data();
    void namesEveryShortcut();
    void languageOfTheDesktop_data();
    void languageOfTheDesktop();
};

void TestGuide::guideFile_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("Russian first") << QStringList{"ru-RU", "en-US"} << "guide.ru.html";
    // Neither "de-DE" nor "de" has a file in the folder, so the choice passes on to the third
    // entry.
    QTest::newRow("Russian after a language without a guide")
        << QStringList{"de-DE", "de", "ru"} << "guide.ru.html";
    QTest::newRow("English before Russian") << QStringList{"en-GB", "ru-RU"} << "guide.en.html";
    QTest::newRow("a region written with an underscore") << QStringList{"ru_UA"} << "guide.ru.html";
    QTest::newRow("no language with a guide") << QStringList{"de-DE", "pt-BR"} << "guide.en.html";
    QTest::newRow("no language at all") << QStringList{} << "guide.en.html";
    // The folder does hold guide.fr-FR.html, yet the answer has to be the English file: a file
    // named after a whole locale is not picked up.
    QTest::newRow("a file of another name does not count")
        << QStringList{"fr-FR"} << "guide.en.html";
}

// The three files are created empty, since GuideFile is judged by the path it returns and not by
// any content.
void TestGuide::guideFile() {
    QFETCH(QStringList, languages);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    for (const char* name : {"guide.en.html", "guide.ru.html", "guide.fr-FR.html"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(GuideFile(languages, folder.path()), folder.filePath(chosen));
}

void TestGuide::waysIn_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("F1 in a value field") << "F1 in Memo2";
    QTest::newRow("F1 on GO") << "F1 on Button1";
    QTest::newRow("the value field's menu") << "field menu";
    QTest::newRow("the results menu") << "results menu";
    QTest::newRow("F1 in the details window") << "F1 in the details";
    QTest::newRow("the details window's menu") << "details menu";
}

// Each way opens the one guide window, in English, with the focus in the page; Escape closes it.
void TestGuide::waysIn() {
    QFETCH(QString, way);
    // True for "F1 in the details" and "details menu", the two rows that begin in the details
    // window.
    const bool fromDetails = way.contains(QLatin1String("details"));
    if (fromDetails) {
        // Done once, outside the lambda, because the lambda runs twice and the second run must
        // find the same details window.
        OpenDetails();
    }
    // The checks inside return from the lambda only, which works because it returns nothing. A
    // failure is recorded, and the test goes on to its next line.
    const auto open = [&way, fromDetails] {
        QWidget* from = fromDetails ? static_cast<QWidget*>(Details()) : Form1;
        from->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(from));
        if (way == QLatin1String("F1 in the details")) {
            QTest::keyClick(Control<QTableWidget>(Details(), "VarianceTable1"), Qt::Key_F1);
        } else if (way.startsWith(QLatin1String("F1"))) {
            // The control's name is what follows the second space: "F1 in Memo2" gives "Memo2".
            // The row "F1 in the details" would give "the details", so it has to be caught by the
            // branch before.
            QWidget* on = Control<QWidget>(qPrintable(way.section(QLatin1Char(' '), 2)));
            on->setFocus();
            QTest::keyClick(on, Qt::Key_F1);
        } else if (way == QLatin1String("field menu")) {
            QVERIFY(ChooseFromFieldMenu(Memo(1), QStringLiteral("Guide")).shown);
        } else if (way == QLatin1String("details menu")) {
            QVERIFY(ChooseFromMenu(OpenDetailsMenu, QStringLiteral("Guide")).shown);
        } else {
            QVERIFY(ChooseFromMenu(RightClickResults, QStringLiteral("Guide")).shown);
        }
    };
    // The guide is made on first use. This check gives the count of one further down its meaning.
    QVERIFY(Guide() == nullptr);
    open();
    QVERIFY(Guide() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Guide()));
    // It is a child of Form1 by ownership, yet must be a window of its own and not a panel inside
    // the form.
    QVERIFY(Guide()->isWindow());
    QCOMPARE(Guide()->windowTitle(), QStringLiteral("Brenvale guide"));
    QCOMPARE(Browser()->source(), QUrl(QStringLiteral("qrc:/guide/guide.en.html")));
    QVERIFY(Browser()->toPlainText().contains(QStringLiteral("The grouping rule")));
    QTRY_COMPARE(QApplication::focusWidget(), Browser());

    // The lambda first activates the window it starts from, so the guide has to come to the front
    // again, and the same object has to be used rather than a second one.
    open();
    QTRY_VERIFY(Guide()->isActiveWindow());
    QCOMPARE(Form1->findChildren<TGuideWindow*>().size(), 1);
    QTest::keyClick(Browser(), Qt::Key_Escape);
    QTRY_VERIFY(!Guide()->isVisible());
}

void TestGuide::linksInside_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("English") << ":/guide/guide.en.html";
    QTest::newRow("Russian") << ":/guide/guide.ru.html";
}

// Each shipped page is well-formed XHTML; every link of its contents leads to a heading of it,
// and following one in the window scrolls there.
void TestGuide::linksInside() {
    QFETCH(QString, file);
    const TGuidePage page = ReadGuide(file);
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    // Without a lower bound, a page whose links were not recognised would pass the loop below with
    // nothing checked.
    QVERIFY(page.links.size() >= 8);
    for (const QString& link : page.links) {
        QVERIFY2(page.ids.contains(link), qPrintable(link));
    }
    QTest::keyClick(Memo(1), Qt::Key_F1);
    QVERIFY(QTest::qWaitForWindowExposed(Guide()));
    // A resource path becomes a URL by the prefix: ":/guide/guide.en.html" turns into
    // "qrc:/guide/guide.en.html".
    Browser()->setSource(QUrl(QStringLiteral("qrc") + file));
    QScrollBar* scroll = Browser()->verticalScrollBar();
    for (const QString& link : page.links) {
        // Back to the top before each link, otherwise the position left by the previous one would
        // let a dead link pass.
        scroll->setValue(0);
        // A URL of a fragment alone is resolved against the page already loaded, as when a reader
        // clicks the link.
        Browser()->setSource(QUrl(QLatin1Char('#') + link));
        QVERIFY2(scroll->value() > 0, qPrintable(link));
    }
}

void TestGuide::namesEveryShortcut_data() {
    linksInside_data();
}

// Every shortcut of the main window is in each guide's keys, as the window's menus write it.
void TestGuide::namesEveryShortcut() {
    QFETCH(QString, file);
    const TGuidePage page = ReadGuide(file);
    // Gathered rather than checked one by one, so a failure names all the absent shortcuts at
    // once.
    QStringList missing;
    int shortcuts = 0;
    for (const QAction* action : Form1->actions()) {
        for (const QKeySequence& key : action->shortcuts()) {
            ++shortcuts;
            const QString text = key.toString(QKeySequence::NativeText);
            if (!page.text.contains(text)) {
                missing << text;
            }
        }
    }
    QVERIFY(shortcuts >= 6);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TestGuide::languageOfTheDesktop_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("guide");
    QTest::newRow("a Russian desktop") << QStringList{"LANG=ru_RU.UTF-8"} << "guide.ru.html";
    QTest::newRow("Russian messages in a German region")
        << QStringList{"LANG=de_DE.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"} << "guide.ru.html";
    // LANGUAGE outranks LANG for the choice of messages.
    QTest::newRow("LANGUAGE=en on a Russian desktop")
        << QStringList{"LANG=ru_RU.UTF-8", "LANGUAGE=en"} << "guide.en.html";
    // LANGUAGE is a list with colons. German comes first but has no guide, so Russian is next.
    QTest::newRow("German first, then Russian")
        << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=de:ru"} << "guide.ru.html";
    QTest::newRow("a German desktop") << QStringList{"LANG=de_DE.UTF-8"} << "guide.en.html";
    QTest::newRow("C.UTF-8") << QStringList{"LC_ALL=C.UTF-8"} << "guide.en.html";
}

// Started again under the desktop's languages of each row, the program's F1 shows the guide of
// that language, and each guide names only what the windows show in it.
void TestGuide::languageOfTheDesktop() {
    // The language is settled by the environment a process starts with, so each row runs this same
    // executable again as a child and reads what it prints.
    QFETCH(QStringList, environment);
    QFETCH(QString, guide);
    QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
    // The variables of the machine running the tests are taken out first, so that the row alone
    // decides. An inherited LC_ALL, for one, would override the LANG of a row.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        settings.remove(QLatin1String(variable));
    }
    for (const QString& setting : environment) {
        // "LANG=ru_RU.UTF-8" splits into the name before the first '=' and all that follows it.
        settings.insert(setting.section(QLatin1Char('='), 0, 0),
                        setting.section(QLatin1Char('='), 1));
    }
    // Makes main() run TGuideStart in the child. Without it the child would run TestGuide and
    // start children of its own.
    settings.insert(QStringLiteral("BRENVALE_GUIDE_START"), QStringLiteral("1"));
    QProcess program;
    program.setProcessEnvironment(settings);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(program.waitForFinished(60000));
    const QString output = QString::fromUtf8(program.readAll());
    // The exit status is asked first, because an exit code means nothing after a crash.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             qPrintable(output));
    QVERIFY2(
        output.contains(QStringLiteral("Guide shown: qrc:/guide/") + guide + QLatin1Char('\n')),
        qPrintable(output));
    // Has to match QtTest's own wording, spaces included, and the names of the class and slot.
    // After a renaming the note would silently stop appearing.
    if (output.contains(QLatin1String("SKIP   : TGuideStart::namesWhatTheWindowsShow()"))) {
        qInfo("%s: the windows are not translated into this guide's language yet",
              QTest::currentDataTag());
    }
}

// One start of the program under the languages that TestGuide::languageOfTheDesktop gives it.
class TGuideStart : public TWindowTest {
    Q_OBJECT

private slots:
    void shownGuide();
    void namesWhatTheWindowsShow();
};

// Knows nothing of the language expected: it checks that the window takes its title from the page,
// and leaves the choice of page to the parent process.
void TGuideStart::shownGuide() {
    QTest::keyClick(Memo(1), Qt::Key_F1);
    QVERIFY(QTest::qWaitForWindowExposed(Guide()));
    QCOMPARE(Guide()->windowTitle(), Browser()->documentTitle());
    // The parent searches for this exact line, so the two texts have to change together.
    std::printf("Guide shown: %s\n", qPrintable(Browser()->source().toString()));
    // Output into a pipe is held back in a buffer, so it is pushed out at once and would survive a
    // later crash.
    std::fflush(stdout);
}

// Every caption and item the guide quotes is one that the windows show, in its language.
void TGuideStart::namesWhatTheWindowsShow() {
    QTest::keyClick(Memo(1), Qt::Key_F1);
    QVERIFY(QTest::qWaitForWindowExposed(Guide()));
    // Cuts off "qrc", which leaves the ":/guide/..." path that QFile can open.
    const TGuidePage page = ReadGuide(Browser()->source().toString().mid(3));
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    Guide()->close();
    const QStringList shown = ShownTexts();
    // Catches the empty list that ShownTexts returns when its preparations fail, before it could
    // look like missing names.
    QVERIFY(shown.contains(GoButton()->text()));
    // An English caption beside a guide in another language means that the windows have no
    // translation, and no quoted name could then be expected to match. For the English guide the
    // comparison is always made.
    if (!Browser()->source().toString().endsWith(QLatin1String("guide.en.html")) &&
        shown.contains(QStringLiteral("Number of groups"))) {
        QSKIP("the windows are not translated into the guide's language");
    }
    QVERIFY(page.names.size() >= 15);
    QStringList missing;
    for (const QString& name : page.names) {
        if (!shown.contains(name)) {
            missing << name;
        }
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(missing.join(QStringLiteral(", ")) + QStringLiteral(" not among ") +
                        shown.join(QStringLiteral(" | "))));
}

int main(int argc, char** argv) {
    return RunTestProgram(argc, argv, [&] {
        // Being set is what counts, whatever the value. One process runs one of the two classes,
        // never both.
        if (qEnvironmentVariableIsSet("BRENVALE_GUIDE_START")) {
            TGuideStart start;
            return QTest::qExec(&start, argc, argv);
        }
        TestGuide test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "test_guide.moc"
