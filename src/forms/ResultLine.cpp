#include "ResultLine.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// The label's own style sheet wins over the window's, which sets the designed font.
void SetPixelSize(QLabel& label, int pixels, int designed) {
    label.setStyleSheet(pixels == designed ? QString()
                                           : QStringLiteral("font-size: %1px;").arg(pixels));
}

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

} // namespace

void ShowResultLine(QLabel& label, const QString& text, const QRect& area) {
    label.setStyleSheet(QString());
    label.ensurePolished();
    const QFont designed = label.font();
    const int designedPixels = designed.pixelSize();
    label.setText(text);
    int pixels = designedPixels;
    bool wrap = true;
    for (int size = designedPixels; size >= SmallestResultPixels; --size) {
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
    SetPixelSize(label, pixels, designedPixels);
    label.setWordWrap(wrap);
    // A smaller line on its own keeps the baseline of the designed one, level with the others.
    const int lower =
        QFontMetrics(designed).ascent() - QFontMetrics(WithPixelSize(designed, pixels)).ascent();
    label.setContentsMargins(0, wrap ? 0 : lower, 0, 0);
    if (wrap) {
        label.setFixedWidth(area.width());
        label.setFixedHeight(label.heightForWidth(area.width()));
    } else {
        label.setMinimumSize(0, 0);
        label.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        label.adjustSize();
    }
}
