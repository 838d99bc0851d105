// The About window, driven through the real widgets next to the real main window.

#include "window_test.h"

#include <about.h>
#include <QDesktopServices>
#include <QFile>
#include <QFontInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <QWindow>

namespace {

// Receives what the link labels hand to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // One entry for each hand-over, in order and with repeats kept, so links() can count the
    // clicks.
    QList<QUrl> urls;

public slots:
    // QDesktopServices finds this slot by the name given to setUrlHandler(), so it must stay a
    // slot that takes one QUrl, and a rename must reach those strings too.
    void record(const QUrl& url) { urls.append(url); }
};

QPushButton* aboutButton() {
    return Control<QPushButton>("Button2");
}
QPushButton* okButton() {
    return Control<QPushButton>(AboutBox, "Button1");
}

// The low byte comes first: 9b 00 gives 155. The casts to quint8 matter where char is signed:
// there 0x9b would be negative and its sign would fill the high byte. The caller must make sure
// that at + 1 is still inside the bytes.
quint16 le16(const QByteArray& bytes, qsizetype at) {
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}
// Two little-endian halves, low half first: a8 0c 00 00 gives 0x0ca8, which is 3240, the image
// size expected of MAINICON.
quint32 le32(const QByteArray& bytes, qsizetype at) {
    return le16(bytes, at) | le16(bytes, at + 2) << 16;
}

// Ends the whole program when the resource cannot be opened. QVERIFY is no choice here, since on
// failure it returns without a value.
QByteArray resource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// failedHandOver() compares this list from before and after a click, so a window that appears or
// goes in between makes the two differ.
QList<QWidget*> visibleWindows() {
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.append(w);
    return shown;
}

} // namespace

// Most cases go through openAbout() and then look at both windows, since showing About and
// disabling Form1 belong together. Qt Test runs the slots in the order they are declared, and a
// slot ending in _data supplies the rows for the test it is named after.
class TestAbout : public TWindowTest {
    Q_OBJECT

protected:
    void Arrange() override;

private slots:
    void controls_data();
    void controls();
    void window();
    void fonts();
    void gifBytes();
    void gifDecoded();
    void icons_data();
    void icons();

    void aboutShowsAndDisables();
    void mainWindowTakesNoInput();
    void leaving_data();
    void leaving();
    void keepsMovedPosition();
    void links_data();
    void links();
    void failedHandOver_data();
    void failedHandOver();
    void inertControls();

private:
    bool openAbout();
};

// Every test starts in the main state: About hidden, Form1 enabled and active.
void TestAbout::Arrange() {
    // links() and the Escape row of leaving() end with About open and Form1 disabled, so the state
    // must have been put back before the next case gets here.
    QVERIFY(!AboutBox->isVisible());
    QVERIFY(Form1->isEnabled());
    QCOMPARE(QApplication::activeWindow(), Form1);
}

// "About..." clicked; true once the About window is shown and active.
bool TestAbout::openAbout() {
    QTest::mouseClick(aboutButton(), Qt::LeftButton);
    // Being exposed and being active are reported separately, so each has its own wait, and the
    // second is skipped if the first times out. The result is returned rather than checked here so
    // that the caller's QVERIFY ends the test itself.
    return QTest::qWaitForWindowExposed(AboutBox) &&
           QTest::qWaitFor([] { return QApplication::activeWindow() == AboutBox; });
}

