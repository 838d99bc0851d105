// What the main window adds around the four indices: the ratio's tooltip, the details window,
// "Copy results" and the accessible names, driven through the real windows.
#include "fake_region.h"
#include "window_test.h"

#include <cmath>
#include <cstring>
#include <DetailsWindow.h>
#include <plot.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <QXmlStreamReader>
#include <shell.h>
#include <sys/stat.h>

namespace {

// The window object is there before it has any content: builtWhenFirstShown searches it for a
// table before the first opening and finds none. A non-null result here therefore does not mean
// that the labels, tables and buttons inside it exist yet.
TDetailsWindow* Details() {
    return Control<TDetailsWindow>("DetailsWindow1");
}
// Looks for a child by its object name and type at each call, so nothing is kept between calls.
// The window must have been opened once in the test, because its children are made then. A missing
// child ends the whole test program through qFatal: QVERIFY is no help here, since it leaves with
// a plain return and this function has to return a pointer.
template <class T> T* InDetails(const char* name) {
    T* control = Details()->findChild<T*>(QLatin1String(name));
    if (control == nullptr) {
        qFatal("no control %s in the details window", name);
    }
    return control;
}
QTableWidget* VarianceTable() {
    return InDetails<QTableWidget>("VarianceTable1");
}
QTableWidget* GroupTable() {
    return InDetails<QTableWidget>("GroupTable1");
}
QLabel* Status() {
    return InDetails<QLabel>("Status1");
}
QToolButton* DetailsButton() {
    return Control<QToolButton>("ToolButton1");
}
QFrame* Frame() {
    return Control<QFrame>("Bevel1");
}
QLabel* RatioLine() {
    return Control<QLabel>("Label7");
}

// A pixel nearer one colour than another: a mark drawn antialiased or a little transparent.
bool Nearer(QRgb pixel, const QColor& colour, const QColor& than) {
    // The distance is the sum of the three channel differences, alpha left out. A pixel (200, 200,
    // 200) is 165 from white and 600 from black, so it counts as nearer white. The comparison
    // below is strict: a pixel equally far from both colours is not nearer the first.
    const auto distance = [pixel](const QColor& c) {
        return std::abs(qRed(pixel) - c.red()) + std::abs(qGreen(pixel) - c.green()) +
               std::abs(qBlue(pixel) - c.blue());
    };
    return distance(colour) < distance(than);
}

// One GO that must succeed.
void Go(const QStringList& x, const QStringList& y, const QString& k) {
    // The samples are put into the fields as whole texts, one number a line, replacing what an
    // earlier GO left there. The group count goes through TypeGroupCount instead, so this needs
    // the main window able to take input.
    Memo(1)->setPlainText(x.join(QLatin1Char('\n')));
    Memo(2)->setPlainText(y.join(QLatin1Char('\n')));
    TypeGroupCount(k);
    const TSeenBox box = ClickGo();
    // A failing check records the failure and returns from this helper alone, so the calling test
    // goes on to its next line. The box's text becomes the failure message and tells which refusal
    // or error came up.
    QVERIFY2(!box.shown, qPrintable(box.text));
}

// The reference run behind many expectations below. Two groups split x into 1 to 3 and 4 to 6, so
// y falls into {2, 4, 3} with mean 3 and {8, 9, 7} with mean 8 about 5.5. Between the groups that
// gives 6 * 2.5 * 2.5 = 37.5, within them 2 + 2 = 4. Changing these samples means changing
// firstRowCopied and the tables' expected cells too.
void GoWithFirstRow() {
    Go(Split("1 2 3 4 5 6"), Split("2 4 3 8 9 7"), QStringLiteral("2"));
}

// A GO that is refused (unequal counts) or that fails (y constant within the groups).
void GoThatDoesNotSucceed(bool refused) {
    // Both cases keep four x values and two groups. Refused: only three y values, so the counts
    // differ. Failed: y is 5, 5 in the first group and 7, 7 in the second, which leaves 0 within
    // the groups and makes the ratio a division by zero.
    Memo(1)->setPlainText(QStringLiteral("1\n2\n3\n4"));
    Memo(2)->setPlainText(refused ? QStringLiteral("5\n5\n7") : QStringLiteral("5\n5\n7\n7"));
    TypeGroupCount(QStringLiteral("2"));
    // The box is required here, and its exact text below proves that the intended path was taken
    // and not some other error. The fields keep these samples afterwards, so a later success has
    // to fill them again, as Go does.
    const TSeenBox box = ClickGo();
    QVERIFY(box.shown);
    QCOMPARE(box.text, refused ? QStringLiteral("Number of independent values differ from Number "
                                                "of dependent values")
                               : QStringLiteral("Floating point division by zero."));
}

// A table's cells as shown, a row a list.
QList<QStringList> Cells(const QTableWidget* table) {
    // Each cell must hold an item, a blank one too: item() gives null for a cell never filled, and
    // this would then crash. Blank cells and cells covered by a wider one come out as empty
    // strings, which is why the expected rows below are padded with "".
    QList<QStringList> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c) {
            row << table->item(r, c)->text();
        }
        rows << row;
    }
    return rows;
}

QStringList Headers(const QTableWidget* table, Qt::Orientation orientation) {
    // The header items must have been set by the window. A header that shows only Qt's default
    // numbers has no item, and the null pointer would be followed below.
    QStringList headers;
    const int count = orientation == Qt::Horizontal ? table->columnCount() : table->rowCount();
    for (int i = 0; i < count; ++i) {
        const QTableWidgetItem* item = orientation == Qt::Horizontal
                                           ? table->horizontalHeaderItem(i)
                                           : table->verticalHeaderItem(i);
        headers << item->text();
    }
    return headers;
}

// Everything the details window shows, as comparable text.
QStringList DetailsData() {
    // The first entry is the summary, followed by the three rows of the variance table and one row
    // for each group, so a run with three groups gives 1 + 3 + 3 = 7 entries. Cells are joined by
    // '|', which lets a test check the end of a row with endsWith. The status line is not
    // included, so the data of two runs compare equal whatever the notice says.
    QStringList data{InDetails<QLabel>("Summary1")->text()};
    for (const QTableWidget* table : {VarianceTable(), GroupTable()}) {
        for (const QStringList& row : Cells(table)) {
            data << row.join(QLatin1Char('|'));
        }
    }
    return data;
}

QString AccessibleText(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face == nullptr ? QStringLiteral("<none>") : face->text(text);
}

// Through the window, as the desktop delivers it: the press makes the context menu event.
void RightClickResults() {
    // The click goes to the native window, not to the label, so Qt finds the widget under the
    // point itself and turns the press into a context menu event. The point is therefore given in
    // Form1's coordinates, 3 to the right and 10 down from the label's corner.
    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {},
                      Control<QLabel>("Label4")->mapTo(Form1, QPoint(3, 10)));
}

// A text that none of the copies produces. Still finding it on the clipboard proves that nothing
// was copied; finding something else proves that the copy under test wrote it, and not an earlier
// one.
const QString sentinel = QStringLiteral("left by someone else");

// The results menu; the empty item is the separator.
const QStringList menuItems = {"Show details", "Copy results", "", "Save report…",
                               "Save data…",   "Print…",       "", "Guide"};
// The details window's menu.
const QStringList detailsMenuItems = {"Copy results", "Save report…", "Save data…", "Print…", "",
                                      "Guide"};

// Name and value are separated by a tab and rows by a line feed, with none after the last row, so
// splitting at line feeds gives exactly seven rows. The first four values carry three decimals as
// the result lines do: 37.5 / 41.5 is 0.904 and 4 / 41.5 is 0.096. The probability is written to
// four significant digits.
const QString firstRowCopied = QStringLiteral("Factor influence\t0.904\n"
                                              "Factor influence mistake\t0.024\n"
                                              "Casual influence\t0.096\n"
                                              "Relation of deviathes\t37.500\n"
                                              "Factor degrees of freedom\t1\n"
                                              "Residual degrees of freedom\t4\n"
                                              "Probability by chance\t0.003602");

} // namespace

// A slot whose name ends in _data fills a table, and QtTest runs the slot of the same name once
// for each of its rows. The tests count on starting without an earlier run: toolTip expects an
// empty tooltip at first, waysIn a disabled button and nothingBeforeSuccess a window with no run.
class TestDetails : public TWindowTest {
    Q_OBJECT

protected:
    // Puts the known text on the clipboard as part of the preparation, so nothingBeforeSuccess can
    // tell an untouched clipboard from a copy. Tests that copy more than once set it again between
    // the copies.
    void Arrange() override { QGuiApplication::clipboard()->setText(sentinel); }

private slots:
    void toolTip_data();
    void toolTip();
    void toolTipAfterFailure_data();
    void toolTipAfterFailure();
    void detailsTables();
    void detailsWarning();
    void builtWhenFirstShown();
    void followsTheRegion();
    void detailsFollowRuns_data();
    void detailsFollowRuns();
    void reopenedAfterRunsWhileClosed();
    void detailsDrawing();
    void detailsDrawingInADarkPalette();
    void detailsDegenerateDrawing_data();
    void detailsDegenerateDrawing();
    void waysIn_data();
    void waysIn();
    void buttonInsideTheFrame();
    void detailsTestsPage_data();
    void detailsTestsPage();
    void detailsKeyboard();
    void detailsTestsKeyboard();
    void detailsAccessibleCells();
    void detailsAccessibleTests();
    void copyFromDetails();
    void saveAndPrint_data();
    void saveAndPrint();
    void desktopFileDialogs_data();
    void desktopFileDialogs();
    void saveFailure_data();
    void saveFailure();
    void saveIntoWhatIsNoFile_data();
    void saveIntoWhatIsNoFile();
    void boxOverItsWindow_data();
    void boxOverItsWindow();
    void nothingBeforeSuccess();
    void copyResults_data();
    void copyResults();
    void copyKeptAfterFailure_data();
    void copyKeptAfterFailure();
    void keyboard();
    void menuKey_data();
    void menuKey();
    void accessibleNames_data();
    void accessibleNames();
    void accessibleResults();
};

