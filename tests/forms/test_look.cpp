// How the windows look where the desktop is not the designed one: the pictures on a screen of
// 200 %, drawn at its pixels from their vector sources, and the details window in a dark theme.
// Run at QT_SCALE_FACTOR=2.
#include "window_test.h"

#include <cmath>
#include <DetailsWindow.h>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QToolButton>

namespace {

TDetailsWindow* Details() {
    return Control<TDetailsWindow>("DetailsWindow1");
}

// A run whose lines single precision changed, so that the precision warning shows too.
void GoWithWarning() {
    Memo(1)->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    Memo(2)->setPlainText(
        QStringLiteral("2000001.1\n2000001.3\n2000001.2\n2000001.9\n2000002.1\n2000001.8"));
    const TSeenBox box = ClickGo();
    QVERIFY2(!box.shown, qPrintable(box.text));
}

// The source drawn straight at `pixels`, as a renderer of vector pictures draws it.
QImage Drawn(const QString& source, const QSize& pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(source).render(&painter);
    return image;
}

// Whether every opaque pixel of picture lies in shot at one place: the picture as the screen
// shows it, over whatever background.
bool Shows(const QImage& shot, const QImage& picture) {
    const QImage screen = shot.convertToFormat(QImage::Format_ARGB32);
    const QImage wanted = picture.convertToFormat(QImage::Format_ARGB32);
    for (int top = 0; top + wanted.height() <= screen.height(); ++top) {
        for (int left = 0; left + wanted.width() <= screen.width(); ++left) {
            bool all = true;
            for (int y = 0; y < wanted.height() && all; ++y) {
                for (int x = 0; x < wanted.width() && all; ++x) {
                    const QRgb pixel = wanted.pixel(x, y);
                    all = qAlpha(pixel) < 255 || screen.pixel(left + x, top + y) == pixel;
                }
            }
            if (all) {
                return true;
            }
        }
    }
    return false;
}

// WCAG's relative luminance and the contrast of two colours, 1 to 21.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The highest contrast of any pixel of a widget's picture with its background (the pixel at its
// top left corner): that of the text on it.
double TextContrast(QWidget* widget) {
    const QImage shot = widget->grab().toImage();
    const QColor ground = shot.pixelColor(0, 0);
    double best = 1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            best = std::max(best, Contrast(shot.pixelColor(x, y), ground));
        }
    }
    return best;
}

// A dark theme as a desktop gives one: light text on dark grounds.
QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

} // namespace

class TestLook : public TWindowTest {
    Q_OBJECT

private slots:
    void sharpPictures_data();
    void sharpPictures();
    void detailsInADarkTheme();
};

void TestLook::sharpPictures_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("source");
    QTest::newRow("the details button") << "ToolButton1"
                                        << ":/images/details.svg";
    QTest::newRow("the precision warning") << "PrecisionWarning"
                                           << ":/images/warning.svg";
}

// Each picture is drawn at the screen's pixels from its vector source, not enlarged from one of
// its size in points; the button shows that drawing.
void TestLook::sharpPictures() {
    QFETCH(QString, button);
    QFETCH(QString, source);
    GoWithWarning();
    auto* shown = Control<QToolButton>(qPrintable(button));
    QVERIFY(shown->isVisible() && shown->isEnabled());
    QCOMPARE(shown->devicePixelRatioF(), 2.0);
    const QPixmap picture = shown->icon().pixmap(shown->iconSize(), shown->devicePixelRatioF());
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.size(), shown->iconSize() * 2);
    QImage drawn = Drawn(source, picture.size());
    drawn.setDevicePixelRatio(2);
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    QVERIFY(Shows(shown->grab().toImage(), drawn));
}

// When the desktop's theme turns dark, the details window turns dark too, its plot included, with
// its words and the note of a GO that did not succeed readable on it (WCAG's contrast of 4.5 for
// text).
void TestLook::detailsInADarkTheme() {
    const QPalette light = QApplication::palette();
    GoWithWarning();
    Memo(2)->setPlainText(QStringLiteral("5\n5\n5\n7\n7\n7"));
    QVERIFY(ClickGo().shown);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(GoButton(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(Details()));
    // The desktop turns dark while the window is open.
    QApplication::setPalette(DarkPalette());
    QTRY_COMPARE(Details()->palette().color(QPalette::Window),
                 DarkPalette().color(QPalette::Window));
    auto* status = Control<QLabel>(Details(), "Status1");
    auto* warning = Control<QLabel>(Details(), "Warning1");
    auto* table = Control<QTableWidget>(Details(), "VarianceTable1");
    const bool statusVisible = status->isVisible();
    const bool warningVisible = warning->isVisible();
    const double statusContrast = TextContrast(status);
    const double warningContrast = TextContrast(warning);
    const QColor ground = Details()->grab().toImage().pixelColor(2, 2);
    const QColor cells = table->viewport()->grab().toImage().pixelColor(2, 2);
    QWidget* plot = Control<QWidget>(Details(), "Plot1");
    const QColor plotGround = plot->grab().toImage().pixelColor(2, 2);
    const double plotContrast = TextContrast(plot);
    QApplication::setPalette(light);
    QVERIFY(statusVisible && warningVisible);
    QVERIFY2(statusContrast >= 4.5, qPrintable(QString::number(statusContrast)));
    QVERIFY2(warningContrast >= 4.5, qPrintable(QString::number(warningContrast)));
    QVERIFY(ground.lightness() < 80);
    QVERIFY(cells.lightness() < 80);
    // The plot too: a dark ground, its words and marks light on it.
    QVERIFY(plotGround.lightness() < 80);
    QVERIFY2(plotContrast >= 4.5, qPrintable(QString::number(plotContrast)));
}

BRENVALE_TEST_MAIN(TestLook)
#include "test_look.moc"
