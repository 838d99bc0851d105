// The details of the last successful run in a window of their own: on one page the table of the
// analysis of variance, the groups with the intervals of their means and the plot, on another
// the effect sizes, the tests on the data and Tukey's comparisons; every number in the regional
// decimal separator. It stays
// open beside the main window, follows every run, and says when the last GO did not succeed
// while it keeps showing the last success. Its contents are made when it is shown, not on
// every run. It remembers where it stood and whether it was open when the program ended: the
// next start's first successful run opens it there again.
#pragma once

#include <memory>
#include <optional>
#include <plot.h>
#include <QList>
#include <QWidget>
#include <run.h>

class QAction;
class QLabel;
class QTableWidget;
class QTabWidget;

// The plot of a run, scaled to the widget, in the colours of its palette.
class TPlotView : public QWidget {
    Q_OBJECT

public:
    explicit TPlotView(QWidget* parent = nullptr);
    void SetData(brenvale::TPlotData data);
    // Where everything is drawn at the widget's present size.
    brenvale::TPlotGeometry Geometry() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<brenvale::TPlotData> data_;
};

class TDetailsWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own, owned by `owner` (the main window), with a button and a menu item for
    // each of the run's actions, and the guide's item at its menu's end; it takes the shortcuts
    // of all.
    TDetailsWindow(QWidget* owner, const QList<QAction*>& runActions, QAction* guide);
    ~TDetailsWindow() override;

    // A successful run; a shown window follows it at once.
    void SetRun(std::shared_ptr<const brenvale::TRun> run);
    // What the last GO came to: a refusal or failure is shown above the run kept, a success
    // clears it.
    void NoteOutcome(const brenvale::TRunOutcome& outcome);
    bool HasRun() const { return run_ != nullptr; }
    // Shows the window, or brings it to the front with the focus on its first table.
    void ShowDetails();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A change of the regional settings: the numbers take the new decimal separator at once.
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The window's contents, made when it is first shown: the program starts without them.
    void Build();
    void Rebuild();
    void ShowStatus();
    // Shows the window where it last stood, or beside the main window; activate gives it the
    // focus too.
    void Open(bool activate);

    const QList<QAction*> runActions_;
    QAction* guide_;
    std::shared_ptr<const brenvale::TRun> run_;
    bool stale_ = false;
    // Whether the first run has looked at whether the window was open when the program ended.
    bool reopenAsked_ = false;
    bool geometryRestored_ = false;
    QString status_; // what the last GO came to, when it did not succeed
    QLabel* Status1 = nullptr;
    QLabel* Summary1 = nullptr;
    QLabel* Warning1 = nullptr;
    QTabWidget* Tabs1 = nullptr;
    QTableWidget* LinesTable1 = nullptr;
    QTableWidget* VarianceTable1 = nullptr;
    QTableWidget* GroupTable1 = nullptr;
    TPlotView* Plot1 = nullptr;
    QTableWidget* EffectSizeTable1 = nullptr;
    QTableWidget* TestTable1 = nullptr;
    QTableWidget* TukeyTable1 = nullptr;
};
