// What the main window adds around the four indices: the ratio's tooltip, the details popup,
// "Copy results" and the accessible names, driven through the real window.
#include "window_test.h"

#include <cstring>
#include <DetailsPopup.h>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QImage>
#include <QMenu>
#include <QWindow>
#include <shell.h>

namespace {

TDetailsPopup* Popup() {
    return Control<TDetailsPopup>("DetailsPopup");
}
QFrame* Frame() {
    return Control<QFrame>("Bevel1");
}
QLabel* RatioLine() {
    return Control<QLabel>("Label7");
}

// One GO that must succeed.
void Go(const QStringList& x, const QStringList& y, const QString& k) {
    Memo(1)->setPlainText(x.join(QLatin1Char('\n')));
    Memo(2)->setPlainText(y.join(QLatin1Char('\n')));
    TypeGroupCount(k);
    const TSeenBox box = ClickGo();
    QVERIFY2(!box.shown, qPrintable(box.text));
}

void GoWithFirstRow() {
    Go(Split("1 2 3 4 5 6"), Split("2 4 3 8 9 7"), QStringLiteral("2"));
}

// A GO that is refused (unequal counts) or that fails (y constant within the groups).
void GoThatDoesNotSucceed(bool refused) {
    Memo(1)->setPlainText(QStringLiteral("1\n2\n3\n4"));
    Memo(2)->setPlainText(refused ? QStringLiteral("5\n5\n7") : QStringLiteral("5\n5\n7\n7"));
    TypeGroupCount(QStringLiteral("2"));
    const TSeenBox box = ClickGo();
    QVERIFY(box.shown);
    QCOMPARE(box.text, refused ? QStringLiteral("Number of independent values differ from Number "
                                                "of dependent values")
                               : QStringLiteral("Floating point division by zero."));
}

// Everything the popup holds, as comparable text.
QStringList PopupData() {
    const TDetailsPopup* popup = Popup();
    QStringList data;
    for (std::size_t j = 0; j < popup->X().size(); ++j) {
        data << QStringLiteral("%1 %2").arg(popup->X()[j]).arg(popup->Y()[j]);
    }
    for (int g = 0; g < popup->Details().groupCount; ++g) {
        data << popup->TableRow(g).join(QLatin1Char('|'));
    }
    const brenvale::TDispersionResult& r = popup->Details().result;
    data << QString::number(r.RelationOfDeviations, 'g', 9);
    return data;
}

QString AccessibleText(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face == nullptr ? QStringLiteral("<none>") : face->text(text);
}

void HoverAway() {
    QTest::mouseMove(Memo(1)->viewport(), QPoint(10, 10));
    QTRY_VERIFY(Memo(1)->viewport()->underMouse());
}

// Enters the results frame where no result line lies over it.
void HoverFrame() {
    HoverAway();
    QTest::mouseMove(Frame(), QPoint(Frame()->width() - 12, Frame()->height() - 10));
    QTRY_VERIFY(Frame()->underMouse());
}

// Through the window, as the desktop delivers it: the press makes the context menu event.
void RightClickResults() {
    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {},
                      Control<QLabel>("Label4")->mapTo(Form1, QPoint(3, 10)));
}

const QString sentinel = QStringLiteral("left by someone else");

const QString firstRowCopied = QStringLiteral("Factor influence\t0.904\n"
                                              "Factor influence mistake\t0.024\n"
                                              "Casual influence\t0.096\n"
                                              "Relation of deviathes\t37.500\n"
                                              "Factor degrees of freedom\t1\n"
                                              "Residual degrees of freedom\t4\n"
                                              "Probability by chance\t0.003602");

} // namespace

class TestDetails : public TWindowTest {
    Q_OBJECT

protected:
    void Arrange() override { QGuiApplication::clipboard()->setText(sentinel); }

private slots:
    void toolTip_data();
    void toolTip();
    void toolTipAfterFailure_data();
    void toolTipAfterFailure();
    void popupData();
    void popupKeptAfterFailure_data();
    void popupKeptAfterFailure();
    void popupDrawing();
    void popupOnHoverAndClick();
    void nothingBeforeSuccess();
    void copyResults_data();
    void copyResults();
    void copyKeptAfterFailure_data();
    void copyKeptAfterFailure();
    void keyboard();
    void accessibleNames_data();
    void accessibleNames();
    void accessibleResults();
};

// The probabilities are the upper tails of F computed apart: for 1 and 4 degrees of freedom
// 1 - sqrt(1 - x) (1 + x / 2) with x = 4 / (4 + F), for 2 and d degrees (1 + 2 F / d)^(-d / 2).
void TestDetails::toolTip_data() {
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
    QTest::newRow("F(2, 6) = 52.231, p = 0.000160")
        << Split("1.5 2 2.5 4 4.5 5 6.5 7 8") << Split("10 12 11 15 14 17 20 22 21") << "3"
        << "F(2, 6) = 52.231, p = 0.0002";
    QTest::newRow("F(1, 4) = 364.5, p = 0.0000443")
        << Split("1 2 3 4 5 6") << Split("1 2 1 10 11 10") << "2"
        << "F(1, 4) = 364.500, p < 0.0001";
    QTest::newRow("F(1, 2) = 0, p = 1") << Split("1 2 3 4") << Split("1 3 3 1") << "2"
                                        << "F(1, 2) = 0.000, p = 1.0000";
}

