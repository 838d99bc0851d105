// The baseline of the window benchmarks: a plain Qt window with the main window's widgets at
// their places and in their fonts, set directly, with nothing of the program behind them.
#pragma once

#include <array>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QWidget>

class TBareWindow : public QWidget {
public:
    TBareWindow();

    // What GO changes in it: the four result lines, each sized to its text.
    void ShowLines(const std::array<QString, 4>& lines);

    QPlainTextEdit memo1{this};
    QPlainTextEdit memo2{this};
    QSpinBox spin{this};
    QPushButton go{this};
    QPushButton about{this};
    QFrame bevel{this};
    std::array<QLabel*, 3> captions{};
    std::array<QLabel*, 4> results{};
};
