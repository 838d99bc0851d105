// What can be done with the last successful run: "Copy results", "Save report…", "Save data…"
// and "Print…", one action each with its shortcut, disabled until a run has succeeded. The main
// window owns them; its results menu and the details window's buttons and menu show them, and
// each window that adds them to itself has their shortcuts.
#pragma once

#include <memory>
#include <QList>
#include <QObject>
#include <run.h>

class QAction;
class QWidget;

class TRunActions : public QObject {
    Q_OBJECT

public:
    // A child of owner (the main window).
    explicit TRunActions(QWidget& owner);

    // The run the actions act on; they are enabled from the first one on.
    void SetRun(std::shared_ptr<const brenvale::TRun> run);

    // "Copy results", "Save report…", "Save data…" and "Print…", in this order.
    QList<QAction*> Actions() const { return {CopyResults1, SaveReport1, SaveData1, Print1}; }

private:
    // "Copy results": the result lines, the degrees of freedom and the probability, as
    // tab-separated rows in the regional decimal separator, which a spreadsheet of the same
    // region pastes into cells as numbers.
    void CopyResultsClick();
    // "Save report…": a PDF or an HTML file, by the name chosen.
    void SaveReportClick();
    // "Save data…": the pairs as CSV.
    void SaveDataClick();
    // "Print…": the report's page in a print preview, whose print button prints it on a printer
    // chosen in the print dialog.
    void PrintClick();
    // The window an action's dialog and message stand over: the program's active one, where the
    // action was chosen, else the owner.
    QWidget* DialogParent() const;
    // The name to save to, from a save dialog over window that starts in the folder last saved
    // to with the filter `selected` chosen; empty when cancelled.
    QString AskFileName(QWidget* window, const QString& caption, const QStringList& filters,
                        qsizetype selected = 0);

    QWidget& owner_;
    std::shared_ptr<const brenvale::TRun> run_;
    QAction* CopyResults1 = nullptr;
    QAction* SaveReport1 = nullptr;
    QAction* SaveData1 = nullptr;
    QAction* Print1 = nullptr;
};
