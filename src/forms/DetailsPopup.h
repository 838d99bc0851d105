// The details of one run at a glance: the pairs as points, the group bounds, each group's mean,
// and a table of the groups. It holds a copy of what it shows, so that a later failed run leaves
// it as it was.
#pragma once

#include <analysis.h>
#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <span>
#include <vector>

class TDetailsPopup : public QWidget {
    Q_OBJECT

public:
    // The drawing's colours, so that a rendering can be checked pixel by pixel.
    static constexpr QRgb PointColour = 0xff1f4ec8;
    static constexpr QRgb BoundColour = 0xff9a9a9a;
    static constexpr QRgb MeanColour = 0xffd02020;
    static constexpr QRgb BackgroundColour = 0xffffffff;

    explicit TDetailsPopup(QWidget* parent = nullptr);

    // Takes the pairs and the details of one successful run and sizes itself to them.
    void SetRun(std::span<const float> x, std::span<const float> y,
                const brenvale::TDispersionDetails& details);
    bool HasRun() const { return hasRun_; }
    const std::vector<float>& X() const { return x_; }
    const std::vector<float>& Y() const { return y_; }
    const brenvale::TDispersionDetails& Details() const { return details_; }

    // The table under the plot, one row a group: number, interval, size, mean.
    //   {"1", "[1, 3.50025)", "3", "3"}
    QStringList TableRow(int group) const;

    // Where the pairs are drawn, and where a value pair lands in it, in the popup's pixels.
    QRect PlotArea() const;
    QPointF PointAt(double x, double y) const;

    // Shows the popup beside the window of `area`, the part of that window it describes. Any key,
    // a press of a mouse button outside `area` or the window losing activation hides it again.
    void ShowBeside(QWidget* area);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasRun_ = false;
    std::vector<float> x_;
    std::vector<float> y_;
    brenvale::TDispersionDetails details_{};
    double yLow_ = 0;
    double yHigh_ = 1;
    QPointer<QWidget> area_;
};
