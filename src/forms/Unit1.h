// The main window: two value fields, the group count, "GO !" and the four result lines.
#pragma once

#include "ui_Unit1.h"

#include <memory>
#include <QWidget>
#include <run.h>

class QAction;
class QToolButton;
class TDetailsWindow;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

protected:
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
    // "Show details": the details window of the last successful run, opened or brought forward.
    void ShowDetailsClick();
    // "Copy results": the result lines, the degrees of freedom and the probability, as
    // tab-separated rows in the regional decimal separator, which a spreadsheet of the same
    // region pastes into cells as numbers.
    void CopyResultsClick();

    Ui::TForm1 ui;
    // The last successful run, which every view reads; a refused or failed GO leaves it.
    std::shared_ptr<const brenvale::TRun> run_;
    TDetailsWindow* DetailsWindow1 = nullptr;
    // Inside the results frame at its top left: the visible way to the details.
    QToolButton* ToolButton1 = nullptr;
    QAction* ShowDetails1 = nullptr;
    QAction* CopyResults1 = nullptr;
    QAction* SaveReport1 = nullptr;
    QAction* SaveData1 = nullptr;
    QAction* Print1 = nullptr;
};

extern TForm1* Form1;