void TestAbout::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QRect>("geometry"); // width and height 0: the control sizes itself
    QTest::addColumn<QString>("text");

    // The typed parameters let a row write its rectangle and an empty text as braces. The name
    // serves twice, as the row's tag and as the object name that controls() looks up; Qt Test
    // stores the const char* values as QString, which matches the columns.
    auto row = [](const char* name, const char* kind, const char* on, QRect geometry,
                  const QString& text) {
        QTest::newRow(name) << name << kind << on << geometry << text;
    };
    row("Bevel1", "QFrame", "TAboutBox", {0, 147, 233, 39}, {});
    row("Panel1", "QFrame", "TAboutBox", {0, 0, 281, 142}, {});
    row("ProductName", "QLabel", "Panel1", {96, 16, 172, 33},
        "Brenvale - monofactorial dispersion calculation ");
    // Zero width and height: the position is compared with the row, the size with the label's own
    // size hint. Label1 below mixes the two, with a fixed width of 191 and a height that follows
    // from its text.
    row("Version", "QLabel", "Panel1", {160, 56, 0, 0}, "V. 0.5");
    row("ProgramIcon", "QLabel", "Panel1", {8, 8, 65, 65}, {});
    row("Label1", "QLabel", "Panel1", {66, 77, 191, 0}, "Copyright © the Brenvale authors");
    row("Label2", "QLabel", "Panel1", {87, 117, 0, 0}, "mailto:author@example.org");
    row("Label4", "QLabel", "Panel1", {96, 96, 0, 0}, "https://example.org/brenvale");
    row("Label3", "QLabel", "TAboutBox", {6, 150, 221, 33},
        "Программу можно свободно использовать и копировать.");
    row("Button1", "QPushButton", "TAboutBox", {236, 147, 45, 40}, "OK");
}

void TestAbout::controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, on);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    // The search goes through nested children as well, so finding the control does not prove where
    // it sits; the parent's name is compared separately.
    auto* control = AboutBox->findChild<QWidget*>(name);
    QVERIFY(control);
    // The exact class name is compared, so a subclass of the expected widget fails too.
    QCOMPARE(control->metaObject()->className(), kind);
    QCOMPARE(control->parentWidget()->objectName(), on);
    // Positions are relative to the parent: Label2 at (87, 117) is measured from the corner of
    // Panel1, Label3 at (6, 150) from that of the window.
    QCOMPARE(control->pos(), geometry.topLeft());
    if (geometry.width())
        QCOMPARE(control->width(), geometry.width());
    if (geometry.height())
        QCOMPARE(control->height(), geometry.height());
    // Bevel1 and Panel1 are plain QFrames and match neither this cast nor the one for buttons, so
    // the empty text in their rows is not compared. For ProgramIcon it is: that label must hold no
    // text.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), text);
        // A self-sizing label takes the size of its text; one that wraps keeps its width.
        if (!geometry.height() && label->wordWrap())
            QCOMPARE(label->height(), label->heightForWidth(label->width()));
        else if (!geometry.height())
            QCOMPARE(label->size(), label->sizeHint());
    }
    if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), text);
    // Only "OK" takes the keyboard focus.
    QCOMPARE(control->focusPolicy() != Qt::NoFocus, name == "Button1");
}

void TestAbout::window() {
    QCOMPARE(AboutBox->windowTitle(), "About BRENVALE");
    const Qt::WindowFlags flags = AboutBox->windowFlags();
    QCOMPARE(AboutBox->windowType(), Qt::Dialog); // a window that desktops keep off the task bar
    // This hint switches off the default title bar set, so the title has to be asked for
    // explicitly and the buttons tested below stay away unless they are named.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button :
         {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
          Qt::WindowCloseButtonHint, Qt::WindowContextHelpButtonHint})
        QVERIFY(!flags.testFlag(button));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(AboutBox->minimumSize(), QSize(283, 188));
    QCOMPARE(AboutBox->maximumSize(), QSize(283, 188));
    QCOMPARE(AboutBox->pos(), QPoint(254, 181));

    auto* ok = okButton();
    QVERIFY(!ok->isDefault());

    auto* panel = Control<QFrame>(AboutBox, "Panel1");
    QCOMPARE(panel->frameShape(), QFrame::Box); // etched: lowered outside, raised inside
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    auto* bevel = Control<QFrame>(AboutBox, "Bevel1");
    QCOMPARE(bevel->frameShape(), QFrame::Panel);
    QCOMPARE(bevel->frameShadow(), QFrame::Sunken);

    // The notice lies inside the strip that Bevel1 frames and wraps within it.
    auto* notice = Control<QLabel>(AboutBox, "Label3");
    // Both have the window as parent, so their rectangles can be compared directly: the notice
    // covers x 6 to 226 and y 150 to 182, the bevel x 0 to 232 and y 147 to 185.
    QVERIFY(bevel->geometry().contains(notice->geometry()));
    QVERIFY(notice->wordWrap());
    // The wrapped text must fit the label's 33 pixels in the font really in use, or its last line
    // would be cut off.
    QVERIFY(notice->heightForWidth(notice->width()) <= notice->height());

    // The pictures are decoded when the window is first shown; then it shows its own icon.
    QVERIFY(Control<QLabel>(AboutBox, "ProgramIcon")->pixmap().isNull());
    // The empty pixmap can be seen only before the first showing, so nothing may open this About
    // window ahead of the check above.
    QVERIFY(openAbout());
    QVERIFY(AboutBox->windowIcon().availableSizes().contains(QSize(32, 32)));
    // QImage equality takes the format into account, so both sides are brought to the same one
    // before their pixels are compared.
    const auto image = [](const QIcon& icon) {
        return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QCOMPARE(image(AboutBox->windowIcon()), image(QIcon(":/images/about.ico")));
    // A widget without an icon of its own reports an inherited one, so a difference from Form1's
    // icon shows that About has set its own.
    QVERIFY(image(AboutBox->windowIcon()) != image(Form1->windowIcon()));
}

