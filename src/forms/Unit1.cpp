#include "Unit1.h"

#include "about.h"
#include "DetailsPopup.h"
#include "ResultLine.h"

#include <analysis.h>
#include <array>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <run.h>
#include <shell.h>

TForm1* Form1 = nullptr;

namespace {

// A field's text in UTF-8, one typed line a line.
QByteArray FieldText(const TValueMemo& memo) {
    return memo.TypedText().toUtf8();
}

QString ResultName(std::size_t line) {
    const std::string_view name = brenvale::ResultName(line);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QFont PixelFont(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

// The result lines' designed font, which a line too wide for its place shrinks from.
QFont ResultFont() {
    return PixelFont("Arial", 19);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Four decimals; below what they can show, only the bound.
//   0.0036 -> "p = 0.0036";  0.00004 -> "p < 0.0001"
QString ProbabilityText(double p) {
    return p < 0.0001 ? QStringLiteral("p < 0.0001")
                      : QStringLiteral("p = ") + QString::number(p, 'f', 4);
}

//   "F(1, 4) = 37.500, p = 0.0036" and a line that says what p is.
QString RatioToolTip(const brenvale::TRun& run) {
    return QStringLiteral("F(%1, %2) = %3, %4\nDegrees of freedom %1 and %2; p is the probability "
                          "of a ratio at least this large by chance")
        .arg(QString::number(run.details.factorDegrees),
             QString::number(run.details.residualDegrees), Text(run.values[3]),
             ProbabilityText(run.probability));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // The rcc initializer of a static library is linked in only when something refers to it.
    Q_INIT_RESOURCE(forms);
    ui.setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    move(312, 150);
    // Set on the widgets, not by a style sheet, which would cost milliseconds of every start and
    // of every GO. The window's font reaches its child windows too (the details).
    setFont(PixelFont("MS Sans Serif", 11));
    for (QWidget* caption :
         std::initializer_list<QWidget*>{ui.Label1, ui.Label2, ui.Label3, ui.Button1}) {
        caption->setFont(PixelFont("Arial", 16));
    }
    for (QLabel* line : {ui.Label4, ui.Label5, ui.Label6, ui.Label7}) {
        line->setFont(ResultFont());
    }
    for (QLabel* label : {ui.Label1, ui.Label2, ui.Label3}) {
        label->adjustSize();
    }
    brenvale::ConnectHandler(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    brenvale::ConnectHandler(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    // In the frame's top right corner, above the first result line, so that it moves nothing.
    ui.PrecisionWarning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16));
    ui.PrecisionWarning->hide();
    const std::array<QLabel*, 4> lines = {ui.Label4, ui.Label5, ui.Label6, ui.Label7};
    for (std::size_t line = 0; line < lines.size(); ++line) {
        lines[line]->setAccessibleName(ResultName(line));
    }
    DetailsPopup1 = new TDetailsPopup(this);
    DetailsPopup1->setAttribute(Qt::WA_WindowPropagation);
    ui.Bevel1->installEventFilter(this);
    for (QLabel* label : lines) {
        label->installEventFilter(this);
    }
    // Window-wide shortcuts keep the results within reach of the keyboard without a tab stop of
    // their own; both stay disabled until a run has succeeded.
    ShowDetails1 = new QAction(QStringLiteral("Show details"), this);
    ShowDetails1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    CopyResults1 = new QAction(QStringLiteral("Copy results"), this);
    CopyResults1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    for (QAction* action : {ShowDetails1, CopyResults1}) {
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        addAction(action);
    }
    brenvale::ConnectHandler(ShowDetails1, &QAction::triggered, this, &TForm1::ShowDetailsClick);
    brenvale::ConnectHandler(CopyResults1, &QAction::triggered, this, &TForm1::CopyResultsClick);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (InResults(watched)) {
        switch (event->type()) {
        case QEvent::Enter:
            if (isEnabled() && run_ && !DetailsPopup1->isVisible()) {
                DetailsPopup1->ShowBeside(ui.Bevel1);
            }
            break;
        case QEvent::Leave:
            // Moving from the frame onto a line inside it leaves the one before it enters the
            // other; only once both have been delivered does it show whether the mouse has gone.
            QMetaObject::invokeMethod(
                this, [this] { HideDetailsUnlessHovered(); }, Qt::QueuedConnection);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                ShowDetailsClick();
            }
            break;
        default:
            break;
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
    menu.addAction(ShowDetails1);
    menu.addAction(CopyResults1);
    menu.exec(byKeyboard ? ui.Bevel1->mapToGlobal(QPoint(8, 8)) : event->globalPos());
}

bool TForm1::InResults(const QObject* object) const {
    return object == ui.Bevel1 || object == ui.Label4 || object == ui.Label5 ||
           object == ui.Label6 || object == ui.Label7;
}

void TForm1::HideDetailsUnlessHovered() {
    for (const QWidget* widget :
         {static_cast<QWidget*>(ui.Bevel1), static_cast<QWidget*>(ui.Label4),
          static_cast<QWidget*>(ui.Label5), static_cast<QWidget*>(ui.Label6),
          static_cast<QWidget*>(ui.Label7)}) {
        if (widget->underMouse()) {
            return;
        }
    }
    DetailsPopup1->hide();
}

void TForm1::Button1Click() {
    const QByteArray text1 = FieldText(*ui.Memo1);
    const QByteArray text2 = FieldText(*ui.Memo2);
    const auto lines1 =
        brenvale::SplitLines({text1.constData(), static_cast<std::size_t>(text1.size())});
    const auto lines2 =
        brenvale::SplitLines({text2.constData(), static_cast<std::size_t>(text2.size())});
    const brenvale::TRunOutcome outcome = brenvale::RunAnalysis(
        lines1, lines2, ui.SpinEdit1->text().toStdString(), brenvale::DecimalSeparator());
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
    const std::array<QLabel*, 4> labels = {ui.Label4, ui.Label5, ui.Label6, ui.Label7};
    for (std::size_t line = 0; line < labels.size(); ++line) {
        ShowResultLine(*labels[line], Text(run->lines[line]), ResultArea(line), ResultFont());
        labels[line]->setAccessibleDescription(Text(run->values[line]));
    }
    const QString toolTip = RatioToolTip(*run);
    ui.Label7->setToolTip(toolTip);
    ui.Label7->setAccessibleDescription(toolTip);
    const QString warning = Text(run->precisionWarningText);
    ui.PrecisionWarning->setToolTip(warning);
    ui.PrecisionWarning->setAccessibleDescription(warning);
    ui.PrecisionWarning->setVisible(run->precisionWarning);
    run_ = std::move(run);
    DetailsPopup1->SetRun(run_);
    ShowDetails1->setEnabled(true);
    CopyResults1->setEnabled(true);
}

QRect TForm1::ResultArea(std::size_t line) const {
    const std::array<const QLabel*, 4> labels = {ui.Label4, ui.Label5, ui.Label6, ui.Label7};
    const QLabel& label = *labels[line];
    const QRect frame = ui.Bevel1->geometry();
    // As far from the frame's right edge as the lines are from its left one, and down to the
    // next line, or to the frame's bottom, with a gap of two pixels.
    const int right = frame.right() - (label.x() - frame.left());
    const int bottom = line + 1 < labels.size() ? labels[line + 1]->y() - 2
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

void TForm1::ShowDetailsClick() {
    if (isEnabled() && run_) {
        DetailsPopup1->ShowBeside(ui.Bevel1);
    }
}

void TForm1::CopyResultsClick() {
    if (!run_) {
        return;
    }
    QStringList rows;
    for (std::size_t line = 0; line < run_->values.size(); ++line) {
        rows << ResultName(line) + QLatin1Char('\t') + Text(run_->values[line]);
    }
    rows << QStringLiteral("Factor degrees of freedom\t%1").arg(run_->details.factorDegrees)
         << QStringLiteral("Residual degrees of freedom\t%1").arg(run_->details.residualDegrees)
         // A number, not the tooltip's "< 0.0001", so that the cell can be computed with.
         << QStringLiteral("Probability by chance\t%1")
                .arg(QString::number(run_->probability, 'g', 4));
    QGuiApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
}
