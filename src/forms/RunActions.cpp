#include "RunActions.h"

#include "Remembered.h"

#include <numbers.h>
#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <report.h>
#include <shell.h>

namespace {

brenvale::TReportInfo ReportInfo() {
    return {QDateTime::currentDateTime(), brenvale::DecimalSeparator()};
}

} // namespace

TRunActions::TRunActions(QWidget& owner) : QObject(&owner), owner_(owner) {
    // Named after their English texts in every language, as the details window's buttons are.
    const auto action = [this](const QString& text, const char* name) {
        auto* made = new QAction(text, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    CopyResults1 = action(tr("Copy results"), "Copyresults");
    CopyResults1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    SaveReport1 = action(tr("Save report…"), "Savereport");
    SaveReport1->setShortcut(QKeySequence::Save);
    SaveData1 = action(tr("Save data…"), "Savedata");
    Print1 = action(tr("Print…"), "Print");
    Print1->setShortcut(QKeySequence::Print);
    for (QAction* action : Actions()) {
        // Each window that holds the actions has their shortcuts while it is active.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
    }
    brenvale::ConnectHandler(CopyResults1, &QAction::triggered, this,
                             &TRunActions::CopyResultsClick);
    brenvale::ConnectHandler(SaveReport1, &QAction::triggered, this, &TRunActions::SaveReportClick);
    brenvale::ConnectHandler(SaveData1, &QAction::triggered, this, &TRunActions::SaveDataClick);
    brenvale::ConnectHandler(Print1, &QAction::triggered, this, &TRunActions::PrintClick);
}

void TRunActions::SetRun(std::shared_ptr<const brenvale::TRun> run) {
    run_ = std::move(run);
    for (QAction* action : Actions()) {
        action->setEnabled(run_ != nullptr);
    }
}

QWidget* TRunActions::DialogParent() const {
    QWidget* active = brenvale::ActiveWindow();
    return active != nullptr ? active : &owner_;
}

void TRunActions::CopyResultsClick() {
    if (run_) {
        QGuiApplication::clipboard()->setText(
            brenvale::ResultsCopyText(*run_, brenvale::DecimalSeparator()));
    }
}

QString TRunActions::AskFileName(QWidget* window, const QString& caption,
                                 const QStringList& filters, qsizetype selected) {
    QFileDialog dialog(window, caption, RememberedFolder(TFolder::Save));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[selected]);
    const auto suffixOf = [](const QString& filter) {
        return filter.section(QStringLiteral("*."), 1, 1)
            .section(QLatin1Char(' '), 0, 0)
            .section(QLatin1Char(')'), 0, 0);
    };
    dialog.setDefaultSuffix(suffixOf(filters[selected]));
    connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString path = dialog.selectedFiles().front();
    RememberFolderOf(TFolder::Save, path);
    return path;
}

void TRunActions::SaveReportClick() {
    if (!run_) {
        return;
    }
    QWidget* window = DialogParent();
    // The formats in the order of TReportFormat.
    const QString path =
        AskFileName(window, tr("Save report"),
                    {QStringLiteral("PDF (*.pdf)"), QStringLiteral("HTML (*.html *.htm)")},
                    RememberedReportFormat() == TReportFormat::Html ? 1 : 0);
    if (path.isEmpty()) {
        return;
    }
    RememberReportFormat(brenvale::IsPdfName(path) ? TReportFormat::Pdf : TReportFormat::Html);
    const QString failure = brenvale::SaveReport(path, *run_, ReportInfo());
    if (!failure.isEmpty()) {
        brenvale::ShowMessage(failure, window);
    }
}

void TRunActions::SaveDataClick() {
    if (!run_) {
        return;
    }
    QWidget* window = DialogParent();
    const QString path = AskFileName(window, tr("Save data"), {QStringLiteral("CSV (*.csv)")});
    if (path.isEmpty()) {
        return;
    }
    const QString failure = brenvale::SaveData(path, *run_, brenvale::DecimalSeparator());
    if (!failure.isEmpty()) {
        brenvale::ShowMessage(failure, window);
    }
}

void TRunActions::PrintClick() {
    if (!run_) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(tr("Brenvale report"));
    QWidget* window = DialogParent();
    // The preview and the printer get the page from one painting, so that the page shown is the
    // page printed; the preview's print button asks for the printer.
    QPrintPreviewDialog preview(&printer, window);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    const std::shared_ptr<const brenvale::TRun> run = run_;
    const brenvale::TReportInfo info = ReportInfo();
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [run, info, &preview](QPrinter* to) {
                QPainter painter;
                if (!painter.begin(to)) {
                    brenvale::ShowMessage(tr("The report could not be printed."), &preview);
                    return;
                }
                brenvale::PaintReport(
                    painter, QRectF(QPointF(0, 0), to->pageRect(QPrinter::DevicePixel).size()),
                    *run, info);
            });
    preview.exec();
}
