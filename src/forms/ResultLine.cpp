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

// The size a label of one line without margins, frame or indent gives itself, its size hint,
// from one layout of the text: QLabel's own hint lays the text out three times.
QSize OneLineSize(const QLabel& label) {
    // As the label measures: its alignment, without the centring, which only moves the text.
    const int flags = static_cast<int>(label.alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    return label.fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), flags, label.text()).size();
}

} // namespace

void ShowResultLine(QLabel& label, const QString& text, const QRect& area, const QFont& designed) {
    if (label.text() == text && label.property(FittedArea).toRect() == area) {
        return;
    }
    label.setProperty(FittedArea, area);
    const int designedPixels = designed.pixelSize();
    // Most lines fit in the designed font, and take the size they measure in it.
    label.setFont(designed);
    label.setWordWrap(false);
    label.setContentsMargins(0, 0, 0, 0);
    label.setMinimumSize(0, 0);
    label.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    label.setText(text);
    const QSize oneLine = OneLineSize(label);
    if (oneLine.width() <= area.width()) {
        label.resize(oneLine);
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
