#include "ResultLine.h"

#include <array>
#include <cmath>
#include <list>
#include <map>
#include <optional>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <string_view>
#include <utility>

namespace {

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

// The label's alignment as it measures itself, without the centring, which only moves the text.
int MeasureFlags(const QLabel& label) {
    return static_cast<int>(label.alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
}

// The size a label of one line without margins, frame or indent gives itself, its size hint,
// from one layout of the text: QLabel's own hint lays the text out three times.
QSize OneLineSize(const QLabel& label) {
    return label.fontMetrics()
        .boundingRect(QRect(0, 0, 2000, 2000), MeasureFlags(label), label.text())
        .size();
}

// The sizes of result lines in one font and alignment without a layout of each: a line is its
// prefix, laid out once, and a number of the characters below, whose width is the sum of their
// advances and of the kerning of each pair, each laid out once. That holds where the font shapes
// these characters pair by pair, with no ligature or context; a prefix is trusted only once
// whole lines of it with sample numbers measure as the sums say.
class TLineSizes {
public:
    TLineSizes(const QFont& font, int flags) : font_(font), flags_(flags), metrics_(font) {
        singles_.fill(Unknown);
        pairs_.fill(Unknown);
    }

    // The size of the line prefix + number as the label measures it, or nullopt where the
    // number holds another character or the prefix is not trusted.
    std::optional<QSize> Size(QStringView prefix, QStringView number) {
        auto known = prefixes_.find(prefix.toString());
        if (known == prefixes_.end()) {
            known = prefixes_.emplace(prefix.toString(), Trust(prefix)).first;
        }
        const std::optional<TPrefix>& trusted = known->second;
        if (!trusted) {
            return std::nullopt;
        }
        const std::optional<qreal> width = Width(trusted->width, number);
        if (!width) {
            return std::nullopt;
        }
        return QSize(static_cast<int>(std::ceil(*width)), trusted->height);
    }

private:
    // The characters of FormatIndex's numbers, the blank that pads them and ends every prefix.
    static constexpr std::string_view Alphabet = "0123456789.-+E ";
    static constexpr std::size_t Letters = Alphabet.size();
    static constexpr qreal Unknown = -1e30;

    struct TPrefix {
        qreal width = 0;
        int height = 0;
    };

    static std::optional<std::size_t> Index(QChar c) {
        const std::size_t at =
            c.unicode() < 128 ? Alphabet.find(static_cast<char>(c.unicode())) : Alphabet.npos;
        return at != Alphabet.npos ? std::optional(at) : std::nullopt;
    }

    qreal Advance(QStringView text) const { return metrics_.horizontalAdvance(text.toString()); }

    qreal Single(std::size_t a) {
        if (singles_[a] == Unknown) {
            singles_[a] = Advance(QString(QLatin1Char(Alphabet[a])));
        }
        return singles_[a];
    }

    // What a pair's layout adds to the advances of its two characters.
    qreal Kerning(std::size_t a, std::size_t b) {
        qreal& kerning = pairs_[a * Letters + b];
        if (kerning == Unknown) {
            const char pair[] = {Alphabet[a], Alphabet[b]};
            kerning = Advance(QString::fromLatin1(pair, 2)) - Single(a) - Single(b);
        }
        return kerning;
    }

    // The prefix, whose last character is a blank, then the number.
    std::optional<qreal> Width(qreal prefixWidth, QStringView number) {
        qreal width = prefixWidth;
        std::size_t previous = Alphabet.find(' ');
        for (const QChar c : number) {
            const std::optional<std::size_t> at = Index(c);
            if (!at) {
                return std::nullopt;
            }
            width += Single(*at) + Kerning(previous, *at);
            previous = *at;
        }
        return width;
    }

    std::optional<TPrefix> Trust(QStringView prefix) {
        if (prefix.isEmpty() || prefix.back() != QLatin1Char(' ')) {
            return std::nullopt;
        }
        const TPrefix measured{Advance(prefix), 0};
        std::optional<int> height;
        for (const char* sample : {" 0.904", "-12.345", "37.500", "1.1E+0038", "-0.000"}) {
            const QString number = QString::fromLatin1(sample);
            const QString line = prefix.toString() + number;
            const QRect whole =
                QFontMetrics(font_).boundingRect(QRect(0, 0, 2000, 2000), flags_, line);
            const std::optional<qreal> width = Width(measured.width, number);
            if (!width || static_cast<int>(std::ceil(*width)) != whole.width() ||
                Advance(line) != *width || (height && *height != whole.height())) {
                return std::nullopt;
            }
            height = whole.height();
        }
        return TPrefix{measured.width, *height};
    }

    QFont font_;
    int flags_;
    QFontMetricsF metrics_;
    std::array<qreal, Letters> singles_{};
    std::array<qreal, Letters * Letters> pairs_{};
    std::map<QString, std::optional<TPrefix>> prefixes_;
};

// The sizes of the lines of a label's font and alignment, kept for every later GO.
TLineSizes& LineSizesOf(const QLabel& label) {
    struct TKept {
        QFont font;
        int flags;
        TLineSizes sizes;
    };
    static std::list<TKept> kept;
    const int flags = MeasureFlags(label);
    for (TKept& k : kept) {
        if (k.flags == flags && k.font == label.font()) {
            return k.sizes;
        }
    }
    return kept.emplace_back(TKept{label.font(), flags, TLineSizes(label.font(), flags)}).sizes;
}

} // namespace

void ShowResultLine(QLabel& label, QRect& fitted, const QString& text, qsizetype prefixLength,
                    const QRect& area, const QFont& designed) {
    if (fitted == area && label.text() == text) {
        return;
    }
    fitted = area;
    const int designedPixels = designed.pixelSize();
    // Most lines fit in the designed font, and take the size they measure in it. A label that
    // shows its line so already keeps its settings: each setting asks for its own updates.
    const bool asDesigned = !label.wordWrap() && label.font() == designed &&
                            label.contentsMargins().isNull() && label.minimumSize().isNull() &&
                            label.maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!asDesigned) {
        label.setFont(designed);
        label.setWordWrap(false);
        label.setContentsMargins(0, 0, 0, 0);
        label.setMinimumSize(0, 0);
        label.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    label.setText(text);
    const QStringView whole(text);
    const std::optional<QSize> summed =
        LineSizesOf(label).Size(whole.first(prefixLength), whole.sliced(prefixLength));
    const QSize oneLine = summed ? *summed : OneLineSize(label);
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