// The probabilities are the upper tails of F computed apart: for 1 and 4 degrees of freedom
// 1 - sqrt(1 - x) (1 + x / 2) with x = 4 / (4 + F), for 2 and d degrees (1 + 2 F / d)^(-d / 2).
void TestDetails::toolTip_data() {
    // Each row gives the samples, the group count and the first line of the tooltip. For the
    // second row the group means are 2 and 3 about 2.5, so 6 * 0.25 = 1.5 lies between the groups
    // and 4 on 4 degrees of freedom within them. F is then 1.5, and with x = 4 / 5.5 the formula
    // gives 0.2879.
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("shown");
    QTest::newRow("F(1, 4) = 37.5, p = 0.003602")
        << Split("1 2 3 4 5 6") << Split("2 4 3 8 9 7") << "2"
        << "F(1, 4) = 37.500, p = 0.0036";
    QTest::newRow("F(1, 4) = 1.5, p = 0.287864")
        << Split("1 2 3 4 5 6") << Split("1 3 2 3 2 4") << "2"
        << "F(1, 4) = 1.500, p = 0.2879";
    // A probability of 0.000160 is still above the limit of 0.0001, so it is rounded to four
    // decimals and shown as 0.0002.
    QTest::newRow("F(2, 6) = 52.231, p = 0.000160")
        << Split("1.5 2 2.5 4 4.5 5 6.5 7 8") << Split("10 12 11 15 14 17 20 22 21") << "3"
        << "F(2, 6) = 52.231, p = 0.0002";
    // The means 1.333 and 10.333 give 121.5 between the groups and 1.333 within them, so F is
    // 121.5 / 0.3333 = 364.5. Its probability would round to 0.0000 in four decimals, so the text
    // changes from "p =" to "p < 0.0001".
    QTest::newRow("F(1, 4) = 364.5, p = 0.0000443")
        << Split("1 2 3 4 5 6") << Split("1 2 1 10 11 10") << "2"
        << "F(1, 4) = 364.500, p < 0.0001";
    // Both groups have the mean 2, so nothing lies between them. F = 0 is a valid result with p =
    // 1, unlike a zero within the groups, which makes GO fail.
    QTest::newRow("F(1, 2) = 0, p = 1") << Split("1 2 3 4") << Split("1 3 3 1") << "2"
                                        << "F(1, 2) = 0.000, p = 1.0000";
}

void TestDetails::toolTip() {
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    QFETCH(QString, k);
    QFETCH(QString, shown);
    // Without this check a tooltip left from an earlier run could satisfy the wait below.
    QVERIFY(RatioLine()->toolTip().isEmpty());
    Go(x, y, k);
    // p follows the painted lines.
    QTRY_VERIFY(RatioLine()->toolTip().contains(QStringLiteral(", p ")));
    // The tooltip has two lines: the figures first, then a sentence that explains them. Only the
    // figures are compared exactly; of the sentence, one word is checked.
    const QStringList lines = RatioLine()->toolTip().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    // Split at spaces, "F(1, 4) = 37.500, p = 0.0036" has "37.500," as field 3, counted from zero.
    // Chopping the comma leaves the number with which the result line must end, so the two places
    // cannot round differently.
    QCOMPARE(lines[0], shown);
    // The ratio in the tooltip is the one the line shows.
    QVERIFY(RatioLine()->text().endsWith(shown.section(QLatin1Char(' '), 3, 3).chopped(1)));
    QVERIFY(lines[1].contains(QStringLiteral("probability")));
}

void TestDetails::toolTipAfterFailure_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused") << true;
    QTest::newRow("failed") << false;
}

// Checks both sides of the rule that only a success changes the tooltip. Without an earlier
// success a refused or failed GO leaves it empty; after one, it keeps the earlier text.
void TestDetails::toolTipAfterFailure() {
    QFETCH(bool, refused);
    GoThatDoesNotSucceed(refused);
    QVERIFY(RatioLine()->toolTip().isEmpty());
    GoWithFirstRow();
    QTRY_VERIFY(
        RatioLine()->toolTip().startsWith(QStringLiteral("F(1, 4) = 37.500, p = 0.0036\n")));
    // Taken only after the wait for the probability. The probability arrives later than the ratio,
    // so a copy taken sooner could differ from the tooltip for that reason alone and fail the
    // comparison after the second GO.
    const QString kept = RatioLine()->toolTip();
    GoThatDoesNotSucceed(refused);
    QCOMPARE(RatioLine()->toolTip(), kept);
}

// The first rows: SSF 37.5, SSR 4, SST 41.5 on 1 and 4 degrees of freedom; the upper tail of
// F(1, 4) at 37.5 is 1 - sqrt(1 - x) (1 + x / 2) with x = 4 / 41.5, 0.0036024.
void TestDetails::detailsTables() {
    GoWithFirstRow();
    // The key goes to the GO button, where the focus may well be, and reaches the window's
    // shortcut from there. Opening also builds the tables, so no InDetails call may come before
    // this.
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    QCOMPARE(Headers(VarianceTable(), Qt::Vertical),
             QStringList({"Between groups", "Within groups", "Total"}));
    QCOMPARE(Headers(VarianceTable(), Qt::Horizontal),
             QStringList({"Sum of squares", "Degrees of freedom", "Mean square", "F", "p"}));
    // The blanks are part of the expectation: the total has no mean square, and F and p stand only
    // in the row between the groups. F is the quotient of the two mean squares, (37.5 / 1) / (4 /
    // 4), and the total row adds up to 41.5 on 5 degrees of freedom.
    QCOMPARE(Cells(VarianceTable()), QList<QStringList>({{"37.5", "1", "37.5", "37.5", "0.003602"},
                                                         {"4", "4", "1", "", ""},
                                                         {"41.5", "5", "", "", ""}}));
    // The numbers are the run's: read back as a value field reads them, the analysis's bits.
    const brenvale::TDispersionDetails run = brenvale::AnalyseDispersionDetails(
        std::vector<float>{1, 2, 3, 4, 5, 6}, std::vector<float>{2, 4, 3, 8, 9, 7}, 2);
    // Takes a cell's text through TextToWide and StoreSample with '.' as separator, so what is
    // compared is the value a person would get by typing the shown digits into a value field. A
    // cell showing too few digits would read back as a different number than the run's.
    const auto read = [](int r, int c) {
        return brenvale::StoreSample(
            brenvale::TextToWide(VarianceTable()->item(r, c)->text().toStdString(), '.'));
    };
    QCOMPARE(read(0, 0), run.SSF);
    QCOMPARE(read(1, 0), run.SSR);
    QCOMPARE(read(2, 0), run.SST);
    QCOMPARE(read(0, 2), run.factorVariance);
    QCOMPARE(read(1, 2), run.residualVariance);
    QCOMPARE(read(0, 3), run.result.RelationOfDeviations);
    // The cell shows four significant digits, 0.003602, so it can only be held against 0.0036022
    // within a tolerance. 5e-7 is half a unit of the last digit shown; the actual difference is
    // 2e-7.
    QVERIFY(std::fabs(read(0, 4) - 0.0036022f) < 5e-7f);

    // The intervals below are closed at the left and open at the right. That is why the slight
    // widening matters: 1 + 2 * 2.50025 = 6.0005 lies above the largest x, 6, while an upper end
    // of exactly 6 would leave that pair outside the last group.
    QCOMPARE(Headers(GroupTable(), Qt::Horizontal),
             QStringList({"Interval", "n", "Mean", "95 % CI lower", "95 % CI upper",
                          "Standard deviation"}));
    QCOMPARE(Headers(GroupTable(), Qt::Vertical), QStringList({"1", "2"}));
    // Width 2.5, widened by 1.0001 and stored as a single: 2.50025. {2, 4, 3} and {8, 9, 7} lie
    // 1, 1 and 0 from their means: sqrt(2 / 2) = 1, and t(0.975; 2) / sqrt(3) = 2.48413771.
    QCOMPARE(
        Cells(GroupTable()),
        QList<QStringList>({{"[1, 3.50025)", "3", "3", "0.515862288", "5.484137712", "1"},
                            {"[3.50025, 6.0005)", "3", "8", "5.51586229", "10.48413771", "1"}}));
    QCOMPARE(InDetails<QLabel>("Summary1")->text(), QStringLiteral("6 pairs in 2 groups"));
    QVERIFY(!Status()->isVisible());
}

// Seven constant leading digits: the singles lose the differences, and the window says so as
// the results frame's sign does; plain data shows no warning.
void TestDetails::detailsWarning() {
    // Between 2^20 and 2^21 neighbouring singles are 0.125 apart, while the y values differ by
    // 0.1. So 2000001.3 and 2000001.2 both become 2000001.25, and the differences on which the
    // analysis rests are largely rounding.
    Go(Split("1 2 3 4 5 6"), Split("2000001.1 2000001.3 2000001.2 2000001.9 2000002.1 2000001.8"),
       QStringLiteral("2"));
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    // The same label is used again after the second GO below, so a further run must update the
    // existing widgets and not build new ones, or this pointer would dangle.
    auto* warning = InDetails<QLabel>("Warning1");
    QVERIFY(warning->isVisible());
    QCOMPARE(warning->text(), QStringLiteral("Precision warning: ") +
                                  Control<QWidget>("PrecisionWarning")->accessibleDescription());
    // The lines as shown, and beside them those of the values as typed, by the names
    // statisticians give them too.
    auto* lines = InDetails<QTableWidget>("LinesTable1");
    QCOMPARE(Headers(lines, Qt::Horizontal), QStringList({"Shown", "As typed"}));
    QCOMPARE(Headers(lines, Qt::Vertical),
             QStringList({"Factor influence (\u03B7\u00B2)",
                          "Factor influence mistake (SE of \u03B7\u00B2)",
                          "Casual influence (1 \u2212 \u03B7\u00B2)",
                          "Relation of deviathes (F(1, 4))"}));
    // The right column can be checked by hand from the typed values. The means 2000001.2 and
    // 2000001.9333 give 0.80667 between the groups and 0.06667 within them, so the influence is
    // 0.924 and F is 0.80667 / (0.06667 / 4) = 48.4. The left column is what the singles make of
    // the same samples, with F at 13.
    QCOMPARE(
        Cells(lines),
        QList<QStringList>(
            {{"0.709", "0.924"}, {"0.073", "0.019"}, {"0.218", "0.076"}, {"13.000", "48.400"}}));
    // A run with plain data while the window is open must take the warning away and drop the
    // column of typed values as well, leaving "Shown" alone.
    GoWithFirstRow();
    QVERIFY(!warning->isVisible());
    QCOMPARE(Headers(lines, Qt::Horizontal), QStringList({"Shown"}));
}

