#include "bare_window.h"

namespace {

QFont PixelFont(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TBareWindow::TBareWindow() {
    setWindowTitle(QStringLiteral("Monofactorial dispersional analysis"));
    setGeometry(312, 150, 336, 486);
    setFixedSize(336, 486);
    setFont(PixelFont("MS Sans Serif", 11));
    const QFont caption = PixelFont("Arial", 16);
    const QFont result = PixelFont("Arial", 19);

    bevel.setGeometry(6, 324, 325, 154);
    bevel.setFrameShape(QFrame::Box);
    bevel.setFrameShadow(QFrame::Sunken);
    const struct {
        const char* text;
        QPoint at;
    } captionTexts[] = {{"Number of groups", {24, 276}},
                        {"Undependent factor", {6, 9}},
                        {"Dependent factor", {159, 9}}};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        captions[i] = new QLabel(QString::fromLatin1(captionTexts[i].text), this);
        captions[i]->setFont(caption);
        captions[i]->move(captionTexts[i].at);
        captions[i]->adjustSize();
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i] = new QLabel(this);
        results[i]->setFont(result);
        results[i]->setGeometry(15, 342 + 34 * static_cast<int>(i), 5, 22);
        results[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    for (QPlainTextEdit* memo : {&memo1, &memo2}) {
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setTabChangesFocus(true);
    }
    memo1.setGeometry(39, 30, 70, 220);
    memo2.setGeometry(180, 30, 70, 220);
    spin.setGeometry(159, 273, 46, 22);
    spin.setRange(2, 10);
    go.setGeometry(264, 210, 61, 37);
    go.setText(QStringLiteral("GO !"));
    go.setFont(caption);
    about.setGeometry(264, 45, 60, 25);
    about.setText(QStringLiteral("About..."));
}

void TBareWindow::ShowLines(const std::array<QString, 4>& lines) {
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i]->setText(lines[i]);
        results[i]->adjustSize();
    }
}
