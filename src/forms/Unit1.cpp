#include "Unit1.h"

#include "about.h"
#include "DetailsPopup.h"

#include <analysis.h>
#include <array>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <shell.h>
#include <span>
#include <statistics.h>

TForm1* Form1 = nullptr;

namespace {

// A line is what was typed between two line breaks, a QTextBlock, however word wrap shows it.
// A last line that is empty is not counted, so one trailing line break adds nothing. The count
// never walks the text: a field with 100,000 lines is refused as quickly as one with 501.
int LineCount(const QPlainTextEdit& memo) {
    const QTextDocument& document = *memo.document();
    // length() counts the block's separator: 1 is an empty line.
    return document.blockCount() - (document.lastBlock().length() == 1 ? 1 : 0);
}

// Laying out a line without blanks at word boundaries takes time that grows with the square of
// its length (a pasted line of 80,000 digits took 5 s). A field holding a line longer than this
// wraps anywhere, which is linear, and goes back to word boundaries once no such line is left.
constexpr int LongestWordWrappedLine = 2000;

bool AnyLongLine(QTextBlock from, const QTextBlock& to) {
    for (; from.isValid(); from = from.next()) {
        if (from.length() > LongestWordWrappedLine) {
            return true;
        }
        if (from == to) {
            break;
        }
    }
    return false;
}

void KeepWrappingLinear(QPlainTextEdit& memo) {
    QObject::connect(memo.document(), &QTextDocument::contentsChange, &memo,
                     [&memo](int position, int, int added) {
                         const QTextDocument& document = *memo.document();
                         if (memo.wordWrapMode() != QTextOption::WrapAnywhere) {
                             if (AnyLongLine(document.findBlock(position),
                                             document.findBlock(position + added))) {
                                 memo.setWordWrapMode(QTextOption::WrapAnywhere);
                             }
                         } else if (!AnyLongLine(document.firstBlock(), document.lastBlock())) {
                             memo.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                         }
                     });
}

// The prefixes of Label4 to Label7. Without their " : " they name the lines, for a screen reader
// and in the copied results.
constexpr std::array<const char*, 4> resultPrefix = {
    "Factor influence : ", "Factor influence mistake : ", "Casual influence : ",
    "Relation of deviathes : "};

QString ResultName(std::size_t line) {
    return QLatin1String(resultPrefix[line]).chopped(3);
}

// The number as the line shows it, without the padding blanks that only right-justify it.
//   "Factor influence :  0.904" -> "0.904"
QString ShownValue(const QLabel& label, std::size_t line) {
    return label.text().mid(static_cast<qsizetype>(qstrlen(resultPrefix[line]))).trimmed();
}

void ShowResult(QLabel& label, std::size_t line, float index) {
    label.setText(QLatin1String(resultPrefix[line]) +
                  QString::fromStdString(brenvale::FormatIndex(index)));
    label.adjustSize();
    label.setAccessibleDescription(ShownValue(label, line));
}

double Probability(const brenvale::TDispersionDetails& details) {
    return brenvale::FisherUpperTail(details.result.RelationOfDeviations, details.factorDegrees,
                                     details.residualDegrees);
}

// Four decimals; below what they can show, only the bound.
//   0.0036 -> "p = 0.0036";  0.00004 -> "p < 0.0001"
QString ProbabilityText(double p) {
    return p < 0.0001 ? QStringLiteral("p < 0.0001")
                      : QStringLiteral("p = ") + QString::number(p, 'f', 4);
}

//   "F(1, 4) = 37.500, p = 0.0036" and a line that says what p is.
QString RatioToolTip(const brenvale::TDispersionDetails& details, const QString& ratio) {
    return QStringLiteral("F(%1, %2) = %3, %4\nDegrees of freedom %1 and %2; p is the probability "
                          "of a ratio at least this large by chance")
        .arg(QString::number(details.factorDegrees), QString::number(details.residualDegrees),
             ratio, ProbabilityText(Probability(details)));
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
    for (QLabel* label : {ui.Label1, ui.Label2, ui.Label3}) {
        label->adjustSize();
    }
    for (QPlainTextEdit* memo : {ui.Memo1, ui.Memo2}) {
        memo->installEventFilter(this);
        KeepWrappingLinear(*memo);
    }
    brenvale::ConnectHandler(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    brenvale::ConnectHandler(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    const std::array<QLabel*, 4> lines = {ui.Label4, ui.Label5, ui.Label6, ui.Label7};
    for (std::size_t line = 0; line < lines.size(); ++line) {
        lines[line]->setAccessibleName(ResultName(line));
    }
    DetailsPopup1 = new TDetailsPopup(this);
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
    // Shift+Enter would break the displayed line inside one QTextBlock; it starts a new line,
    // as Enter does, so that every shown line is a line of its own.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::InsertLineSeparator)) {
        static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    if (InResults(watched)) {
        switch (event->type()) {
        case QEvent::Enter:
            if (isEnabled() && DetailsPopup1->HasRun() && !DetailsPopup1->isVisible()) {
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
    const int count = LineCount(*ui.Memo1);
    if (count > brenvale::MaxPairs) {
        brenvale::ShowMessage(QStringLiteral(
            "More than 500 pair of values! Turn to creator of this programm, please."));
        return;
    }
    if (count != LineCount(*ui.Memo2)) {
        brenvale::ShowMessage(
            QStringLiteral("Number of independent values differ from Number of dependent values"));
        return;
    }

    // Pair by pair, x before y: the first line that fails to convert or to store is reported.
    const char separator = brenvale::DecimalSeparator();
    std::array<float, brenvale::MaxPairs> x;
    std::array<float, brenvale::MaxPairs> y;
    QTextBlock line1 = ui.Memo1->document()->firstBlock();
    QTextBlock line2 = ui.Memo2->document()->firstBlock();
    for (int j = 0; j < count; ++j, line1 = line1.next(), line2 = line2.next()) {
        x[j] = brenvale::StoreSample(brenvale::TextToWide(line1.text().toStdString(), separator));
        y[j] = brenvale::StoreSample(brenvale::TextToWide(line2.text().toStdString(), separator));
    }

    // A click that did not take the focus from the field would leave an unclamped number.
    ui.SpinEdit1->clampValue();
    const int k = ui.SpinEdit1->value();

    const auto xs = std::span(x).first(static_cast<std::size_t>(count));
    const auto ys = std::span(y).first(static_cast<std::size_t>(count));
    const brenvale::TDispersionDetails details = brenvale::AnalyseDispersionDetails(xs, ys, k);
    const brenvale::TDispersionResult& result = details.result;

    ShowResult(*ui.Label4, 0, result.FactorInfluence);
    ShowResult(*ui.Label5, 1, result.FactorInfluenceMistake);
    ShowResult(*ui.Label6, 2, result.CasualInfluence);
    ShowResult(*ui.Label7, 3, result.RelationOfDeviations);

    const QString toolTip = RatioToolTip(details, ShownValue(*ui.Label7, 3));
    ui.Label7->setToolTip(toolTip);
    ui.Label7->setAccessibleDescription(toolTip);
    DetailsPopup1->SetRun(xs, ys, details);
    ShowDetails1->setEnabled(true);
    CopyResults1->setEnabled(true);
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
    if (isEnabled() && DetailsPopup1->HasRun()) {
        DetailsPopup1->ShowBeside(ui.Bevel1);
    }
}

void TForm1::CopyResultsClick() {
    if (!DetailsPopup1->HasRun()) {
        return;
    }
    const brenvale::TDispersionDetails& details = DetailsPopup1->Details();
    const std::array<const QLabel*, 4> lines = {ui.Label4, ui.Label5, ui.Label6, ui.Label7};
    QStringList rows;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        rows << ResultName(line) + QLatin1Char('\t') + ShownValue(*lines[line], line);
    }
    rows << QStringLiteral("Factor degrees of freedom\t%1").arg(details.factorDegrees)
         << QStringLiteral("Residual degrees of freedom\t%1").arg(details.residualDegrees)
         // A number, not the tooltip's "< 0.0001", so that the cell can be computed with.
         << QStringLiteral("Probability by chance\t%1")
                .arg(QString::number(Probability(details), 'g', 4));
    QGuiApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
}