// The window is made when it is first shown, and then says what the GOs before came to.
void TestDetails::builtWhenFirstShown() {
    // Asks for a table of whatever name, without InDetails, because finding none is the expected
    // outcome here and InDetails would end the program.
    QVERIFY(Details()->findChild<QTableWidget*>() == nullptr);
    GoWithFirstRow();
    // The failure comes after the success on purpose. The window, still unbuilt, must remember two
    // things apart from each other: the numbers of the last success and the fact that the latest
    // GO failed. Both are checked once it is open.
    GoThatDoesNotSucceed(false);
    QVERIFY(Details()->findChild<QTableWidget*>() == nullptr);
    QTest::mouseClick(DetailsButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    QVERIFY(Status()->isVisible());
    QVERIFY(Status()->text().startsWith(QStringLiteral("The last GO failed: ")));
    QCOMPARE(VarianceTable()->item(0, 0)->text(), QStringLiteral("37.5"));
}

// The desktop's decimal separator changes while the window is open: its numbers and the copy
// take the new one at once, as the value fields read it at the next GO.
void TestDetails::followsTheRegion() {
    GoWithFirstRow();
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    QCOMPARE(VarianceTable()->item(0, 0)->text(), QStringLiteral("37.5"));
    {
        // The block sets how long the fake region lives. Changing the region alone is not
        // announced to the program, so the test sends the LocaleChange event itself, as a
        // desktop's change of settings would bring it.
        TFakeRegion region(QStringLiteral(","));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(brenvale::DecimalSeparator(), ',');
        QCOMPARE(VarianceTable()->item(0, 0)->text(), QStringLiteral("37,5"));
        // With a comma as decimal separator the ends of the interval are parted by a semicolon.
        // "[1, 3,50025)" would leave open where the first number ends.
        QCOMPARE(GroupTable()->item(0, 0)->text(), QStringLiteral("[1; 3,50025)"));
        InDetails<QPushButton>("CopyresultsButton")->click();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(
            QStringLiteral("Factor influence\t0,904\n")));
    }
    // The fake region has ended with the block, but the tables still show its comma. The second
    // event makes them format their numbers again, and 37.5 is back without a GO.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(VarianceTable()->item(0, 0)->text(), QStringLiteral("37.5"));
}

void TestDetails::detailsFollowRuns_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused") << true;
    QTest::newRow("failed") << false;
}

// An open window follows each success at once; after a refusal or failure it says so and keeps
// the last success, until the next success clears the notice.
void TestDetails::detailsFollowRuns() {
    QFETCH(bool, refused);
    GoWithFirstRow();
    QTest::mouseClick(DetailsButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    // Kept as the measure for the end of the test: after another run and an unsuccessful GO, the
    // same samples must bring back exactly these texts.
    const QStringList first = DetailsData();
    // Opening the details took the activation away. The main window must be active again before
    // the next GO, whose group count is typed.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    Go(Split("1.5 2 2.5 4 4.5 5 6.5 7 8"), Split("10 12 11 15 14 17 20 22 21"),
       QStringLiteral("3"));
    QVERIFY(Details()->isVisible());
    const QStringList second = DetailsData();
    // Three groups add a row to the group table, so the window must resize its tables to the new
    // run and not only rewrite the cells.
    QCOMPARE(second.size(), 1 + 3 + 3);
    QCOMPARE(second[0], QStringLiteral("9 pairs in 3 groups"));
    // Means 11, 15.333 and 21 about 15.778: SSF 150.889 on 2 degrees, 75.444 a degree.
    QVERIFY2(second[1].endsWith(QStringLiteral("|2|75.44444444|52.23076923|0.0001603")),
             qPrintable(second[1]));
    QVERIFY(!Status()->isVisible());

    // The unsuccessful GO must change the status line and nothing else. Comparing all of the data
    // with the copy taken before shows that no cell was cleared or half overwritten.
    GoThatDoesNotSucceed(refused);
    QVERIFY(Details()->isVisible());
    QCOMPARE(DetailsData(), second);
    QVERIFY(Status()->isVisible());
    // The refusal repeats the message of its box. The failure adds the cause that the box does not
    // name, y being constant within every group. Both end by saying that the numbers still shown
    // belong to an earlier run.
    QCOMPARE(Status()->text(),
             refused
                 ? QStringLiteral("The last GO was refused: Number of independent values differ "
                                  "from Number of dependent values. Shown: the last successful "
                                  "run.")
                 : QStringLiteral("The last GO failed: Floating point division by zero. Y is "
                                  "constant within every group. Shown: "
                                  "the last successful run."));
    // A screen reader gets the notice through the accessible name, so the name has to change along
    // with the text.
    QCOMPARE(AccessibleText(Status(), QAccessible::Name), Status()->text());

    GoWithFirstRow();
    QCOMPARE(DetailsData(), first);
    QVERIFY(!Status()->isVisible());
}

// Closed, the window still takes every run: opened again it shows the last one, and opened once
// more without a GO in between, the same.
void TestDetails::reopenedAfterRunsWhileClosed() {
    GoWithFirstRow();
    QTest::mouseClick(DetailsButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    const QStringList first = DetailsData();
    InDetails<QPushButton>("CloseButton")->click();
    QTRY_VERIFY(!Details()->isVisible());

    // Two GOs while the window is closed: a success with new data, then a refusal. On reopening,
    // the window must show the numbers of the first and the notice of the second, so keeping only
    // the latest outcome would not do.
    Go(Split("1.5 2 2.5 4 4.5 5 6.5 7 8"), Split("10 12 11 15 14 17 20 22 21"),
       QStringLiteral("3"));
    GoThatDoesNotSucceed(true);
    QVERIFY(!Details()->isVisible());
    // The second round opens the window with no GO in between. It catches a window that applies
    // what it has stored at the first opening and then shows nothing, or an older state, at the
    // next.
    for (int round = 1; round <= 2; ++round) {
        QTest::mouseClick(DetailsButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Details()));
        const QStringList shown = DetailsData();
        QCOMPARE(shown.size(), 1 + 3 + 3);
        QCOMPARE(shown[0], QStringLiteral("9 pairs in 3 groups"));
        // Guards the rounds against passing with the data that was on screen before the window was
        // closed.
        QVERIFY(shown != first);
        QVERIFY(Status()->isVisible());
        QVERIFY(Status()->text().startsWith(QStringLiteral("The last GO was refused: ")));
        InDetails<QPushButton>("CloseButton")->click();
        QTRY_VERIFY(!Details()->isVisible());
    }
}

void TestDetails::detailsDrawing() {
    GoWithFirstRow();
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    auto* plot = InDetails<TPlotView>("Plot1");
    const QSize shown = plot->size();
    // The first pass checks the plot at its opening size, the second at 240 by 160 more. The term
    // in brackets takes off whatever growth the plot already has, so the sizes do not add up over
    // the passes. The check after it holds only if the whole enlargement goes to the plot and none
    // to the tables.
    for (const QSize larger : {QSize(0, 0), QSize(240, 160)}) {
        // It scales with the window.
        Details()->resize(Details()->size() + larger - (plot->size() - shown));
        QTRY_COMPARE(plot->size(), shown + larger);
        // The picture and the geometry are both taken after the size has settled. The geometry
        // gives positions for the plot's current size, so one taken before a resize would point at
        // the wrong pixels.
        const QImage image = plot->grab().toImage();
        const brenvale::TPlotGeometry geometry = plot->Geometry();
        const brenvale::TPlotColours colours = brenvale::ScreenColours(plot->palette());
        QVERIFY(brenvale::IsSound(geometry));
        // Positions in the widget are used directly as pixels, rounded to the nearest. This fits
        // as long as one widget unit is one pixel of the picture.
        const auto at = [&](QPointF p) { return image.pixel(p.toPoint()); };
        // Every pair is a point, clear of the box.
        QCOMPARE(geometry.points.size(), std::size_t{6});
        for (const QPointF& point : geometry.points) {
            QVERIFY(geometry.inner.contains(point));
            QVERIFY(Nearer(at(point), colours.point, colours.background));
        }
        // The three bounds, each group's mean, its interval, round ticks on both axes and a
        // legend of the four kinds of mark.
        QCOMPARE(geometry.bounds.size(), std::size_t{3});
        // Two groups have three bounds, since the bound in the middle belongs to both, but one
        // mean and one interval each.
        QCOMPARE(geometry.means.size(), std::size_t{2});
        QCOMPARE(geometry.intervals.size(), std::size_t{2});
        // The probe sits two pixels inside the bar's first end, on the bar and off its softened
        // edge. It assumes that a bar runs to the right from p1.
        for (const QLineF& mean : geometry.means) {
            QVERIFY(Nearer(at(mean.p1() + QPointF(2, 0)), colours.mean, colours.background));
        }
        // Labels of both axes are in one list with other texts, so they are told apart by their
        // kind. Only lower limits are checked afterwards, because the number of round ticks may
        // change with the size of the plot.
        int xTicks = 0;
        int yTicks = 0;
        for (const brenvale::TPlotLabel& label : geometry.labels) {
            xTicks += label.kind == brenvale::TPlotText::XTick ? 1 : 0;
            yTicks += label.kind == brenvale::TPlotText::YTick ? 1 : 0;
        }
        QVERIFY2(xTicks >= 4 && yTicks >= 3,
                 qPrintable(QStringLiteral("%1 %2").arg(xTicks).arg(yTicks)));
        QCOMPARE(geometry.legend.size(), std::size_t{4});
        // The ticks and the axis's name written below the box, in the palette's text colour.
        int inked = 0;
        // Starts three rows below the plot area, past the axis line, so that the line alone cannot
        // supply the ink. Fewer than about fifty pixels would mean that the labels are cut off or
        // drawn in the colour of the background.
        for (int row = int(geometry.area.bottom()) + 3; row < image.height(); ++row) {
            for (int column = 0; column < image.width(); ++column) {
                inked += Nearer(image.pixel(column, row), colours.ink, colours.background) ? 1 : 0;
            }
        }
        QVERIFY2(inked > 50, qPrintable(QString::number(inked)));
    }
}

