/*
 * Paints one run as a small plot with a table under it, in a tooltip window that takes no input of
 * its own. SetRun keeps the run and derives the y range; PlotArea and PointAt turn values into
 * pixels from it, and both sizeHint and paintEvent build on them, so a change to the layout in one
 * must be matched in the other. ShowBeside sizes, places and shows the popup and starts an
 * application-wide event filter, which decides when to hide; hideEvent ends that filter.
 */
#include "DetailsPopup.h"

#include <algorithm>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int Margin = 8;
constexpr int PlotWidth = 260;
constexpr int PlotHeight = 150;
// Keeps the outermost points and the mean lines off the plot's edges.
constexpr int Inset = 6;
constexpr int ColumnGap = 14;
constexpr int Gap = 8;

// Six significant digits with a decimal point whatever the locale: 1234567 gives 1.23457e+06.
QString Number(double value) {
    return QString::number(value, 'g', 6);
}

const QStringList header = {QStringLiteral("Group"), QStringLiteral("Interval"),
                            QStringLiteral("n"), QStringLiteral("Mean")};

} // namespace

TDetailsPopup::TDetailsPopup(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("DetailsPopup"));
    setAccessibleName(QStringLiteral("Details of the last run"));
    // Taking activation from the area's window would send it WindowDeactivate, on which
    // eventFilter hides the popup.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

// The run must not be null, since its y values are read at once. A visible popup is resized too,
// because label widths and the number of rows depend on the run.
void TDetailsPopup::SetRun(std::shared_ptr<const brenvale::TRun> run) {
    run_ = std::move(run);
    const auto [low, high] = std::minmax_element(run_->y.begin(), run_->y.end());
    yLow_ = low == run_->y.end() ? 0 : *low;
    yHigh_ = high == run_->y.end() ? 0 : *high;
    // PointAt divides by the difference of the two. With y values all 5 the range becomes 4 to 6,
    // which puts them at mid-height; with none it is -1 to 1.
    if (!(yHigh_ > yLow_)) {
        // One level of y: centre it.
        yLow_ -= 1;
        yHigh_ += 1;
    }
    if (isVisible()) {
        resize(sizeHint());
        update();
    }
}

QStringList TDetailsPopup::TableRow(int group) const {
    // The group counts from 0, while the row shows it from 1. A run must be set.
    const brenvale::TGroupDetails& g = Details().group[static_cast<std::size_t>(group)];
    // Half-open: a value on a bound belongs to the group on its right.
    return {QString::number(group + 1),
            QStringLiteral("[%1, %2)")
                .arg(Number(static_cast<double>(g.lower)), Number(static_cast<double>(g.upper))),
            QString::number(g.n), Number(g.mean)};
}

QRect TDetailsPopup::PlotArea() const {
    const QFontMetrics metrics(font());
    // The wider y label sets the plot's left edge; the 4 pixels added below are taken off again
    // where paintEvent right-aligns these labels.
    const int labelWidth = std::max(metrics.horizontalAdvance(Number(yLow_)),
                                    metrics.horizontalAdvance(Number(yHigh_)));
    // Above the plot, a line for the name of the y axis.
    return {Margin + labelWidth + 4, Margin + metrics.height(), PlotWidth, PlotHeight};
}

QPointF TDetailsPopup::PointAt(double x, double y) const {
    const QRect plot = PlotArea();
    // The x axis spans the outer group bounds, not the smallest and largest x.
    const double xLow = HasRun() ? static_cast<double>(Details().group[0].lower) : 0;
    const double xHigh =
        HasRun() ? static_cast<double>(Details().group[Details().groupCount - 1].upper) : 1;
    const double xSpan = xHigh > xLow ? xHigh - xLow : 1;
    // The last pixel of a width of 260 is at offset 259, so 247 pixels remain between the insets:
    // the lowest bound lands at offset 6, the highest at 253.
    const double across = plot.width() - 2 * Inset - 1;
    const double up = plot.height() - 2 * Inset - 1;
    // Pixels count downwards, so y is subtracted from the bottom.
    return {plot.left() + Inset + (x - xLow) / xSpan * across,
            plot.bottom() - Inset - (y - yLow_) / (yHigh_ - yLow_) * up};
}

QSize TDetailsPopup::sizeHint() const {
    const QFontMetrics metrics(font());
    const QRect plot = PlotArea();
    int tableWidth = 0;
    for (int column = 0; column < header.size(); ++column) {
        int width = metrics.horizontalAdvance(header[column]);
        // HasRun stands in the loop's condition because Details reads through the run; without
        // one, the headings alone set the width.
        for (int g = 0; HasRun() && g < Details().groupCount; ++g) {
            width = std::max(width, metrics.horizontalAdvance(TableRow(g)[column]));
        }
        tableWidth += width + (column > 0 ? ColumnGap : 0);
    }
    const int rows = 1 + (HasRun() ? Details().groupCount : 0);
    const int height =
        plot.bottom() + 1 + metrics.height() + Gap + rows * (metrics.height() + 2) + Margin;
    return {std::max(plot.right() + 1 + Margin, Margin + tableWidth + Margin), height};
}