void TestAbout::fonts() {
    const QFont window = AboutBox->font();
    // family() returns the name that was asked for, even if the system substitutes another face.
    // That is why the notice's glyphs are checked one by one below.
    QCOMPARE(window.family(), "MS Sans Serif");
    QCOMPARE(window.pointSize(), 8);

    for (const char* name : {"Label2", "Label4"}) {
        auto* link = Control<QLabel>(AboutBox, name);
        QVERIFY2(link->font().underline(), name);
        QCOMPARE(link->font().pointSize(), 8);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }
    auto* mail = Control<QLabel>(AboutBox, "Label2");
    // Without this, the label would not paint the background colour checked next.
    QVERIFY(mail->autoFillBackground());
    QCOMPARE(mail->palette().color(QPalette::Window), QColor(180, 180, 180));

    // The Russian notice must render in the face actually chosen for the window's font.
    auto* notice = Control<QLabel>(AboutBox, "Label3");
    QCOMPARE(notice->font(), window);
    const QFontMetrics metrics(notice->font());
    for (QChar c : notice->text())
        QVERIFY2(
            metrics.inFont(c),
            qPrintable(QString("missing %1 in %2").arg(c).arg(QFontInfo(notice->font()).family())));
}

// Walks the file block by block from the header to the trailer. The offset moves from 781 after
// the colour table to 789 after the control extension and 800 at the first data block.
void TestAbout::gifBytes() {
    const QByteArray gif = resource(":/images/ProgramIcon.gif");
    QCOMPARE(gif.left(6), "GIF89a");
    QCOMPARE(le16(gif, 6), 155);
    QCOMPARE(le16(gif, 8), 155);
    const auto screen = quint8(gif[10]);
    QVERIFY(screen & 0x80);     // global colour table present
    QCOMPARE(screen & 0x07, 7); // of 2^(7+1) = 256 entries
    // The table starts at 13, after 6 bytes of signature and 7 of screen descriptor. The explicit
    // length is needed because a literal of NUL bytes would otherwise be read as an empty string.
    QCOMPARE(gif.mid(13, 3), QByteArray("\x00\x00\x00", 3));
    QCOMPARE(gif.mid(16, 3), "\xff\xff\xff");

    qsizetype at = 13 + 256 * 3;
    QCOMPARE(gif.mid(at, 3), "\x21\xf9\x04"); // graphic control extension
    QVERIFY(quint8(gif[at + 3]) & 0x01);      // with a transparent entry
    QCOMPARE(quint8(gif[at + 6]), 1);         // which is entry 1
    at += 8;
    QCOMPARE(quint8(gif[at]), 0x2c); // image descriptor
    QCOMPARE(le16(gif, at + 5), 155);
    QCOMPARE(le16(gif, at + 7), 155);
    QCOMPARE(quint8(gif[at + 9]) & 0xc0, 0); // no local table, not interlaced
    at += 11;                                // past the LZW minimum code size
    // Each data block is a length byte followed by that many bytes, so a length of 255 moves on by
    // 256; a length of zero ends the image.
    while (quint8(gif[at]) != 0)
        at += 1 + quint8(gif[at]);
    // One frame: the trailer follows the first image directly.
    QCOMPARE(gif.mid(at + 1), "\x3b");
}