// The plot follows the window's palette: a dark one gives a dark plot with light marks.
void TestDetails::detailsDrawingInADarkPalette() {
    GoWithFirstRow();
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    // Base and Window get different dark shades, so the pixel checked in the corner tells which of
    // the two the plot uses as its ground.
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // The palette is put back as soon as the picture is taken and before the first check on it. A
    // failing check returns from the test at once, and would otherwise leave the window dark.
    const QPalette before = Details()->palette();
    Details()->setPalette(dark);
    auto* plot = InDetails<TPlotView>("Plot1");
    const QImage image = plot->grab().toImage();
    Details()->setPalette(before);
    // The corner must have the palette's Base colour exactly, not the slightly lighter Window
    // colour (45, 45, 48).
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(30, 30, 32));
    // Counts the bright pixels, which on a dark plot can only be marks and text. They must stay
    // under a twentieth of the picture: of 400 by 300 pixels, fewer than 6000. A part of the plot
    // still painted white would go far beyond that.
    int light = 0;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            light += qGray(image.pixel(column, row)) > 160 ? 1 : 0;
        }
    }
    QVERIFY2(light < image.width() * image.height() / 20, qPrintable(QString::number(light)));
    // Read after the old palette is back, which works because the positions depend on the size and
    // the data. The colours, by contrast, have to be worked out from the dark palette itself.
    const brenvale::TPlotGeometry geometry = plot->Geometry();
    const brenvale::TPlotColours colours = brenvale::ScreenColours(dark);
    QVERIFY(colours.point.lightness() > 128);
    for (const QPointF& point : geometry.points) {
        QVERIFY(Nearer(image.pixel(point.toPoint()), colours.point, colours.background));
    }
}

void TestDetails::detailsDegenerateDrawing_data() {
    // Samples at which the scaling of an axis is most likely to divide by zero or to overflow.
    // Each of them must still be a successful GO, since the test uses Go to enter it.
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QString>("k");
    // The y axis has no span at all, so scaling by the span would divide by zero. At this
    // magnitude neighbouring singles are about 4.6e18 apart, so adding a margin such as 1 would
    // change nothing.
    QTest::newRow("all y equal and huge")
        << Split("1 2 3 4 5 6 7 8 9 10")
        << Split("7.7e25 7.7e25 7.7e25 7.7e25 7.7e25 7.7e25 7.7e25 7.7e25 7.7e25 7.7e25") << "2";
    // Each value fits a single, but the span of 6.8e38 is twice the largest single, about 3.4e38.
    // Subtracting the ends in single precision would give infinity.
    QTest::newRow("x near the single range's ends")
        << Split("-3.4e38 -3e38 3e38 3.4e38") << Split("1 2 5 6") << "2";
    // The smallest single above zero is about 1.4e-45, so 1e-45 and 2e-45 both become that value
    // and the whole span is only four such steps. Dividing by such a span in single precision
    // overflows easily.
    QTest::newRow("subnormal x span")
        << Split("1e-45 2e-45 5e-45 7e-45") << Split("1 2 5 7") << "2";
    // The values themselves are far from the limit, but their squares are not: twice 8.1e37 and
    // twice 6.4e37 add up to 2.9e38, just inside the range of a single.
    QTest::newRow("huge y span") << Split("1 2 3 4") << Split("-9e18 -8e18 8e18 9e18") << "2";
}

// What once drew two red bars and no points: every pair a point, where the geometry puts it.
void TestDetails::detailsDegenerateDrawing() {
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    QFETCH(QString, k);
    Go(x, y, k);
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    auto* plot = InDetails<TPlotView>("Plot1");
    const QImage image = plot->grab().toImage();
    const brenvale::TPlotGeometry geometry = plot->Geometry();
    QVERIFY(brenvale::IsSound(geometry));
    // Compares with the number of samples entered, so a point dropped because its position could
    // not be worked out is noticed here and not silently skipped by the loop below.
    QCOMPARE(geometry.points.size(), std::size_t(x.size()));
    const brenvale::TPlotColours colours = brenvale::ScreenColours(plot->palette());
    // A condition for the count below, which recognises the mean's colour by red standing more
    // than 60 above green and blue. With a less red mean colour that count would stay at zero and
    // prove nothing.
    QVERIFY(qRed(colours.mean.rgb()) - qGreen(colours.mean.rgb()) > 60);
    for (const QPointF& point : geometry.points) {
        QVERIFY(geometry.inner.contains(point));
        QVERIFY(Nearer(image.pixel(point.toPoint()), colours.point, colours.background));
    }
    // Goes down one column in the middle of the plot. A mean bar lies flat and gives a few red
    // pixels where it crosses the column, while a bar running through the height would give one in
    // nearly each row.
    int red = 0;
    for (int row = 0; row < image.height(); ++row) {
        const QRgb pixel = image.pixel(image.width() / 2, row);
        red += qRed(pixel) - qGreen(pixel) > 60 && qRed(pixel) - qBlue(pixel) > 60 ? 1 : 0;
    }
    // No bar of the mean's colour runs through the plot's height.
    QVERIFY2(red < 10, qPrintable(QString::number(red)));
}

void TestDetails::waysIn_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("the button in the results frame") << "button";
    QTest::newRow("the results menu") << "menu";
    QTest::newRow("Ctrl+D") << "Ctrl+D";
}

// Each way opens the one window, which leaves the main window working and stays open beside it.
void TestDetails::waysIn() {
    QFETCH(QString, way);
    // A failing check inside the lambda leaves only the lambda. The test itself then stops at the
    // wait for the window that follows.
    const auto open = [&way] {
        if (way == QLatin1String("button")) {
            QTest::mouseClick(DetailsButton(), Qt::LeftButton);
        } else if (way == QLatin1String("menu")) {
            QVERIFY(ChooseFromMenu(RightClickResults, QStringLiteral("Show details")).shown);
        } else {
            // Sent from a value field, so the shortcut must also work while text is being edited
            // there.
            QTest::keyClick(Memo(1), Qt::Key_D, Qt::ControlModifier);
        }
    };
    // The button is disabled until a GO has succeeded, and a success enables it without opening
    // the window by itself.
    QVERIFY(!DetailsButton()->isEnabled());
    GoWithFirstRow();
    QVERIFY(DetailsButton()->isEnabled());
    QVERIFY(!Details()->isVisible());
    open();
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    QVERIFY(Details()->isWindow());
    QCOMPARE(Details()->windowModality(), Qt::NonModal);
    QCOMPARE(Details()->windowTitle(), QStringLiteral("Details of the last run"));
    QTRY_VERIFY(Details()->isActiveWindow());
    // Beside the main window, covering none of it.
    QVERIFY(!Details()->frameGeometry().intersects(Form1->frameGeometry()));

    // The main window goes on taking input while the details stay open.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Goes to the end of the text, starts a new line and types 7, as a person adding a value
    // would. With the details open, this works only because the window is not modal.
    QTest::keyClick(Memo(1), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(Memo(1), Qt::Key_Return);
    QTest::keyClicks(Memo(1), QStringLiteral("7"));
    QVERIFY(Memo(1)->toPlainText().endsWith(QStringLiteral("\n7")));
    QVERIFY(Details()->isVisible());
    // A second time brings the same window forward.
    open();
    QTRY_VERIFY(Details()->isActiveWindow());
    // The search covers Form1's children, so a second window made on the repeated opening would be
    // counted.
    QCOMPARE(Form1->findChildren<TDetailsWindow*>().size(), 1);
}

// The button lies inside the frame, clear of every designed control, at the designed places,
// also when a long ratio's line is drawn smaller or wrapped.
void TestDetails::buttonInsideTheFrame() {
    const QRect button = DetailsButton()->geometry();
    // One pixel is taken off on each side, so that the button may not even touch the frame's own
    // line.
    QVERIFY(Frame()->geometry().adjusted(1, 1, -1, -1).contains(button));
    // The second set of samples makes the ratio long. Its means are about 0 and 1000 while the
    // values within a group differ by 0.001, so F, worked exactly, is 1e6 / 5e-7 = 2e12. The line
    // then needs much more room than 37.500.
    for (const auto& [x, y] :
         {std::pair{"1 2 3 4 5 6", "2 4 3 8 9 7"}, std::pair{"1 2 3 4", "0 0.001 1000 1000.001"}}) {
        Go(Split(x), Split(y), QStringLiteral("2"));
        // The frame is left out of this list because the button lies on it by design. The
        // rectangles can be compared directly only because geometry() counts from the parent,
        // which has to be the same for the button and these controls.
        for (const char* name :
             {"Label4", "Label5", "Label6", "Label7", "Memo1", "Memo2", "SpinEdit1", "Button1",
              "Button2", "Label1", "Label2", "Label3", "PrecisionWarning"}) {
            QVERIFY2(!Control<QWidget>(name)->geometry().intersects(button), name);
        }
        // Filling in the results must not move the button, whatever the length of the lines.
        QCOMPARE(DetailsButton()->geometry(), button);
    }
    QCOMPARE(Frame()->geometry(), QRect(6, 324, 325, 154));
    QCOMPARE(Control<QLabel>("Label7")->pos(), QPoint(15, 444));
    QCOMPARE(AccessibleText(DetailsButton(), QAccessible::Name), QStringLiteral("Show details"));
    QVERIFY(DetailsButton()->toolTip().contains(QStringLiteral("Ctrl+D")));
    QVERIFY(!DetailsButton()->icon().isNull());
}

// The page of the tests on the data, turned to by Ctrl+Tab as a person does: the effect sizes,
// Levene's, Welch's and Kruskal-Wallis' tests and Tukey's comparisons, each part that has no
// numbers saying why in one cell across them. The numbers are held against R's and SciPy's in
// the run unit's tests; here, that the window shows them as they are.
void TestDetails::detailsTestsPage_data() {
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QList<QStringList>>("effects");
    QTest::addColumn<QList<QStringList>>("tests");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QList<QStringList>>("comparisons");
    QTest::addColumn<QStringList>("spans"); // "table: row, column, columns" of each reason
    // The two further effect sizes follow from the same sums: (37.5 - 1) / (41.5 + 1) = 0.8588 and
    // (37.5 - 1) / 41.5 = 0.8795. Both groups have the distances 1, 1 and 0 from their medians, so
    // Levene's F is 0 with p = 1. With only two groups, Tukey's p is the same 0.003602 as that of
    // the analysis.
    QTest::newRow("house example")
        << Split("1 2 3 4 5 6") << Split("2 4 3 8 9 7") << "2"
        << QList<QStringList>{{"0.9036144578", "0.2944607879", "0.9493613904"},
                              {"0.8588235294", "", ""},
                              {"0.8795180723", "", ""}}
        << QList<QStringList>{{"F", "0", "1", "4", "1"},
                              {"F", "37.5", "1", "4", "0.003602"},
                              {"H", "3.857142857", "1", "", "0.04953"}}
        << QStringList{"2 \u2212 1"}
        << QList<QStringList>{{"5", "2.733042064", "7.266957936", "0.003602"}} << QStringList();
    // The groups hold 4, 1 and 3 pairs with the means 3, 7.25 and 4.8, which gives the differences
    // 4.25, 1.8 and -2.45. A single pair has no spread, so its interval and deviation, and Welch's
    // test as a whole, are replaced by a reason. The last column says where: in GroupTable1 from
    // column 3 over three columns, in TestTable1 over all five.
    QTest::newRow("a group of one")
        << Split("1 1 1 1 2 3 3 3") << Split("2.5 3.1 2.8 3.6 7.25 4.4 5.1 4.9") << "3"
        << QList<QStringList>{{"0.9460795985", "0.5738054302", "0.966788952"},
                              {"0.9146478026", "", ""},
                              {"0.9245114379", "", ""}}
        << QList<QStringList>{{"F", "0.832201087", "2", "5", "0.4876"},
                              {"group 2 holds one pair", "", "", "", ""},
                              {"H", "5.833333333", "2", "", "0.05411"}}
        << QStringList{"2 \u2212 1", "3 \u2212 1", "3 \u2212 2"}
        << QList<QStringList>{{"4.25", "2.68947877", "5.81052123", "0.0007157"},
                              {"1.8", "0.733961053", "2.866038947", "0.00631"},
                              {"-2.45", "-4.061699396", "-0.838300604", "0.009883"}}
        << QStringList{"GroupTable1: 1, 3, 3", "TestTable1: 1, 0, 5"};
}

void TestDetails::detailsTestsPage() {
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    QFETCH(QString, k);
    Go(x, y, k);
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    auto* tests = InDetails<QTableWidget>("TestTable1");
    // The tables of the second page exist once the window is built, but are not visible until the
    // page is turned. The test can therefore fetch them here and only has to wait for their
    // visibility.
    QVERIFY(!tests->isVisible());
    // Sent to whichever widget has the focus after opening, so the page must turn from there
    // without a click on the tabs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(tests->isVisible());
    QVERIFY(!VarianceTable()->isVisible());
    auto* effects = InDetails<QTableWidget>("EffectSizeTable1");
    auto* tukey = InDetails<QTableWidget>("TukeyTable1");
    QCOMPARE(Headers(effects, Qt::Vertical),
             QStringList({"\u03B7\u00B2", "\u03C9\u00B2", "\u03B5\u00B2"}));
    QCOMPARE(Headers(effects, Qt::Horizontal),
             QStringList({"Value", "95 % CI lower", "95 % CI upper"}));
    // QTEST compares with the column of that name in the current data row, which is why these
    // columns are not fetched above.
    QTEST(Cells(effects), "effects");
    QCOMPARE(Headers(tests, Qt::Vertical),
             QStringList({"Levene (median)", "Welch", "Kruskal\u2013Wallis"}));
    QCOMPARE(Headers(tests, Qt::Horizontal),
             QStringList({"Statistic", "Value", "df1", "df2", "p"}));
    QTEST(Cells(tests), "tests");
    QTEST(Headers(tukey, Qt::Vertical), "pairs");
    QCOMPARE(Headers(tukey, Qt::Horizontal),
             QStringList({"Difference", "95 % CI lower", "95 % CI upper", "p (adjusted)"}));
    QTEST(Cells(tukey), "comparisons");
    // A reason is read whole: one cell over the ones it stands for, none cut off.
    QStringList spans;
    // The order of the tables fixes the order of the entries in `spans`, so the expected list has
    // to follow it. The column index moves on by the span, 1 for a plain cell, so that the cells
    // covered by a wide one are not visited.
    for (QTableWidget* table : {GroupTable(), effects, tests, tukey}) {
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); c += table->columnSpan(r, c)) {
                if (table->columnSpan(r, c) > 1) {
                    spans << QStringLiteral("%1: %2, %3, %4")
                                 .arg(table->objectName())
                                 .arg(r)
                                 .arg(c)
                                 .arg(table->columnSpan(r, c));
                    // The visible rectangle must be at least as wide as the text measured in the
                    // table's font, or the end of the reason would be cut off. Reasons are longer
                    // than numbers, which is why only spanned cells are measured.
                    QTableWidgetItem* item = table->item(r, c);
                    QVERIFY(table->visualItemRect(item).width() >=
                            table->fontMetrics().horizontalAdvance(item->text()));
                }
            }
        }
    }
    QTEST(spans, "spans");
}