void TDetailsPopup::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(BackgroundColour));
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Without a run the popup is an empty frame; everything below reads the run.
    if (!HasRun()) {
        return;
    }
    const QFontMetrics metrics(font());
    const QRect plot = PlotArea();
    const int k = Details().groupCount;
    // Rounded to whole pixels, so that bounds and mean lines meet on the same columns. The y
    // passed has no effect on x.
    const auto column = [this](double x) { return qRound(PointAt(x, yLow_).x()); };

    // Axes, and the range of each at its ends.
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.setPen(Qt::black);
    const QString xLow = Number(static_cast<double>(Details().group[0].lower));
    const QString xHigh = Number(static_cast<double>(Details().group[k - 1].upper));
    const int labelTop = plot.bottom() + 1;
    painter.drawText(QRect(plot.left(), labelTop, plot.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, xLow);
    painter.drawText(QRect(plot.left(), labelTop, plot.width(), metrics.height()),
                     Qt::AlignRight | Qt::AlignTop, xHigh);
    painter.drawText(QRect(plot.left(), labelTop, plot.width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Undependent factor"));
    painter.drawText(QRect(Margin, Margin, plot.right() - Margin, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Dependent factor"));
    painter.drawText(QRect(Margin, plot.top(), plot.left() - Margin - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignTop, Number(yHigh_));
    painter.drawText(
        QRect(Margin, plot.bottom() - metrics.height(), plot.left() - Margin - 4, metrics.height()),
        Qt::AlignRight | Qt::AlignBottom, Number(yLow_));

    // Bounds first, then the means, then the points, so that no point is hidden.
    painter.setPen(QColor(BoundColour));
    // k groups have k + 1 bounds: the lower one of each, then the upper one of the last.
    for (int i = 0; i <= k; ++i) {
        const brenvale::Wide bound =
            i < k ? Details().group[i].lower : Details().group[k - 1].upper;
        const int c = column(static_cast<double>(bound));
        painter.drawLine(c, plot.top() + 1, c, plot.bottom() - 1);
    }
    for (int g = 0; g < k; ++g) {
        const int left = column(static_cast<double>(Details().group[g].lower));
        const int right = column(static_cast<double>(Details().group[g].upper));
        // The mean line covers about the middle half of its group: from 100 to 141 the quarter is
        // 10, and the line runs from 110 to 131.
        const int quarter = (right - left) / 4;
        const int row = qRound(PointAt(0, Details().group[g].mean).y());
        painter.fillRect(QRect(left + quarter, row - 1, right - left - 2 * quarter + 1, 3),
                         QColor(MeanColour));
    }
    // Smoothing is for the round points alone; the straight lines keep their exact colours.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(PointColour));
    for (std::size_t j = 0; j < X().size(); ++j) {
        painter.drawEllipse(PointAt(X()[j], Y()[j]), 3.0, 3.0);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The table of the groups.
    std::vector<int> left(static_cast<std::size_t>(header.size()));
    // Column positions need the widest cell of all rows, so they are settled before any text is
    // drawn.
    int at = Margin;
    for (int c = 0; c < header.size(); ++c) {
        left[static_cast<std::size_t>(c)] = at;
        int width = metrics.horizontalAdvance(header[c]);
        for (int g = 0; g < k; ++g) {
            width = std::max(width, metrics.horizontalAdvance(TableRow(g)[c]));
        }
        at += width + ColumnGap;
    }
    const int lineHeight = metrics.height() + 2;
    int top = labelTop + metrics.height() + Gap;
    painter.setPen(Qt::black);
    // Row -1 is the header.
    for (int g = -1; g < k; ++g) {
        const QStringList cells = g < 0 ? header : TableRow(g);
        for (int c = 0; c < cells.size(); ++c) {
            // Text is placed by its baseline, hence the ascent.
            painter.drawText(left[static_cast<std::size_t>(c)], top + metrics.ascent(), cells[c]);
        }
        top += lineHeight;
        if (g < 0) {
            // The rule lies in the header row's two spare pixels and stops before the gap added
            // after the last column.
            painter.drawLine(Margin, top - 2, at - ColumnGap, top - 2);
        }
    }
}

void TDetailsPopup::ShowBeside(QWidget* area) {
    area_ = area;
    // Comes first, since the placing below uses width() and height().
    resize(sizeHint());
    const QWidget* window = area->window();
    const QRect frame = window->frameGeometry();
    const QRect areaRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    const QRect screen = window->screen()->availableGeometry();
    // Beside the window, so that it never covers the results it describes.
    int left = frame.right() + 1 + Gap;
    // QRect::right() is the last pixel inside, hence the + 1. With a screen ending at 1919, a
    // window ending at 1700 and a popup 300 wide, left is 1709 and 2009 exceeds 1920, so it goes
    // to the window's left.
    if (left + width() > screen.right() + 1) {
        left = frame.left() - Gap - width();
    }
    // std::clamp needs its upper limit no lower than its lower one; the inner max keeps that for a
    // popup wider than the screen, which then starts at the left edge.
    left = std::clamp(left, screen.left(), std::max(screen.left(), screen.right() + 1 - width()));
    // Lines up the popup's bottom with the area's, as far as the screen allows.
    const int top = std::clamp(areaRect.bottom() + 1 - height(), screen.top(),
                               std::max(screen.top(), screen.bottom() + 1 - height()));
    move(left, top);
    qApp->installEventFilter(this);
    show();
    raise();
}

// Watches events without consuming them: the key or press that hides the popup still reaches its
// target.
bool TDetailsPopup::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        hide();
        break;
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The area pointer turns null when that widget is destroyed; then a press anywhere hides
        // the popup.
        if (area_ == nullptr ||
            !QRect(area_->mapToGlobal(QPoint(0, 0)), area_->size()).contains(at)) {
            hide();
        }
        break;
    }
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // The filter sees these events for other widgets too, the popup's own Hide among them, so
        // only the area's window counts.
        if (area_ != nullptr && watched == area_->window()) {
            hide();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TDetailsPopup::hideEvent(QHideEvent* event) {
    // Done here rather than beside the calls to hide(), so that the filter ends however the popup
    // is hidden.
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}