void TestAbout::gifDecoded() {
    QImageReader reader(":/images/ProgramIcon.gif");
    QCOMPARE(reader.format(), "gif");
    QCOMPARE(reader.imageCount(), 1);
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(155, 155));
    QVERIFY(image.hasAlphaChannel());
    int ink = 0;
    int clear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A coloured or half-transparent pixel is counted in neither sum, so a single one
            // makes the total fall short of 155 * 155 = 24025.
            const QRgb p = image.pixel(x, y);
            if (p == qRgba(0, 0, 0, 255))
                ++ink;
            else if (qAlpha(p) == 0)
                ++clear;
        }
    QCOMPARE(ink + clear, 155 * 155); // black drawing, everything else see-through
    QVERIFY(ink > 0);
    QVERIFY(clear > ink);

    // On the window the whole drawing is stretched into 65 x 65 with the panel showing through:
    // the x axis (rows 138..142 of 155) lands on rows 57..60, dark from x 10 to 55.
    QVERIFY(openAbout());
    auto* picture = Control<QLabel>(AboutBox, "ProgramIcon");
    const QImage shown = picture->grab().toImage();
    // The grab is measured in device pixels, so this also requires a scale of 1, on which the
    // coordinates below depend.
    QCOMPARE(shown.size(), QSize(65, 65));
    QCOMPARE(shown.pixelColor(64, 0), AboutBox->palette().color(QPalette::Window));
    // Shrinking by 65/155 puts rows 138 to 142 at about 57.9 to 60 and blends the line with its
    // surroundings. Taking the darkest of four rows lets the axis land a row higher or lower,
    // while a gap in any column still fails.
    for (int x = 10; x <= 55; ++x) {
        int darkest = 255;
        for (int y = 57; y <= 60; ++y)
            darkest = std::min(darkest, qGray(shown.pixel(x, y)));
        QVERIFY2(darkest < 128, qPrintable(QString("x axis missing at %1").arg(x)));
    }
}

void TestAbout::icons_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("imageBytes");

    // 40-byte header, colour table, pixels (rows of 4-byte multiples), 128-byte AND mask.
    QTest::newRow("MAINICON") << ":/images/MAINICON.ico" << 24 << 0 << 40 + 32 * 96 + 128;
    // Sixteen colours of 4 bytes make 64, and 32 pixels of 4 bits make rows of 16 bytes, so the
    // image takes 40 + 64 + 512 + 128 = 744 bytes.
    QTest::newRow("about") << ":/images/about.ico" << 4 << 16 << 40 + 64 + 32 * 16 + 128;
}

void TestAbout::icons() {
    QFETCH(QString, path);
    QFETCH(int, bits);
    QFETCH(int, colours);
    QFETCH(int, imageBytes);

    const QByteArray ico = resource(path);
    QCOMPARE(le16(ico, 2), 1); // an icon file
    QCOMPARE(le16(ico, 4), 1); // with one image
    QCOMPARE(quint8(ico[6]), 32);
    QCOMPARE(quint8(ico[7]), 32);
    QCOMPARE(quint8(ico[8]), colours);
    QCOMPARE(le16(ico, 12), bits);
    QCOMPARE(le32(ico, 14), quint32(imageBytes));
    // The directory takes 6 + 16 = 22 bytes, so the files must be 3262 and 766 bytes long, with
    // nothing after the one image.
    QCOMPARE(ico.size(), 22 + imageBytes);
    QCOMPARE(le32(ico, 22), 40u);
    // The depth is stored twice, in the directory and in the image's own header, and the two must
    // agree.
    QCOMPARE(le16(ico, 22 + 14), bits);

    // A file that cannot be decoded gives a null image, which the size check catches.
    const QImage image(path);
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.hasAlphaChannel());
}