// From the keyboard alone: in, through the tables and buttons, and out.
void TestDetails::detailsKeyboard() {
    GoWithFirstRow();
    // Gives the keyboard walk a fixed starting point in the main window, whatever had the focus
    // after GO.
    GoButton()->setFocus();
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(Details()->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), VarianceTable());
    // The arrows walk the cells; a screen reader reads the current cell by its text.
    VarianceTable()->setCurrentCell(0, 0);
    // Right and then Down lead from row 0, column 0 to row 1, column 1. The 4 found there could
    // also be the sum of squares in the same row, which is 4 as well; only the description checked
    // afterwards tells the two cells apart.
    QTest::keyClick(VarianceTable(), Qt::Key_Right);
    QTest::keyClick(VarianceTable(), Qt::Key_Down);
    QCOMPARE(VarianceTable()->currentItem()->text(), QStringLiteral("4"));
    QCOMPARE(VarianceTable()->currentItem()->data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Within groups, Degrees of freedom"));
    QStringList visited;
    // One Tab leaves a table for the next control instead of going to the next cell. The six stops
    // are listed in full, so a control added to this page or moved in the focus order changes the
    // expected list.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"GroupTable1", "SavereportButton", "SavedataButton",
                                   "PrintButton", "CopyresultsButton", "CloseButton"}));
    // The tables' captions take the focus to them by their access keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), VarianceTable());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), GroupTable());
    // Pressed while a table has the focus, so the table must let Escape through to the window.
    QTest::keyClick(GroupTable(), Qt::Key_Escape);
    QTRY_VERIFY(!Details()->isVisible());
}

// The tests' page by its access key, its tables by theirs, Tab through them to the buttons; the
// 45 comparisons of ten groups scroll under the arrow keys; and back.
void TestDetails::detailsTestsKeyboard() {
    // Ten groups of five: x is j / 5 + 1 in whole numbers, so 1 to 10 with each value five times.
    // The remainders of j * 37 by 11, in the first group 0, 4, 8, 1 and 5, spread y within a
    // group, without which GO would fail for lack of a residual.
    QStringList x, y;
    for (int j = 0; j < 50; ++j) {
        x << QString::number(j / 5 + 1);
        y << QString::number((j * 37) % 11 + j / 5);
    }
    Go(x, y, QStringLiteral("10"));
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(Details()->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), VarianceTable());
    auto* tukey = InDetails<QTableWidget>("TukeyTable1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(tukey->isVisible());
    // Alt+E belongs to a caption on the page just turned to, so the wait for that page has to come
    // first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EffectSizeTable1"));
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"TestTable1", "TukeyTable1", "SavereportButton"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), tukey);
    // Ten groups have 10 * 9 / 2 = 45 pairs, more rows than the table is expected to show at once.
    // That makes the check on scrolling below meaningful.
    QCOMPARE(tukey->rowCount(), 45);
    tukey->setCurrentCell(0, 0);
    // Ctrl+End goes to the last cell. Its row header names the last pair, the tenth group less the
    // ninth.
    QTest::keyClick(tukey, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(tukey->verticalHeaderItem(tukey->currentRow())->text(), QStringLiteral("10 \u2212 9"));
    // The last row scrolled into the table's view, where it is read.
    QVERIFY(tukey->viewport()->rect().contains(tukey->visualItemRect(tukey->currentItem())));
    QTest::keyClick(tukey, Qt::Key_Y, Qt::AltModifier);
    QTRY_VERIFY(VarianceTable()->isVisible());
    QVERIFY(!tukey->isVisible());
    // Closed on the tests' page, the window opens again on it, the focus on its first table.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(tukey->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!Details()->isVisible());
    // Closing the details does not by itself guarantee that the main window is active, and the
    // shortcut below needs it to be.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(Details()->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EffectSizeTable1"));
}

void TestDetails::detailsAccessibleCells() {
    GoWithFirstRow();
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    // Asks Qt's accessibility layer as a screen reader would, and not the widget. The table
    // interface is checked for null as well, since it is followed to each cell.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(VarianceTable());
    QVERIFY(table != nullptr && table->tableInterface() != nullptr);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Analysis of variance"));
    // Row 0 and column 3, counted without the headers. The cell's name is its text and its
    // description the two headers, so a listener learns what the 37.5 stands for without leaving
    // the cell.
    QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 3);
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("37.5"));
    QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("Between groups, F"));
    QAccessibleInterface* groups = QAccessible::queryAccessibleInterface(GroupTable());
    QCOMPARE(groups->text(QAccessible::Name), QStringLiteral("Groups"));
    QCOMPARE(groups->tableInterface()->cellAt(1, 0)->text(QAccessible::Name),
             QStringLiteral("[3.50025, 6.0005)"));
}

