#include "Unit1.h"

#include "about.h"
#include "DataIn.h"
#include "DetailsWindow.h"
#include "Guide.h"
#include "MenuKey.h"
#include "PairedUndo.h"
#include "Remembered.h"
#include "ResultLine.h"
#include "RunActions.h"
#include "ScreenFit.h"
#include "SvgIcon.h"
#include "TipLabel.h"

#include <algorithm>
#include <analysis.h>
#include <array>
#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <run.h>
#include <shell.h>

TForm1* Form1 = nullptr;

namespace {

QString ResultName(std::size_t line) {
    return QString::fromStdString(brenvale::NameText(line));
}

QFont PixelFont(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

// The smallest font a caption too long for its place shrinks to.
constexpr int MinCaptionPixels = 8;

// The result lines' designed font, which a line too wide for its place shrinks from.
const QFont& ResultFont() {
    static const QFont font = PixelFont("Arial", 19);
    return font;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

//   "F(1, 4) = 37.500, p = 0.0036" and a line that says what p is; p is that of the values as
// typed, and absent where they give no result or until it is known.
QString RatioToolTip(const brenvale::TRun& run, const brenvale::TProbability& p = {}) {
    return TForm1::tr("F(%1, %2) = %3%4\nDegrees of freedom %1 and %2; p is the probability of a "
                      "ratio at least this large by chance")
        .arg(QString::number(run.details.factorDegrees),
             QString::number(run.details.residualDegrees), Text(run.values[3]),
             p.defined ? QStringLiteral(", ") + Text(p.bounded) : QString());
}

// Headings wider than their room, each to a right limit: all take the largest pixel size, from
// their designed one down, at which each ends before its limit, so that they stay alike. Headings
// that fit keep their font.
void FitHeadings(std::initializer_list<std::pair<QLabel*, int>> headings) {
    const auto fits = [&headings] {
        return std::all_of(headings.begin(), headings.end(), [](const auto& heading) {
            const QLabel& label = *heading.first;
            return label.x() + label.fontMetrics().horizontalAdvance(label.text()) <=
                   heading.second;
        });
    };
    QFont font = headings.begin()->first->font();
    while (!fits() && font.pixelSize() > MinCaptionPixels) {
        font.setPixelSize(font.pixelSize() - 1);
        for (const auto& heading : headings) {
            heading.first->setFont(font);
            heading.first->adjustSize();
        }
    }
}

// A button whose caption is wider than the button: it grows about its designed centre within
// left to right, then its font shrinks until the caption fits.
void FitButtonCaption(QPushButton& button, int left, int right) {
    const int margins = 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    const auto needed = [&button, margins] {
        return button.fontMetrics().horizontalAdvance(button.text()) + margins;
    };
    if (needed() <= button.width()) {
        return;
    }
    QFont font = button.font();
    while (needed() > right - left && font.pixelSize() > MinCaptionPixels) {
        font.setPixelSize(font.pixelSize() - 1);
        button.setFont(font);
    }
    const int width = std::min(needed(), right - left);
    const int centre = button.geometry().center().x();
    const int x = std::clamp(centre - width / 2, left, right - width);
    button.setGeometry(x, button.y(), width, button.height());
}
} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // The rcc initializer of a static library is linked in only when something refers to it.
    Q_INIT_RESOURCE(forms);
    ui.setupUi(this);
    ResultLines = {ui.Label4, ui.Label5, ui.Label6, ui.Label7};
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    move(312, 150);
    FitOnScreenWhenShown(*this);
    // Set on the widgets, not by a style sheet, which would cost milliseconds of every start and
    // of every GO. The window's font reaches its child windows too (the details).
    setFont(PixelFont("MS Sans Serif", 11));
    FieldText1 = new TFieldText(*ui.Memo1);
    FieldText2 = new TFieldText(*ui.Memo2);
    for (QWidget* caption :
         std::initializer_list<QWidget*>{ui.Label1, ui.Label2, ui.Label3, ui.Button1}) {
        caption->setFont(PixelFont("Arial", 16));
    }
    for (QLabel* line : ResultLines) {
        line->setFont(ResultFont());
    }
    for (QLabel* label : {ui.Label1, ui.Label2, ui.Label3}) {
        label->adjustSize();
    }
    // Room for captions longer than the designed ones, as a translation's may be: each heading
    // ends before the next, the "About..." button stays between the second field and the edge.
    const int margin = ui.Label2->x();
    FitHeadings({{ui.Label2, ui.Label3->x() - 4}, {ui.Label3, width() - margin}});
    FitButtonCaption(*ui.Button2, ui.Memo2->geometry().right() + 3, width() - 2);
    brenvale::ConnectHandler(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    brenvale::ConnectHandler(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    // Between the group count and the results frame, so that it moves nothing; a tab stop after
    // the designed ones, that opens the details, where the lines as typed are. Its sign is drawn
    // from its vector source when first shown.
    ui.PrecisionWarning->setIcon(SvgIcon(QStringLiteral(":/images/warning.svg")));
    ui.PrecisionWarning->hide();
    ui.PrecisionWarning->installEventFilter(this);
    brenvale::ConnectHandler(ui.PrecisionWarning, &QToolButton::clicked, this,
                             &TForm1::ShowDetailsClick);
    for (std::size_t line = 0; line < ResultLines.size(); ++line) {
        ResultLines[line]->setAccessibleName(ResultName(line));
    }
    RunActions = new TRunActions(*this);
    // F1 in this window and the details window, and in every menu of both.
    Guide1 = new QAction(tr("Guide"), this);
    Guide1->setShortcut(QKeySequence::HelpContents);
    Guide1->setShortcutContext(Qt::WindowShortcut);
    addAction(Guide1);
    brenvale::ConnectHandler(Guide1, &QAction::triggered, this, &TForm1::GuideClick);
    DetailsWindow1 = new TDetailsWindow(this, RunActions->Actions(), Guide1);
    // Without a style sheet, the window's font reaches a child window only when it asks for it.
    DetailsWindow1->setAttribute(Qt::WA_WindowPropagation);
    // Window-wide shortcuts keep the results within reach of the keyboard without a tab stop of
    // their own; all stay disabled until a run has succeeded.
    ShowDetails1 =
        new QAction(SvgIcon(QStringLiteral(":/images/details.svg")), tr("Show details"), this);
    ShowDetails1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    ShowDetails1->setToolTip(tr("Show details (Ctrl+D)"));
    ShowDetails1->setShortcutContext(Qt::WindowShortcut);
    ShowDetails1->setEnabled(false);
    addAction(ShowDetails1);
    brenvale::ConnectHandler(ShowDetails1, &QAction::triggered, this, &TForm1::ShowDetailsClick);
    // One action each for copying, saving and printing, whose shortcut works in either window.
    addActions(RunActions->Actions());

    // In the frame's top left corner, above the first result line: clear of every line's area,
    // however a long line is drawn, and of the top right corner's precision warning. Out of the
    // tab order, which stays the designed one; Ctrl+D and the menu reach it from the keyboard.
    ToolButton1 = new QToolButton(this);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setDefaultAction(ShowDetails1);
    ToolButton1->setAccessibleName(ShowDetails1->text());
    ToolButton1->setFocusPolicy(Qt::NoFocus);
    const QRect frame = ui.Bevel1->geometry();
    ToolButton1->setGeometry(frame.left() + 2, frame.top() + 2, 15, 15);
    ToolButton1->setIconSize(QSize(11, 11));

    // p costs as much as the four lines together, and follows them: a timer of no interval
    // fires after the posted events, the lines' paint among them, and once for the last run.
    RatioTipTimer = new QTimer(this);
    RatioTipTimer->setSingleShot(true);
    RatioTipTimer->setInterval(0);
    connect(RatioTipTimer, &QTimer::timeout, this, [this] {
        if (run_) {
            SetRatioToolTip(RatioToolTip(*run_, brenvale::RunProbability(*run_)));
        }
    });

    AddMenuKey(*this);
    setAcceptDrops(true);
    FieldsUndo = new TPairedUndo(*ui.Memo1, *ui.Memo2, this);
    for (TValueMemo* memo : {ui.Memo1, ui.Memo2}) {
        memo->SetPasteHandler([this](const QString& text) { return PasteColumns(text); });
        // File drops, before the field takes them as text.
        memo->viewport()->installEventFilter(this);
        memo->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(memo, &QWidget::customContextMenuRequested, this,
                [this, memo](const QPoint& position) { ShowFieldMenu(memo, position); });
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.PrecisionWarning) {
        // The pointer resting on the sign, or the keyboard's focus on it, shows the warning.
        const QEvent::Type type = event->type();
        if ((type == QEvent::ToolTip || type == QEvent::FocusIn) && run_) {
            ShowWarningTip();
            return type == QEvent::ToolTip;
        }
        if (type == QEvent::Leave || type == QEvent::FocusOut || type == QEvent::Hide) {
            HideWarningTip();
        }
    }
    for (TValueMemo* memo : {ui.Memo1, ui.Memo2}) {
        if (watched == memo->viewport() &&
            (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
             event->type() == QEvent::Drop)) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData()->hasUrls()) {
                if (event->type() == QEvent::Drop) {
                    dropEvent(drop);
                } else {
                    drop->acceptProposedAction();
                }
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    if (!byKeyboard && !ui.Bevel1->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    QMenu menu(this);
    const QList<QAction*> actions = RunActions->Actions();
    menu.addAction(ShowDetails1);
    menu.addAction(actions.front());
    menu.addSeparator();
    menu.addActions(actions.mid(1));
    menu.addSeparator();
    menu.addAction(Guide1);
    menu.exec(byKeyboard ? ui.Bevel1->mapToGlobal(QPoint(8, 8)) : event->globalPos());
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            files << url.toLocalFile();
        }
    }
    event->acceptProposedAction();
    // The message box of a refused file must not run inside the drag's own event handling.
    QMetaObject::invokeMethod(
        this,
        [this, files] {
            if (files.size() == 1) {
                OpenDataFile(files.front());
            } else {
                brenvale::ShowMessage(files.isEmpty()
                                          ? tr("Only a data file on this computer can be opened.")
                                          : tr("Drop one data file at a time."));
            }
        },
        Qt::QueuedConnection);
}

void TForm1::OpenDataFile(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    const std::string name = (fileName.isEmpty() ? path : fileName).toStdString();
    const brenvale::TDataFile file =
        brenvale::OpenDataFile(QFile::encodeName(path).toStdString(), name);
    // The next "Open data…" starts where this file lies, also when it was refused, to be mended.
    if (QFileInfo(path).isFile()) {
        RememberFolderOf(TFolder::Open, path);
    }
    if (file.Refused()) {
        brenvale::ShowMessage(Text(file.refusal));
        return;
    }
    const TColumnsText columns = ColumnsFromFile(file.columns, brenvale::DecimalSeparator());
    if (!columns.refusal.isEmpty()) {
        brenvale::ShowMessage(Text(brenvale::FileMessage(name, columns.refusal.toStdString())));
        return;
    }
    FillFields(columns);
    NoteRecentFile(path);
}

bool TForm1::PasteColumns(const QString& text) {
    const std::optional<TColumnsText> columns =
        TwoColumnsPasted(text, brenvale::DecimalSeparator());
    if (!columns) {
        return false;
    }
    if (!columns->refusal.isEmpty()) {
        // Shown once the paste's own handling is over; the fields keep what they hold.
        QMetaObject::invokeMethod(
            this, [refusal = columns->refusal] { brenvale::ShowMessage(refusal); },
            Qt::QueuedConnection);
        return true;
    }
    if (columns->namesAlone) {
        ShowFieldsNote(NamesAloneNote(*columns->names));
        return true;
    }
    FillFields(*columns);
    return true;
}

void TForm1::FillFields(const TColumnsText& columns) {
    FieldsUndo->Fill(columns.x, columns.y);
    for (TValueMemo* memo : {ui.Memo1, ui.Memo2}) {
        memo->setToolTip(columns.names
                             ? tr("Column \"%1\"").arg((*columns.names)[memo == ui.Memo1 ? 0 : 1])
                             : QString());
    }
    if (columns.names) {
        ShowFieldsNote(NamesLeftOutNote(*columns.names));
    }
}

void TForm1::ShowFieldsNote(const QString& note) {
    if (FieldsNote1 == nullptr) {
        FieldsNote1 = new TNoteTip(*this);
        FieldsNote1->setObjectName(QStringLiteral("FieldsNote"));
        // Typing in a field answers the note.
        for (TValueMemo* memo : {ui.Memo1, ui.Memo2}) {
            connect(memo, &QPlainTextEdit::textChanged, FieldsNote1, &TNoteTip::Dismiss);
        }
    }
    FieldsNote1->ShowAt(note, ui.Memo1->mapToGlobal(QPoint(0, ui.Memo1->height())));
}

void TForm1::ShowFieldMenu(TValueMemo* memo, const QPoint& position) {
    const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu(position));
    FieldsUndo->TakeOverMenu(*menu, *memo);
    menu->addSeparator();
    QAction* openData = menu->addAction(tr("Open data…"));
    connect(openData, &QAction::triggered, this, [this] { OpenDataClick(); });
    AddRecentMenu(*menu);
    menu->addSeparator();
    menu->addAction(Guide1);
    menu->exec(memo->viewport()->mapToGlobal(position));
}

void TForm1::AddRecentMenu(QMenu& menu) {
    QMenu* recent = menu.addMenu(tr("Open recent"));
    recent->setObjectName(QStringLiteral("RecentMenu"));
    recent->setToolTipsVisible(true);
    const QStringList files = RecentFiles();
    recent->setEnabled(!files.isEmpty());
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Numbered for the keyboard; a long path loses its middle, and the tooltip has it whole.
        const QString shown = recent->fontMetrics().elidedText(QDir::toNativeSeparators(files[i]),
                                                               Qt::ElideMiddle, 480);
        QAction* file = recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        file->setToolTip(QDir::toNativeSeparators(files[i]));
        connect(file, &QAction::triggered, this,
                [this, path = files[i]] { OpenRecentClick(path); });
    }
    recent->addSeparator();
    QAction* clear = recent->addAction(tr("Clear recent"));
    connect(clear, &QAction::triggered, this, [] { ClearRecentFiles(); });
}

void TForm1::OpenRecentClick(const QString& path) {
    if (!QFileInfo::exists(path)) {
        ForgetRecentFile(path);
        ShowFieldsNote(tr("%1 no longer exists and was taken off the recent files.")
                           .arg(QDir::toNativeSeparators(path)));
        return;
    }
    OpenDataFile(path);
}

void TForm1::OpenDataClick() {
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open data"), RememberedFolder(TFolder::Open),
                                     tr("Data files (*.csv *.tsv *.txt);;All files (*)"));
    if (!path.isEmpty()) {
        OpenDataFile(path);
    }
}

