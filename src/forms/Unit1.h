// The main window: two value fields, the group count, "GO !" and the four result lines.
#pragma once

#include "ui_Unit1.h"

#include <QWidget>

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The GO action: the two refusals, the conversion pair by pair, the analysis, and only then
    // the four result lines. Catches nothing: a failure ends it and reaches the error report.
    void Button1Click();
    // "About...": shows the About window, then disables this window until its "OK".
    void Button2Click();

    Ui::TForm1 ui;
};

extern TForm1* Form1;