// A screen reader names the pages, the tables and each cell, a reason by its row.
void TestDetails::detailsAccessibleTests() {
    // The samples with a group of one pair, because they are the ones that make a reason appear in
    // Welch's row.
    Go(Split("1 1 1 1 2 3 3 3"), Split("2.5 3.1 2.8 3.6 7.25 4.4 5.1 4.9"), QStringLiteral("3"));
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    QAccessibleInterface* tabs =
        QAccessible::queryAccessibleInterface(InDetails<QTabBar>("qt_tabwidget_tabbar"));
    QVERIFY(tabs != nullptr);
    QStringList pages;
    // The children of a tab bar include buttons for scrolling besides the tabs. Filtering by role
    // keeps those out of the list of pages.
    for (int i = 0; i < tabs->childCount(); ++i) {
        if (tabs->child(i)->role() == QAccessible::PageTab) {
            pages << tabs->child(i)->text(QAccessible::Name);
        }
    }
    QCOMPARE(pages, QStringList({"Analysis", "Tests and comparisons"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    for (const auto& [name, accessible] :
         {std::pair{"EffectSizeTable1", "Effect sizes"},
          std::pair{"TestTable1", "Tests: Levene, Welch, Kruskal\u2013Wallis"},
          std::pair{"TukeyTable1", "Tukey's comparisons of every pair of groups"}}) {
        auto* table = InDetails<QTableWidget>(name);
        QTRY_VERIFY(table->isVisible());
        QCOMPARE(AccessibleText(table, QAccessible::Name), QString::fromUtf8(accessible));
    }
    QAccessibleInterface* tests =
        QAccessible::queryAccessibleInterface(InDetails<QTableWidget>("TestTable1"));
    // The reason fills the row from column 0, so it is described by the row alone. "Welch,
    // Statistic" would be misleading, as the text stands for all five columns.
    QAccessibleInterface* welch = tests->tableInterface()->cellAt(1, 0);
    QCOMPARE(welch->text(QAccessible::Name), QStringLiteral("group 2 holds one pair"));
    QCOMPARE(welch->text(QAccessible::Description), QStringLiteral("Welch"));
    QAccessibleInterface* p = tests->tableInterface()->cellAt(2, 4);
    QCOMPARE(p->text(QAccessible::Name), QStringLiteral("0.05411"));
    QCOMPARE(p->text(QAccessible::Description), QStringLiteral("Kruskal\u2013Wallis, p"));
}

void TestDetails::copyFromDetails() {
    // The copy from the details window must be the same text as the one from the main window, so
    // it is held against the same constant.
    GoWithFirstRow();
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    const TSeenMenu menu = ChooseFromMenu(
        [] {
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  VarianceTable()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(VarianceTable(), &key);
        },
        QStringLiteral("Copy results"));
    QCOMPARE(menu.items, detailsMenuItems);
    QCOMPARE(QGuiApplication::clipboard()->text(), firstRowCopied);
}

// Opens the save dialog by `way`, puts the file's name into it and presses Enter.
void SaveThrough(const std::function<void()>& way, const QString& path) {
    // The way in blocks while the dialog is open, so the dialog has to be handled from a callback.
    // A failing check in there leaves the callback alone.
    WhileEachShown<QFileDialog>(way, [&path](QFileDialog& dialog) {
        // "fileNameEdit" is the name of the field in Qt's own file dialog. This helper therefore
        // depends on the tests running with that dialog, since a native one has no such child.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        // Pasted rather than typed: typing opens the dialog's completer, which takes the Enter.
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// What the print preview shows: its pages, and the first as a picture.
struct TSeenPreview {
    bool shown = false;
    int pages = 0;
    QImage page;
};

// The sheet in a picture of the print preview (the white rectangle on its grey ground), and how
// many pixels on it are text or lines (dark) and the plot's mean bars (its red).
struct TPreviewPage {
    QRect sheet;
    int inkPixels = 0;
    int meanPixels = 0;
};

// Works in two passes, because the marks can be counted only once the sheet is known. First the
// rectangle around all pure white pixels is collected, then the pixels inside it are sorted by
// colour.
TPreviewPage ReadPreviewPage(const QImage& picture) {
    TPreviewPage page;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Only exact white counts, so the grey ground around the sheet is left out. Starting
            // from an empty rectangle, |= simply takes over the first pixel. With no white at all
            // the rectangle stays empty, and the second pass finds nothing to count.
            if (picture.pixel(x, y) == qRgb(255, 255, 255)) {
                page.sheet |= QRect(x, y, 1, 1);
            }
        }
    }
    // The print colours are used and not the screen's, since the preview shows what goes on paper
    // whatever the window's palette is.
    const QColor mean = brenvale::PrintColours().mean;
    for (int y = page.sheet.top(); y <= page.sheet.bottom(); ++y) {
        for (int x = page.sheet.left(); x <= page.sheet.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // Dark and almost without colour: text and lines qualify, the coloured marks of the
            // plot do not.
            if (pixel.lightness() < 100 && pixel.saturation() < 60) {
                ++page.inkPixels;
            }
            // The hue may differ by a few degrees, as scaling the page mixes neighbouring pixels.
            // The high saturation demanded keeps out pale edges, and greys, which have no hue.
            if (std::abs(pixel.hue() - mean.hue()) < 10 && pixel.saturation() > 150) {
                ++page.meanPixels;
            }
        }
    }
    return page;
}

// Opens the print preview by `way` and reads it; then presses the print button above its page and
// prints to a PDF file of that name from the print dialog that asks for the printer.
TSeenPreview PrintThrough(const std::function<void()>& way, const QString& path) {
    TSeenPreview seen;
    WhileEachShown<QPrintPreviewDialog>(way, [&](QPrintPreviewDialog& preview) {
        seen.shown = true;
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        QVERIFY(pages != nullptr);
        // The number of pages and the picture are read only after the preview is on the screen,
        // when it has been laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        seen.pages = pages->pageCount();
        seen.page = pages->grab().toImage();
        // The print button has no name to look it up by. It is found through the toolbar action
        // whose text is "Print", and so depends on the dialog's English texts.
        QToolButton* print = nullptr;
        for (QToolBar* bar : preview.findChildren<QToolBar*>()) {
            for (QAction* action : bar->actions()) {
                if (action->text() == QLatin1String("Print")) {
                    print = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                }
            }
        }
        QVERIFY(print != nullptr);
        // Clicking the button opens a second modal dialog inside the first, so the watch for it is
        // nested and ends before the preview's callback does.
        WhileEachShown<QPrintDialog>([print] { QTest::mouseClick(print, Qt::LeftButton); },
                                     [&path](QPrintDialog& dialog) {
                                         auto* name = dialog.findChild<QLineEdit*>(
                                             QStringLiteral("filename"));
                                         QVERIFY(name != nullptr);
                                         // A file name in this field sends the output to a file
                                         // instead of a printer, so the test needs no printer.
                                         name->setText(path);
                                         dialog.accept();
                                     });
    });
    // When no preview came up, this is still the initial value with `shown` false, which the
    // caller checks first.
    return seen;
}

// The ways to an item of the results menu, of the details window's menu or to its button.
std::function<void()> Way(const QString& where, const QString& item) {
    // Returns the action without performing it, because SaveThrough and PrintThrough must start
    // watching for the dialog before it runs. The lambdas copy `item`, as they are called after
    // this function has returned.
    if (where == QLatin1String("results menu")) {
        return [item] { QVERIFY(ChooseFromMenu(RightClickResults, item).shown); };
    }
    if (where == QLatin1String("details menu")) {
        return [item] {
            QVERIFY(ChooseFromMenu(
                        [] {
                            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                                  GroupTable()->mapToGlobal(QPoint(5, 5)));
                            QApplication::sendEvent(GroupTable(), &key);
                        },
                        item)
                        .shown);
        };
    }
    if (where == QLatin1String("shortcut")) {
        return [item] {
            // Anything but "Print…" becomes Ctrl+S, so only "Print…" and "Save report…" are
            // meaningful together with the shortcut.
            QTest::keyClick(GoButton(), item == QStringLiteral("Print…") ? Qt::Key_P : Qt::Key_S,
                            Qt::ControlModifier);
        };
    }
    // The remaining case, the details window's buttons. Their object names are the captions
    // without the ellipsis and the spaces: "Save report…" becomes "Savereport" and then
    // "SavereportButton". An unknown `where` also ends up here and needs the details window built.
    return [item] {
        QString name = item;
        name.remove(QChar(0x2026)).remove(QLatin1Char(' '));
        QTest::mouseClick(InDetails<QPushButton>(qPrintable(name + QStringLiteral("Button"))),
                          Qt::LeftButton);
    };
}

QString Command(const QString& program, const QStringList& arguments) {
    // Waits up to 30 seconds and returns what the program wrote to its standard output. If it
    // cannot be started the result is empty, so a missing tool shows up as a text that lacks the
    // expected line.
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void TestDetails::saveAndPrint_data() {
    // `where` and `item` are passed on to Way, and the file's extension selects both the format to
    // be written and the check that reads it back.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::newRow("Save report… as PDF from the results menu") << "results menu"
                                                               << "Save report…"
                                                               << "report.pdf";
    QTest::newRow("Save report… as HTML from the details window's button") << "details button"
                                                                           << "Save report…"
                                                                           << "report.html";
    QTest::newRow("Save data… from the details window's menu") << "details menu"
                                                               << "Save data…"
                                                               << "data.csv";
    QTest::newRow("Print… from the details window's menu") << "details menu"
                                                           << "Print…"
                                                           << "printed.pdf";
    QTest::newRow("Print… from the results menu") << "results menu"
                                                  << "Print…"
                                                  << "printed.pdf";
    QTest::newRow("Ctrl+S in the main window") << "shortcut"
                                               << "Save report…"
                                               << "report.pdf";
    QTest::newRow("Ctrl+P in the main window") << "shortcut"
                                               << "Print…"
                                               << "printed.pdf";
    QTest::newRow("Print… from the details window's button") << "details button"
                                                             << "Print…"
                                                             << "printed.pdf";
}

// Each way writes the whole run: the PDFs read back by pdftotext, the HTML by an XML parser.
void TestDetails::saveAndPrint() {
    QFETCH(QString, where);
    QFETCH(QString, item);
    QFETCH(QString, file);
    GoWithFirstRow();
    // Only the ways that start in the details window open it. The others run with the window never
    // built, which shows that reports and printing do not depend on it.
    if (where.startsWith(QLatin1String("details"))) {
        QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowExposed(Details()));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    if (item == QStringLiteral("Print…")) {
        const TSeenPreview preview = PrintThrough(Way(where, item), path);
        QVERIFY(preview.shown);
        QCOMPARE(preview.pages, 1);
        // The page as it prints: an A4 sheet upright, with the text and the plot's mean bars.
        const TPreviewPage page = ReadPreviewPage(preview.page);
        QVERIFY2(
            std::abs(page.sheet.height() / double(page.sheet.width()) - 297.0 / 210) < 0.02,
            qPrintable(QStringLiteral("%1 x %2").arg(page.sheet.width()).arg(page.sheet.height())));
        // The proportions alone would also fit a tiny sheet or a stray white patch. The sheet must
        // fill more than half of the preview's height as well.
        QVERIFY(page.sheet.height() > preview.page.height() / 2);
        QVERIFY(page.inkPixels > 500);
        QVERIFY(page.meanPixels > 20);
    } else {
        SaveThrough(Way(where, item), path);
    }
    QTRY_VERIFY(QFile::exists(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray content = saved.readAll();
    if (file.endsWith(QLatin1String(".csv"))) {
        // The data file holds just the two samples under their headings, with CRLF line ends and
        // one after the last row. It has none of the results, so this case returns before the
        // search for them.
        QCOMPARE(content, QByteArray("Undependent factor,Dependent factor\r\n1,2\r\n2,4\r\n3,3\r\n"
                                     "4,8\r\n5,9\r\n6,7\r\n"));
        return;
    }
    // Results() supplies the four lines as the main window shows them, so the groups and the count
    // of pairs stand at the indices 4 and 5, which the HTML case replaces below.
    QStringList expected = Results();
    expected << QStringLiteral("Number of groups: 2") << QStringLiteral("n: 6")
             << QStringLiteral("Between groups 37.5 1 37.5 37.5 0.003602");
    QString text;
    if (file.endsWith(QLatin1String(".html"))) {
        // An XML reader is stricter than a browser: a tag left open or a bare ampersand ends the
        // reading with an error, which is checked after the loop. A space is added after each
        // piece of text, so the contents of neighbouring cells do not run together.
        QXmlStreamReader xml(content);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isCharacters()) {
                text += xml.text().toString() + QLatin1Char(' ');
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // In the HTML the label and the value come without a colon between them, unlike in the
        // PDF.
        expected[4] = QStringLiteral("Number of groups 2");
        expected[5] = QStringLiteral("n 6");
    } else {
        // The first bytes rule out another format under a .pdf name. After that pdfinfo must be
        // able to read the file, and pdftotext supplies the text to be searched.
        QVERIFY(content.startsWith("%PDF"));
        QVERIFY(Command(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("Pages:")));
        text = Command(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), path, QStringLiteral("-")});
    }
    // Runs of blanks and line breaks become single spaces, here and in the expected lines. The
    // wide gaps that -layout puts between the columns of a table then do not matter.
    text = text.simplified();
    for (const QString& line : expected) {
        QVERIFY2(text.contains(line.simplified()),
                 qPrintable(line + QStringLiteral(" in ") + text));
    }
}

void TestDetails::desktopFileDialogs_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("Open data…") << "Open data…";
    QTest::newRow("Save report…") << "Save report…";
    QTest::newRow("Save data…") << "Save data…";
}

// Every file dialog of the program is the desktop's own wherever the platform has one (the
// portal on GNOME and KDE): none asks for Qt's, which the tests alone choose for all dialogs.
void TestDetails::desktopFileDialogs() {
    QFETCH(QString, item);
    GoWithFirstRow();
    int shown = 0;
    bool qtOwn = false;
    WhileEachShown<QFileDialog>(
        [&item] {
            // "Open data…" is in the menu of a value field, while the two save items are in the
            // results menu, so they need different ways in.
            if (item == QStringLiteral("Open data…")) {
                QVERIFY(ChooseFromFieldMenu(Memo(1), item).shown);
            } else {
                Way(QStringLiteral("results menu"), item)();
            }
        },
        [&](QFileDialog& dialog) {
            ++shown;
            // Reads what the program asked for on this one dialog. It is then rejected, so the
            // test neither reads nor writes a file.
            qtOwn = dialog.testOption(QFileDialog::DontUseNativeDialog);
            dialog.reject();
        });
    // Without this count the check on the option would also pass when no dialog appeared, since
    // `qtOwn` starts as false.
    QCOMPARE(shown, 1);
    QVERIFY(!qtOwn);
}

void TestDetails::saveFailure_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("what");
    QTest::newRow("Save report…") << "Save report…"
                                  << "report";
    QTest::newRow("Save data…") << "Save data…"
                                << "data";
}

// A save into a folder that does not exist says so in a plain box and writes nothing.
void TestDetails::saveFailure() {
    QFETCH(QString, item);
    QFETCH(QString, what);
    GoWithFirstRow();
    QTemporaryDir dir;
    // The temporary folder exists but "missing" inside it does not. The same name serves both
    // items, as the save fails before the format matters.
    const QString path = dir.filePath(QStringLiteral("missing/results.pdf"));
    TSeenBox box;
    // The box appears after the dialog is accepted but before the menu action returns. It
    // therefore has to be captured within the way itself, inside the watch for the dialog.
    SaveThrough([&] { box = CaptureBox(Way(QStringLiteral("results menu"), item)); }, path);
    QVERIFY(box.shown);
    QCOMPARE(box.caption, brenvale::ApplicationTitle());
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.text, QStringLiteral("The %1 could not be saved to %2: No such file or directory")
                           .arg(what, path));
    // The folder must be left as it was: no partial or temporary file, and no "missing" folder
    // made to help the save along.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestDetails::saveIntoWhatIsNoFile_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("what");
    QTest::newRow("Save report…") << "Save report…"
                                  << "report";
    QTest::newRow("Save data…") << "Save data…"
                                << "data";
}

namespace {

// stat follows links, so for a link the answer is about what it points to. A path that does not
// exist gives false and not an error, so a file removed by the save fails the check.
bool Is(const QString& path, mode_t type) {
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 &&
           (status.st_mode & S_IFMT) == type;
}

// Saves by the item of the results menu to a name that exists: the dialog asks whether to replace
// it, a person answers yes, and the message boxes that follow are read and closed with OK.
QStringList SaveOver(const QString& item, const QString& path, bool& askedToReplace) {
    QStringList texts;
    // Reset here, so the answer is about this call alone even when the caller passes the same
    // variable twice.
    askedToReplace = false;
    SaveThrough(
        [&] {
            // One watch serves both kinds of box. The question about replacing is recognised by
            // its Yes button and is only noted; a box without one is a message, kept as "title:
            // text" and closed with OK.
            WhileEachShown<QMessageBox>(
                Way(QStringLiteral("results menu"), item), [&](QMessageBox& box) {
                    if (QAbstractButton* yes = box.button(QMessageBox::Yes)) {
                        askedToReplace = true;
                        QTest::mouseClick(yes, Qt::LeftButton);
                        return;
                    }
                    texts << box.windowTitle() + QStringLiteral(": ") + ReadBoxText(box);
                    QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
                });
        },
        path);
    return texts;
}

} // namespace

// A named pipe or a device chosen in the dialog is written into, never replaced by a file; what
// fails says why in a plain box. /dev/full is tried only once a pipe of the test's own, reached
// the same way through a link, was seen left a pipe.
void TestDetails::saveIntoWhatIsNoFile() {
    QFETCH(QString, item);
    QFETCH(QString, what);
    GoWithFirstRow();
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    const QString pipeLink = dir.filePath(QStringLiteral("pipe.pdf"));
    // The pipe is made without a reader. A plain open for writing would wait there until one came,
    // so the save has to notice the situation and report it instead of hanging.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(QFile::link(pipe, pipeLink));
    bool asked = false;
    const QString caption = brenvale::ApplicationTitle() + QStringLiteral(": ");
    QCOMPARE(SaveOver(item, pipeLink, asked),
             QStringList(caption + QStringLiteral("The %1 could not be saved to %2: it is a named "
                                                  "pipe that nothing reads from")
                                       .arg(what, pipeLink)));
    // The question shows that the dialog took the name for an existing file, and that the save
    // went on after a yes.
    QVERIFY(asked);
    // Both ends are checked: the pipe must still be a pipe and the link still a link. Writing a
    // temporary file and renaming it over the name, a usual way to save, would have broken one of
    // them.
    QVERIFY(Is(pipe, S_IFIFO));
    QVERIFY(QFileInfo(pipeLink).isSymLink());

    // Writing to /dev/full always fails with "no space left", so an error in the middle of a save
    // can be tested without filling a disk.
    const QString full = dir.filePath(QStringLiteral("full.pdf"));
    QVERIFY(Is(QStringLiteral("/dev/full"), S_IFCHR));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), full));
    QCOMPARE(SaveOver(item, full, asked),
             QStringList(caption + QStringLiteral("The %1 could not be saved to %2: No space left "
                                                  "on device")
                                       .arg(what, full)));
    // The device belongs to the whole system, so it is checked again after the save, as the pipe
    // was.
    QVERIFY(Is(QStringLiteral("/dev/full"), S_IFCHR));
    QVERIFY(QFileInfo(full).isSymLink());
}