void TForm1::Button1Click() {
    const char separator = brenvale::DecimalSeparator();
    const brenvale::TRunOutcome outcome =
        brenvale::RunAnalysis(FieldText1->Lines(separator), FieldText2->Lines(separator),
                              ui.SpinEdit1->text().toStdString(), separator);
    DetailsWindow1->NoteOutcome(outcome);
    if (outcome.status == brenvale::TRunStatus::Refused) {
        brenvale::ShowMessage(Text(outcome.message));
        return;
    }
    // The run clamps the group count as the field does; a click that did not take the focus
    // from the field shows the clamped number too.
    ui.SpinEdit1->clampValue();
    if (outcome.status == brenvale::TRunStatus::Failed) {
        std::rethrow_exception(outcome.failure);
    }
    ShowRun(outcome.run);
}

void TForm1::ShowRun(std::shared_ptr<const brenvale::TRun> run) {
    for (std::size_t line = 0; line < ResultLines.size(); ++line) {
        ShowResultLine(*ResultLines[line], FittedAreas[line], Text(run->lines[line]),
                       static_cast<qsizetype>(brenvale::ResultPrefix[line].size()),
                       ResultArea(line), ResultFont());
        ResultLines[line]->setAccessibleDescription(Text(run->values[line]));
    }
    SetRatioToolTip(RatioToolTip(*run));
    ui.PrecisionWarning->setAccessibleDescription(Text(run->warning.text));
    ui.PrecisionWarning->setVisible(run->warning.shown);
    HideWarningTip();
    run_ = std::move(run);
    RatioTipTimer->start();
    RunActions->SetRun(run_);
    DetailsWindow1->SetRun(run_);
    ShowDetails1->setEnabled(true);
}

