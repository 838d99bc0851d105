// The main window: two value fields, the group count, "GO !" and the four result lines.
#pragma once

#include "FieldText.h"
#include "ui_Unit1.h"

#include <array>
#include <memory>
#include <QWidget>
#include <run.h>

class QAction;
class QMenu;
class QTimer;
class QToolButton;
class TDetailsWindow;
class TGuideWindow;
class TNoteTip;
class TPairedUndo;
class TRunActions;
struct TColumnsText;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Fills both value fields from the first two columns of a CSV or TSV file, as one step that
    // one undo takes back; a file that is refused shows why in the plain message box and leaves
    // the fields as they were.
    void OpenDataFile(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A data file dropped anywhere on the window opens as OpenDataFile does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The results' menu: a right click in the results frame, or the menu key or Shift+F10 where
    // no control has a menu of its own (the buttons).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The GO action: the two refusals, one run, and only then the four result lines. A failure
    // ends it and reaches the error report.
    void Button1Click();
    // Shows a successful run in the result lines, their tooltip, the details and the copy.
    void ShowRun(std::shared_ptr<const brenvale::TRun> run);
    // The ratio line's tooltip and what a screen reader reads of it.
    void SetRatioToolTip(const QString& toolTip);
    // The precision warning in full, wrapped, above its sign; and away again.
    void ShowWarningTip();
    void HideWarningTip();
    // Where a result line may be drawn inside the results frame, its designed corner first.
    QRect ResultArea(std::size_t line) const;
    // "About...": shows the About window, then disables this window until its "OK".
    void Button2Click();
    // "Show details": the details window of the last successful run, opened or brought forward.
    void ShowDetailsClick();
    // "Guide" (F1): the guide's window, made the first time.
    void GuideClick();
    // Text pasted or dropped into a value field: two columns fill both fields; anything else is
    // left to the field.
    bool PasteColumns(const QString& text);
    // Replaces both fields' text, one undo step in each that an undo in either takes back in
    // both; tells of column names left out.
    void FillFields(const TColumnsText& columns);
    // A note below the value fields that asks for no answer: the next key goes to the field.
    void ShowFieldsNote(const QString& note);
    // A value field's menu: the field's own commands, then "Open data…" and "Open recent".
    void ShowFieldMenu(TValueMemo* memo, const QPoint& position);
    // "Open data…": the desktop's file dialog, in the folder last opened from, then OpenDataFile.
    void OpenDataClick();
    // "Open recent": the recent data files, the last opened first, and "Clear recent".
    void AddRecentMenu(QMenu& menu);
    // A recent file: opened, or, where it no longer exists, taken off the list with a note.
    void OpenRecentClick(const QString& path);

    Ui::TForm1 ui;
    // Label4 to Label7, in their order from the top.
    std::array<QLabel*, 4> ResultLines{};
    std::array<QRect, 4> FittedAreas{}; // where each line was last fitted, for ShowResultLine
    TFieldText* FieldText1 = nullptr;
    TFieldText* FieldText2 = nullptr;
    // The last successful run, which every view reads; a refused or failed GO leaves it.
    std::shared_ptr<const brenvale::TRun> run_;
    // Copying, saving and printing the run: this window's, shown by the details window too.
    TRunActions* RunActions = nullptr;
    TDetailsWindow* DetailsWindow1 = nullptr;
    QLabel* WarningTip1 = nullptr;
    TNoteTip* FieldsNote1 = nullptr;
    QTimer* RatioTipTimer = nullptr; // the ratio's p, after the lines are painted
    // Inside the results frame at its top left: the visible way to the details.
    QToolButton* ToolButton1 = nullptr;
    QAction* ShowDetails1 = nullptr;
    QAction* Guide1 = nullptr;
    TGuideWindow* GuideWindow1 = nullptr;
    // The value fields' undo and redo, across both after a two-field fill.
    TPairedUndo* FieldsUndo = nullptr;
};

extern TForm1* Form1;