void TestDetails::boxOverItsWindow_data() {
    // `way` selects what brings up the box and `window` the one it must stand over. In the last
    // row both windows are open, so taking the details window whenever it is visible would give
    // the wrong answer.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("window"); // "main" or "details"
    QTest::newRow("a refused GO") << "refused GO"
                                  << "main";
    QTest::newRow("a failed GO's error report") << "failed GO"
                                                << "main";
    QTest::newRow("a folder dropped on the window") << "dropped folder"
                                                    << "main";
    QTest::newRow("a failed save from the details window") << "details button"
                                                           << "details";
    QTest::newRow("a failed save from the results menu, the details open") << "results menu"
                                                                           << "main";
}

// Each message box stands over the window it answers, the one that is active: window managers
// place a box over the window it is transient for.
void TestDetails::boxOverItsWindow() {
    QFETCH(QString, way);
    QFETCH(QString, window);
    GoWithFirstRow();
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(Details()->isActiveWindow());
    if (window == QLatin1String("main")) {
        Form1->activateWindow();
        // The main window counts as active while the details window, a window of its own, is.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }
    QTemporaryDir dir;
    TSeenBox box;
    // "refused GO" and "failed GO" share this branch. The samples are entered directly and not by
    // GoThatDoesNotSucceed, because the box itself is needed here for its parent.
    if (way.endsWith(QLatin1String("GO"))) {
        Memo(1)->setPlainText(QStringLiteral("1\n2\n3\n4"));
        Memo(2)->setPlainText(way.startsWith(QLatin1String("refused"))
                                  ? QStringLiteral("5\n5\n7")
                                  : QStringLiteral("5\n5\n7\n7"));
        box = ClickGo();
    } else if (way == QLatin1String("dropped folder")) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dir.path())});
        // The drop is followed by delivering the posted events while the capture is still on, so a
        // box that opens only after the drop has been handled is caught too.
        box = CaptureBox([&] {
            DropOn(Frame(), data);
            QCoreApplication::sendPostedEvents();
        });
    } else {
        // The missing folder makes the save fail after the dialog has closed. The box must then go
        // to the window from which the save was started, not to the dialog.
        SaveThrough([&] { box = CaptureBox(Way(way, QStringLiteral("Save data…"))); },
                    dir.filePath(QStringLiteral("missing/data.csv")));
    }
    QVERIFY(box.shown);
    // The cast gives both branches a common type, as Form1 and the details window are of different
    // classes.
    QWidget* over = window == QLatin1String("main") ? static_cast<QWidget*>(Form1) : Details();
    // The widget's parent and the native transient parent are checked separately: the first is
    // Qt's ownership, the second is what the window manager goes by.
    QCOMPARE(box.parent, over);
    QCOMPARE(box.transientParent, over->windowHandle());
    QVERIFY(box.applicationModal);
}