void TestDetails::toolTip() {
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    QFETCH(QString, k);
    QFETCH(QString, shown);
    QVERIFY(RatioLine()->toolTip().isEmpty());
    Go(x, y, k);
    const QStringList lines = RatioLine()->toolTip().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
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

void TestDetails::toolTipAfterFailure() {
    QFETCH(bool, refused);
    GoThatDoesNotSucceed(refused);
    QVERIFY(RatioLine()->toolTip().isEmpty());
    GoWithFirstRow();
    const QString kept = RatioLine()->toolTip();
    QVERIFY(kept.startsWith(QStringLiteral("F(1, 4) = 37.500, p = 0.0036\n")));
    GoThatDoesNotSucceed(refused);
    QCOMPARE(RatioLine()->toolTip(), kept);
}

void TestDetails::popupData() {
    QVERIFY(!Popup()->HasRun());
    GoWithFirstRow();
    QVERIFY(Popup()->HasRun());
    QCOMPARE(Popup()->X(), std::vector<float>({1, 2, 3, 4, 5, 6}));
    QCOMPARE(Popup()->Y(), std::vector<float>({2, 4, 3, 8, 9, 7}));
    const brenvale::TDispersionDetails& details = Popup()->Details();
    QCOMPARE(details.groupCount, 2);
    // Width 2.5, widened by 1.0001 and stored as a single: 2.50025.
    QCOMPARE(Popup()->TableRow(0), QStringList({"1", "[1, 3.50025)", "3", "3"}));
    QCOMPARE(Popup()->TableRow(1), QStringList({"2", "[3.50025, 6.0005)", "3", "8"}));
    QCOMPARE(details.factorDegrees, 1);
    QCOMPARE(details.residualDegrees, 4);
    QCOMPARE(details.result.RelationOfDeviations, 37.5f);
}

void TestDetails::popupKeptAfterFailure_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused") << true;
    QTest::newRow("failed") << false;
}

void TestDetails::popupKeptAfterFailure() {
    QFETCH(bool, refused);
    Go(Split("1.5 2 2.5 4 4.5 5 6.5 7 8"), Split("10 12 11 15 14 17 20 22 21"),
       QStringLiteral("3"));
    const QStringList kept = PopupData();
    QCOMPARE(kept.size(), 9 + 3 + 1);
    GoThatDoesNotSucceed(refused);
    QCOMPARE(PopupData(), kept);
    // And it is what a hover shows.
    HoverFrame();
    QTRY_VERIFY(Popup()->isVisible());
    QCOMPARE(PopupData(), kept);
}