void TestAbout::aboutShowsAndDisables() {
    QVERIFY(openAbout());
    QVERIFY(!Form1->isEnabled());
    QVERIFY(Form1->isVisible());
    QVERIFY(AboutBox->isEnabled());
    QCOMPARE(AboutBox->pos(), QPoint(254, 181));
    QCOMPARE(AboutBox->size(), QSize(283, 188));
    // In front of the main window, without a task bar entry of its own.
    QCOMPARE(AboutBox->windowHandle()->transientParent(), Form1->windowHandle());
    // Form1 is held back by being disabled, not by modality, so both states are checked.
    QVERIFY(!AboutBox->isModal());
    QTRY_COMPARE(QApplication::focusWidget(), okButton());
}

void TestAbout::mainWindowTakesNoInput() {
    // The fields are filled while Form1 still takes input, so that GO would have data to work on
    // if its click got through.
    TypeLines(Memo(1), {"1", "2", "3", "4"});
    TypeLines(Memo(2), {"2", "4", "5", "9"});
    const QStringList before = Results();

    QVERIFY(openAbout());
    QVERIFY(!ClickGo().shown);
    QTest::keyClicks(Memo(1), "5");
    QCOMPARE(Results(), before);
    QCOMPARE(Memo(1)->toPlainText(), "1\n2\n3\n4");
    QVERIFY(AboutBox->isVisible());

    // The same click with the main window given back does run the analysis.
    QTest::mouseClick(okButton(), Qt::LeftButton);
    QVERIFY(!ClickGo().shown);
    // Shows that the unchanged results above came from the disabled window and not from values GO
    // could not use.
    QVERIFY(Results() != before);
    Memo(1)->clear();
    Memo(2)->clear();
}

void TestAbout::leaving_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("hides");

    QTest::newRow("OK clicked") << "click" << true;
    QTest::newRow("Enter on OK") << "enter" << true;
    QTest::newRow("Return on OK") << "return" << true;
    QTest::newRow("Space on OK") << "space" << true;
    QTest::newRow("close request") << "close" << true;
    QTest::newRow("Escape") << "escape" << false;
}

void TestAbout::leaving() {
    QFETCH(QString, how);
    QFETCH(bool, hides);
    // "click" and "close" have no key here; they are handled before the lookup.
    const QHash<QString, Qt::Key> keys{{"enter", Qt::Key_Enter},
                                       {"return", Qt::Key_Return},
                                       {"space", Qt::Key_Space},
                                       {"escape", Qt::Key_Escape}};

    // Records the order: the About window hides, then Form1 is enabled, then activated.
    struct Order : QObject {
        QStringList seen;
        // Returning false passes each event on, so watching does not change what the windows do.
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == AboutBox && event->type() == QEvent::Hide)
                seen << "hidden";
            // EnabledChange is sent in both directions; the isEnabled() test keeps only the return
            // to enabled.
            if (watched == Form1 && event->type() == QEvent::EnabledChange && Form1->isEnabled())
                seen << "enabled";
            if (watched == Form1 && event->type() == QEvent::WindowActivate)
                seen << "active";
            return false;
        }
    } order;

    QVERIFY(openAbout());
    QTRY_COMPARE(QApplication::focusWidget(), okButton());
    // Installed after About has opened, so the events of opening are not recorded. The filter goes
    // out of use when order is destroyed at the end of the case.
    AboutBox->installEventFilter(&order);
    Form1->installEventFilter(&order);
    if (how == "click")
        QTest::mouseClick(okButton(), Qt::LeftButton);
    else if (how == "close")
        QVERIFY(!AboutBox->close()); // refused as a close, carried out as "OK"
    else
        QTest::keyClick(QApplication::focusWidget(), keys.value(how));

    if (!hides) {
        // Gives a hide that was merely queued the chance to happen before About is found still
        // visible.
        QCoreApplication::processEvents();
        QVERIFY(AboutBox->isVisible());
        QVERIFY(!Form1->isEnabled());
        QCOMPARE(QApplication::activeWindow(), AboutBox);
        return;
    }
    // Hiding and enabling must be done by the time the click, key or close() returns, so they are
    // checked without waiting; activation and focus may follow later.
    QVERIFY(!AboutBox->isVisible());
    QVERIFY(Form1->isEnabled());
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    QTRY_COMPARE(QApplication::focusWidget(), aboutButton());
    // The whole list is compared, so a missing, repeated or swapped step fails.
    QCOMPARE(order.seen, QStringList({"hidden", "enabled", "active"}));
}

