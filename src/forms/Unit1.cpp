#include "Unit1.h"

#include "about.h"

#include <analysis.h>
#include <array>
#include <QKeyEvent>
#include <QTextBlock>
#include <shell.h>
#include <span>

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

void ShowResult(QLabel& label, const char* prefix, float index) {
    label.setText(QLatin1String(prefix) + QString::fromStdString(brenvale::FormatIndex(index)));
    label.adjustSize();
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
    ui.Memo1->installEventFilter(this);
    ui.Memo2->installEventFilter(this);
    brenvale::ConnectHandler(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    brenvale::ConnectHandler(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Shift+Enter would break the displayed line inside one QTextBlock; it starts a new line,
    // as Enter does, so that every shown line is a line of its own.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::InsertLineSeparator)) {
        static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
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

    const brenvale::TDispersionResult result =
        brenvale::AnalyseDispersion(std::span(x).first(static_cast<std::size_t>(count)),
                                    std::span(y).first(static_cast<std::size_t>(count)), k);

    ShowResult(*ui.Label4, "Factor influence : ", result.FactorInfluence);
    ShowResult(*ui.Label5, "Factor influence mistake : ", result.FactorInfluenceMistake);
    ShowResult(*ui.Label6, "Casual influence : ", result.CasualInfluence);
    ShowResult(*ui.Label7, "Relation of deviathes : ", result.RelationOfDeviations);
}

void TForm1::Button2Click() {
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
    // Disabling clears this window's focus; "OK" on the About window gives it back.
    AboutBox->SetReturnFocus(focusWidget());
    setEnabled(false);
}