void TForm1::SetRatioToolTip(const QString& toolTip) {
    ui.Label7->setToolTip(toolTip);
    ui.Label7->setAccessibleDescription(toolTip);
}

void TForm1::ShowWarningTip() {
    // A tooltip of the window's own, since Qt's would stand below the pointer, over the results:
    // wrapped to the width of the sign, just above it, where it covers the fields' ends.
    if (WarningTip1 == nullptr) {
        WarningTip1 = new QLabel(this, Qt::ToolTip);
        WarningTip1->setObjectName(QStringLiteral("PrecisionWarningTip"));
        StyleAsTip(*WarningTip1);
        WarningTip1->setWordWrap(true);
    }
    WarningTip1->setText(Text(run_->warning.text));
    const QWidget& sign = *ui.PrecisionWarning;
    WarningTip1->setFixedWidth(sign.width());
    WarningTip1->setFixedHeight(WarningTip1->heightForWidth(sign.width()));
    WarningTip1->move(sign.mapToGlobal(QPoint(0, -WarningTip1->height() - 2)));
    WarningTip1->show();
}

void TForm1::HideWarningTip() {
    if (WarningTip1 != nullptr) {
        WarningTip1->hide();
    }
}

QRect TForm1::ResultArea(std::size_t line) const {
    const QLabel& label = *ResultLines[line];
    const QRect frame = ui.Bevel1->geometry();
    // As far from the frame's right edge as the lines are from its left one, and down to the
    // next line, or to the frame's bottom, with a gap of two pixels.
    const int right = frame.right() - (label.x() - frame.left());
    const int bottom = line + 1 < ResultLines.size() ? ResultLines[line + 1]->y() - 2
                                                     : frame.bottom() - ui.Bevel1->frameWidth() - 1;
    return QRect(QPoint(label.x(), label.y()), QPoint(right, bottom));
}

void TForm1::Button2Click() {
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
    // Disabling clears this window's focus; "OK" on the About window gives it back.
    AboutBox->SetReturnFocus(focusWidget());
    setEnabled(false);
}

void TForm1::GuideClick() {
    if (GuideWindow1 == nullptr) {
        GuideWindow1 = new TGuideWindow(this);
    }
    GuideWindow1->ShowGuide();
}

void TForm1::ShowDetailsClick() {
    if (isEnabled() && run_) {
        DetailsWindow1->ShowDetails();
    }
}
