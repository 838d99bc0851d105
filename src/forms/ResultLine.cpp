#include "ResultLine.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

// The area the label was last fitted into: with the same text, the same outcome.
const char* const FittedArea = "brenvaleFittedArea";

} // namespace

void ShowResultLine(QLabel& label, const QString& text, const QRect& area, const QFont& designed) {
    if (label.text() == text && label.property(FittedArea).toRect() == area) {
        return;
    }
    label.setProperty(FittedArea, area);
    const int designedPixels = designed.pixelSize();
    // Most lines fit in the designed font. Measured as the label measures itself, the label's
    // size then comes from that one layout of the text.
    label.setFont(designed);
    label.setWordWrap(false);
    label.setContentsMargins(0, 0, 0, 0);
    label.setMinimumSize(0, 0);
    label.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    label.setText(text);
    if (label.sizeHint().width() <= area.width()) {
        label.adjustSize();
        return;
    }
    int pixels = designedPixels;
    bool wrap = true;
    for (int size = designedPixels - 1; size >= SmallestResultPixels; --size) {
        if (QFontMetrics(WithPixelSize(designed, size)).horizontalAdvance(text) <= area.width()) {
            pixels = size;
            wrap = false;
            break;
        }
    }
    if (wrap) {
        // Wrapped lines take the room down to the next line: the largest size whose lines fit.
        pixels = SmallestResultPixels;
        for (int size = designedPixels; size > SmallestResultPixels; --size) {
            const QRect needed = QFontMetrics(WithPixelSize(designed, size))
                                     .boundingRect(QRect(0, 0, area.width(), area.height() * 4),
                                                   Qt::TextWordWrap, text);
            if (needed.width() <= area.width() && needed.height() <= area.height()) {
                pixels = size;
                break;
            }
        }
    }
    label.setFont(WithPixelSize(designed, pixels));
    label.setWordWrap(wrap);
    // A smaller line on its own keeps the baseline of the designed one, level with the others.
    const int lower =
        QFontMetrics(designed).ascent() - QFontMetrics(WithPixelSize(designed, pixels)).ascent();
    label.setContentsMargins(0, wrap ? 0 : lower, 0, 0);
    if (wrap) {
        label.setFixedWidth(area.width());
        label.setFixedHeight(label.heightForWidth(area.width()));
    } else {
        label.adjustSize();
    }
}