void TestDetails::popupDrawing() {
    GoWithFirstRow();
    TDetailsPopup* popup = Popup();
    // The layout is made when the popup is shown; this is the size it then takes.
    popup->resize(popup->sizeHint());
    QImage image(popup->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    Popup()->render(&image);
    const QRect plot = popup->PlotArea();
    QVERIFY(QRect(QPoint(0, 0), popup->size()).contains(plot));
    const auto at = [&](QPointF p) { return image.pixel(int(p.x()), int(p.y())); };

    // Every pair is a point inside the plot.
    for (std::size_t j = 0; j < popup->X().size(); ++j) {
        const QPointF point = popup->PointAt(popup->X()[j], popup->Y()[j]);
        QVERIFY(plot.contains(point.toPoint()));
        QCOMPARE(at(point), TDetailsPopup::PointColour);
    }
    // The three bounds, above the highest point.
    const auto& group = popup->Details().group;
    for (const brenvale::Wide bound : {group[0].lower, group[1].lower, group[1].upper}) {
        const int column = qRound(popup->PointAt(static_cast<double>(bound), 0).x());
        QCOMPARE(image.pixel(column, plot.top() + 2), TDetailsPopup::BoundColour);
    }
    // Each mean at the middle of its interval, where no point lies.
    for (int g = 0; g < 2; ++g) {
        const double middle = static_cast<double>(group[g].lower + group[g].upper) / 2;
        QCOMPARE(at(popup->PointAt(middle, group[g].mean)), TDetailsPopup::MeanColour);
        // A mean line stays within its interval.
        const double outside = static_cast<double>(g == 0 ? group[0].lower : group[1].upper);
        QVERIFY(at(popup->PointAt(outside + (g == 0 ? -0.05 : 0.05), group[g].mean)) !=
                TDetailsPopup::MeanColour);
    }
    QCOMPARE(image.pixel(plot.right() - 2, plot.top() + 2), TDetailsPopup::BackgroundColour);
    // The table under the plot has text in it.
    int inked = 0;
    for (int row = plot.bottom() + 20; row < image.height() - 1; ++row) {
        for (int column = 1; column < image.width() - 1; ++column) {
            inked += qGray(image.pixel(column, row)) < 100 ? 1 : 0;
        }
    }
    QVERIFY2(inked > 100, qPrintable(QString::number(inked)));
}

void TestDetails::popupOnHoverAndClick() {
    GoWithFirstRow();
    QVERIFY(!Popup()->isVisible());
    HoverFrame();
    QTRY_VERIFY(Popup()->isVisible());
    // Beside the window: it covers none of it.
    QVERIFY(!Popup()->frameGeometry().intersects(Form1->frameGeometry()));
    // From the frame onto a result line inside it: still shown.
    QTest::mouseMove(Control<QLabel>("Label5"), QPoint(5, 5));
    QTRY_VERIFY(Control<QLabel>("Label5")->underMouse());
    QCoreApplication::processEvents();
    QVERIFY(Popup()->isVisible());
    HoverAway();
    QTRY_VERIFY(!Popup()->isVisible());

    // A click of a result line shows it again after a key has hidden it.
    QTest::mouseMove(RatioLine(), QPoint(5, 5));
    QTRY_VERIFY(Popup()->isVisible());
    QTest::keyClick(Form1, Qt::Key_Shift);
    QVERIFY(!Popup()->isVisible());
    QTest::mouseClick(RatioLine(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(Popup()->isVisible());
}

void TestDetails::nothingBeforeSuccess() {
    GoThatDoesNotSucceed(false);
    HoverFrame();
    QTest::mouseClick(RatioLine(), Qt::LeftButton, {}, QPoint(2, 5));
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(!Popup()->isVisible());
    QVERIFY(!Popup()->HasRun());
    const TSeenMenu menu = ChooseFromMenu(RightClickResults, QStringLiteral("Copy results"));
    QVERIFY(menu.shown);
    QCOMPARE(menu.items, QStringList({"Show details", "Copy results"}));
    QCOMPARE(menu.enabled, QList<bool>({false, false}));
    QTest::keyClick(GoButton(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
}

void TestDetails::copyResults_data() {
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("copied");
    QTest::newRow("first row") << Split("1 2 3 4 5 6") << Split("2 4 3 8 9 7") << "2"
                               << firstRowCopied;
    QTest::newRow("p below 0.0001 stays a number")
        << Split("1 2 3 4 5 6") << Split("1 2 1 10 11 10") << "2"
        << QStringLiteral("Factor influence\t0.989\n"
                          "Factor influence mistake\t0.003\n"
                          "Casual influence\t0.011\n"
                          "Relation of deviathes\t364.500\n"
                          "Factor degrees of freedom\t1\n"
                          "Residual degrees of freedom\t4\n"
                          "Probability by chance\t4.435e-05");
}

void TestDetails::copyResults() {
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    QFETCH(QString, k);
    QFETCH(QString, copied);
    Go(x, y, k);
    const TSeenMenu menu = ChooseFromMenu(RightClickResults, QStringLiteral("Copy results"));
    QCOMPARE(menu.items, QStringList({"Show details", "Copy results"}));
    QCOMPARE(menu.enabled, QList<bool>({true, true}));
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // The values are those the lines show.
    const QStringList rows = copied.split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), 7);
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
    QTest::keyClick(Memo(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Memo(2));
    TypeLines(Memo(2), Split("2 4 3 8 9 7"));
    QTest::keyClick(Memo(2), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), GoButton());
    QVERIFY(!CaptureBox([] { QTest::keyClick(GoButton(), Qt::Key_Space); }).shown);

    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(Popup()->isVisible());
    QTest::keyClick(GoButton(), Qt::Key_Escape);
    QVERIFY(!Popup()->isVisible());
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
    QCOMPARE(AccessibleText(widget, QAccessible::Name), name);
    // The name stays when the line shows a result.
    GoWithFirstRow();
    QCOMPARE(AccessibleText(widget, QAccessible::Name), name);
}

void TestDetails::accessibleResults() {
    for (const char* line : {"Label4", "Label7"}) {
        QCOMPARE(AccessibleText(Control<QLabel>(line), QAccessible::Description), QString());
    }
    GoWithFirstRow();
    QCOMPARE(AccessibleText(Control<QLabel>("Label4"), QAccessible::Description),
             QStringLiteral("0.904"));
    QCOMPARE(AccessibleText(RatioLine(), QAccessible::Description), RatioLine()->toolTip());
    // The focus inside the group count field is read with the field's name.
    Spin()->setFocus();
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus == Spin() || focus->parentWidget() == Spin());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focus);
    while (face != nullptr && face->text(QAccessible::Name).isEmpty()) {
        face = face->parent();
    }
    QVERIFY(face != nullptr);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Number of groups"));
}

BRENVALE_TEST_MAIN(TestDetails)

#include "test_details.moc"
