// The details of one run at a glance: the pairs as points, the group bounds, each group's mean,
// and a table of the groups. It shares the run it shows, so that a later failed run leaves it as
// it was; its layout is made when it is shown, not on every run.
#pragma once

#include <memory>
#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <run.h>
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

    // Takes one successful run; a shown popup follows it at once.
    void SetRun(std::shared_ptr<const brenvale::TRun> run);
    bool HasRun() const { return run_ != nullptr; }
    const std::vector<float>& X() const { return run_->x; }
    const std::vector<float>& Y() const { return run_->y; }
    const brenvale::TDispersionDetails& Details() const { return run_->details; }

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
    std::shared_ptr<const brenvale::TRun> run_;
    double yLow_ = 0;
    double yHigh_ = 1;
    QPointer<QWidget> area_;
};
