// The main window: two value fields, the group count, "GO !" and the four result lines.
#pragma once

#include "ui_Unit1.h"

#include <memory>
#include <QWidget>
#include <run.h>

class QAction;
class TDetailsPopup;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The results' menu: a right click in the results frame, or the menu key where no control
    // has a menu of its own (the buttons).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The GO action: the two refusals, one run, and only then the four result lines. A failure
    // ends it and reaches the error report.
    void Button1Click();
    // Shows a successful run in the result lines, their tooltip, the details and the copy.
    void ShowRun(std::shared_ptr<const brenvale::TRun> run);
    // Where a result line may be drawn inside the results frame, its designed corner first.
    QRect ResultArea(std::size_t line) const;
    // "About...": shows the About window, then disables this window until its "OK".
    void Button2Click();
    // "Show details": the pairs, bounds and groups of the last successful run, beside the window.
    void ShowDetailsClick();
    // "Copy results": the result lines, the degrees of freedom and the probability, as
    // tab-separated rows that a spreadsheet pastes into cells.
    void CopyResultsClick();
    // The results frame and the result lines in it, where hovering shows the details.
    bool InResults(const QObject* object) const;
    void HideDetailsUnlessHovered();

    Ui::TForm1 ui;
    // The last successful run, which every view reads; a refused or failed GO leaves it.
    std::shared_ptr<const brenvale::TRun> run_;
    TDetailsPopup* DetailsPopup1 = nullptr;
    QAction* ShowDetails1 = nullptr;
    QAction* CopyResults1 = nullptr;
};

extern TForm1* Form1;