void TestAbout::keepsMovedPosition() {
    QVERIFY(openAbout());
    QCOMPARE(AboutBox->pos(), QPoint(254, 181));
    AboutBox->move(300, 240);
    QTest::mouseClick(okButton(), Qt::LeftButton);
    // openAbout() clicks a button on Form1, so the main window must be back before the second
    // opening.
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    QVERIFY(openAbout());
    QCOMPARE(AboutBox->pos(), QPoint(300, 240));
    QTest::mouseClick(okButton(), Qt::LeftButton);
    // Other cases expect (254, 181), so the moved window is put back.
    AboutBox->move(254, 181);
}

void TestAbout::links_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("scheme");

    QTest::newRow("mail") << "Label2"
                          << "mailto";
    QTest::newRow("web") << "Label4"
                         << "https";
}

void TestAbout::links() {
    QFETCH(QString, label);
    QFETCH(QString, scheme);

    UrlRecorder recorder;
    // The handler applies to the whole process. While it is set, the address goes to the recorder
    // instead of a real mail program or browser.
    QDesktopServices::setUrlHandler(scheme, &recorder, "record");
    // Runs even when a failed check returns early. It is declared after the recorder and so runs
    // before the recorder is destroyed, which leaves no handler pointing at a dead object.
    const auto unset = qScopeGuard([&] { QDesktopServices::unsetUrlHandler(scheme); });
    QVERIFY(openAbout());
    auto* link = Control<QLabel>(AboutBox, qPrintable(label));
    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(link, Qt::LeftButton);

    QCOMPARE(recorder.urls.size(), 2); // each click hands the address over again
    for (const QUrl& url : recorder.urls)
        QCOMPARE(url.toString(), link->text());
    QVERIFY(AboutBox->isVisible());
    QVERIFY(!Form1->isEnabled());
}

void TestAbout::failedHandOver_data() {
    links_data();
}

void TestAbout::failedHandOver() {
    QFETCH(QString, label);
    QFETCH(QString, scheme);

    // A handler whose slot does not exist makes the hand-over fail.
    UrlRecorder recorder;
    // Registration merely stores the name; the missing slot is noticed when an address is handed
    // over.
    QDesktopServices::setUrlHandler(scheme, &recorder, "absent");
    const auto unset = qScopeGuard([&] { QDesktopServices::unsetUrlHandler(scheme); });
    QVERIFY(openAbout());
    const QList<QWidget*> before = visibleWindows();
    // The warning shows that the hand-over was attempted and failed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method .*absent"));
    // An ignored message that never arrives fails the case, so a click that does nothing cannot
    // pass.
    QTest::mouseClick(Control<QLabel>(AboutBox, qPrintable(label)), Qt::LeftButton);
    // Lets a message box opened with a delay appear before the windows are compared.
    QCoreApplication::processEvents();

    QCOMPARE(visibleWindows(), before);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(QApplication::activeWindow(), AboutBox);
    QVERIFY(!Form1->isEnabled());
}

void TestAbout::inertControls() {
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("mailto", &recorder, "record");
    QDesktopServices::setUrlHandler("https", &recorder, "record");
    // One guard clears both schemes, whichever check ends the case.
    const auto unset = qScopeGuard([] {
        QDesktopServices::unsetUrlHandler("mailto");
        QDesktopServices::unsetUrlHandler("https");
    });
    QVERIFY(openAbout());
    for (const char* name : {"ProgramIcon", "ProductName", "Version", "Label1", "Label3"})
        QTest::mouseClick(Control(AboutBox, name), Qt::LeftButton);

    QVERIFY(recorder.urls.isEmpty());
    QVERIFY(AboutBox->isVisible());
    QVERIFY(!Form1->isEnabled());
    // Clicking the labels must not take the focus from "OK", in line with the focus policy checked
    // in controls().
    QCOMPARE(QApplication::focusWidget(), okButton());
}

BRENVALE_TEST_MAIN(TestAbout)
#include "test_about.moc"