void TestDetails::nothingBeforeSuccess() {
    // A failed GO comes first, since it must count for nothing: only a success makes results
    // available.
    GoThatDoesNotSucceed(false);
    QVERIFY(!DetailsButton()->isEnabled());
    QTest::mouseClick(DetailsButton(), Qt::LeftButton);
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    // Gives a window that should not open the chance to do so. Without it the next check could
    // pass only because the opening was still waiting in the queue.
    QCoreApplication::processEvents();
    QVERIFY(!Details()->isVisible());
    QVERIFY(!Details()->HasRun());
    const TSeenMenu menu = ChooseFromMenu(RightClickResults, QStringLiteral("Copy results"));
    QVERIFY(menu.shown);
    QCOMPARE(menu.items, menuItems);
    // The list runs parallel to menuItems. The two separators report themselves as enabled, and
    // the guide needs no run, so those are the three true entries.
    QCOMPARE(menu.enabled, QList<bool>({false, false, true, false, false, false, true, true}));
    QTest::keyClick(GoButton(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Neither choosing the disabled item nor pressing the shortcut may write to the clipboard, not
    // even an empty text.
    QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
}

void TestDetails::copyResults_data() {
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("copied");
    QTest::newRow("first row") << Split("1 2 3 4 5 6") << Split("2 4 3 8 9 7") << "2"
                               << firstRowCopied;
    // The tooltip says "p < 0.0001" for these samples. The copy gives the number itself, in plain
    // decimals without an exponent, so that it can be pasted into a sheet and calculated with.
    QTest::newRow("p below 0.0001 stays a number")
        << Split("1 2 3 4 5 6") << Split("1 2 1 10 11 10") << "2"
        << QStringLiteral("Factor influence\t0.989\n"
                          "Factor influence mistake\t0.003\n"
                          "Casual influence\t0.011\n"
                          "Relation of deviathes\t364.500\n"
                          "Factor degrees of freedom\t1\n"
                          "Residual degrees of freedom\t4\n"
                          "Probability by chance\t0.00004435");
}

void TestDetails::copyResults() {
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    QFETCH(QString, k);
    QFETCH(QString, copied);
    Go(x, y, k);
    const TSeenMenu menu = ChooseFromMenu(RightClickResults, QStringLiteral("Copy results"));
    QCOMPARE(menu.items, menuItems);
    QCOMPARE(menu.enabled, QList<bool>({true, true, true, true, true, true, true, true}));
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // The values are those the lines show.
    const QStringList rows = copied.split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), 7);
    // Only the first four rows have a line in the main window; the degrees of freedom and the
    // probability are in the copy alone. The tab between the cells is replaced by " : ", the
    // separator that the lines use.
    for (int line = 0; line < 4; ++line) {
        const QStringList cells = rows[line].split(QLatin1Char('\t'));
        QCOMPARE(Results()[line].simplified(), cells[0] + QStringLiteral(" : ") + cells[1]);
    }
}

void TestDetails::copyKeptAfterFailure_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused") << true;
    QTest::newRow("failed") << false;
}

// After an unsuccessful GO the item must stay available and copy the last success, in keeping with
// the tooltip and the details window, which also keep it.
void TestDetails::copyKeptAfterFailure() {
    QFETCH(bool, refused);
    GoWithFirstRow();
    GoThatDoesNotSucceed(refused);
    QVERIFY(ChooseFromMenu(RightClickResults, QStringLiteral("Copy results")).shown);
    QCOMPARE(QGuiApplication::clipboard()->text(), firstRowCopied);
}

void TestDetails::keyboard() {
    // GO from the keyboard alone leaves the focus on the button.
    TypeLines(Memo(1), Split("1 2 3 4 5 6"));
    // Tab has to move on to the next field here. In a plain text editor it would insert a tab
    // character, and the rest of the walk would fail.
    QTest::keyClick(Memo(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Memo(2));
    TypeLines(Memo(2), Split("2 4 3 8 9 7"));
    QTest::keyClick(Memo(2), Qt::Key_Tab);
    // Two Tabs, as the group count lies between the second field and the button. The count is not
    // typed in this test: the 1 and 4 degrees of freedom in the copied text come out only if the
    // field already stands at 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), GoButton());
    QVERIFY(!CaptureBox([] { QTest::keyClick(GoButton(), Qt::Key_Space); }).shown);

    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(Details()->isActiveWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!Details()->isVisible());
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Opening and closing the details must not lose the place in the main window, so that a person
    // at the keyboard can go on with GO.
    QCOMPARE(QApplication::focusWidget(), GoButton());

    QTest::keyClick(GoButton(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), firstRowCopied);
    // In a value field the shortcut copies the results too; Ctrl+C stays the field's own.
    QGuiApplication::clipboard()->setText(sentinel);
    QTest::keyClick(Memo(2), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), firstRowCopied);

    // The menu key on the button, as the desktop delivers it, opens the results' menu.
    QGuiApplication::clipboard()->setText(sentinel);
    const TSeenMenu menu = ChooseFromMenu(
        [] {
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  GoButton()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(GoButton(), &key);
        },
        QStringLiteral("Copy results"));
    QVERIFY(menu.shown);
    QCOMPARE(QGuiApplication::clipboard()->text(), firstRowCopied);
}

void TestDetails::menuKey_data() {
    QTest::addColumn<QString>("control");
    // `menu` names the menu expected at that control and also tells whether the details window has
    // to be opened first.
    QTest::addColumn<QString>("menu"); // "field", "results" or "details"
    QTest::newRow("Memo1") << "Memo1"
                           << "field";
    QTest::newRow("Memo2") << "Memo2"
                           << "field";
    QTest::newRow("GO !") << "Button1"
                          << "results";
    QTest::newRow("About...") << "Button2"
                              << "results";
    QTest::newRow("the details window's table") << "VarianceTable1"
                                                << "details";
    QTest::newRow("the details window's Close") << "CloseButton"
                                                << "details";
}

// Shift+F10 pressed where the focus is opens the menu the menu key opens there.
void TestDetails::menuKey() {
    QFETCH(QString, control);
    QFETCH(QString, menu);
    GoWithFirstRow();
    QWidget* focus = nullptr;
    if (menu == QLatin1String("details")) {
        QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
        QTRY_VERIFY(Details()->isActiveWindow());
        // Fetched only after the window is open, as its controls do not exist before.
        focus = InDetails<QWidget>(qPrintable(control));
    } else {
        focus = Control<QWidget>(qPrintable(control));
    }
    focus->setFocus();
    // The key acts where the focus is, so the test waits until the focus has really arrived.
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    QGuiApplication::clipboard()->setText(sentinel);
    const TSeenMenu seen =
        ChooseFromMenu([focus] { QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier); },
                       QStringLiteral("Copy results"));
    QVERIFY(seen.shown);
    if (menu == QLatin1String("field")) {
        // Only the last four items of a field's menu are compared, so the items before them are
        // left open. The results are not copied from this menu, hence the return before the
        // clipboard is checked.
        QCOMPARE(seen.items.mid(seen.items.size() - 4),
                 QStringList({QStringLiteral("Open data…"), QStringLiteral("Open recent"),
                              QString(), QStringLiteral("Guide")}));
        return;
    }
    QCOMPARE(seen.items, menu == QLatin1String("results") ? menuItems : detailsMenuItems);
    QCOMPARE(QGuiApplication::clipboard()->text(), firstRowCopied);
}

void TestDetails::accessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("Memo1") << "Memo1"
                           << "Undependent factor";
    QTest::newRow("Memo2") << "Memo2"
                           << "Dependent factor";
    QTest::newRow("SpinEdit1") << "SpinEdit1"
                               << "Number of groups";
    QTest::newRow("Button1") << "Button1"
                             << "GO !";
    QTest::newRow("Button2") << "Button2"
                             << "About...";
    QTest::newRow("Bevel1") << "Bevel1"
                            << "Results";
    QTest::newRow("Label4") << "Label4"
                            << "Factor influence";
    QTest::newRow("Label5") << "Label5"
                            << "Factor influence mistake";
    QTest::newRow("Label6") << "Label6"
                            << "Casual influence";
    QTest::newRow("Label7") << "Label7"
                            << "Relation of deviathes";
}

void TestDetails::accessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QWidget* widget = Control<QWidget>(control.toLatin1().constData());
    // Checked before a run and again after one. The lines change their text with each result, so a
    // name taken from the text would turn into "Factor influence : 0.904"; the value belongs in
    // the description.
    QCOMPARE(AccessibleText(widget, QAccessible::Name), name);
    // The name stays when the line shows a result.
    GoWithFirstRow();
    QCOMPARE(AccessibleText(widget, QAccessible::Name), name);
}

void TestDetails::accessibleResults() {
    // Before the first run there is no value, and the description must be empty instead of showing
    // a placeholder.
    for (const char* line : {"Label4", "Label7"}) {
        QCOMPARE(AccessibleText(Control<QLabel>(line), QAccessible::Description), QString());
    }
    GoWithFirstRow();
    QCOMPARE(AccessibleText(Control<QLabel>("Label4"), QAccessible::Description),
             QStringLiteral("0.904"));
    // The probability is added to the tooltip later than the ratio. Without the wait, the two
    // texts compared next could be read before and after that addition.
    QTRY_VERIFY(RatioLine()->toolTip().contains(QStringLiteral(", p ")));
    QCOMPARE(AccessibleText(RatioLine(), QAccessible::Description), RatioLine()->toolTip());
    // The focus inside the group count field is read with the field's name.
    Spin()->setFocus();
    // A spin box passes its focus to the edit field inside it or keeps it, depending on how it is
    // built. Both are accepted.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus == Spin() || focus->parentWidget() == Spin());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focus);
    // Goes up from the focused part to the nearest one that has a name, where a screen reader
    // would look for it. If nothing on the way up has a name the pointer ends as null, which is
    // checked before it is used.
    while (face != nullptr && face->text(QAccessible::Name).isEmpty()) {
        face = face->parent();
    }
    QVERIFY(face != nullptr);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Number of groups"));
}

// Supplies the program's main function for this test class. The class is declared in a .cpp file
// with Q_OBJECT, so the moc output has to be included after it, or its slots would not be found.
BRENVALE_TEST_MAIN(TestDetails)

#include "test_details.moc"
