#pragma once

#include "ui_about.h"

#include <QPointer>
#include <QWidget>

// The About window: shown without modality in front of the main window, which is disabled
// by hand meanwhile; "OK" (or any close request) hides it and gives the main window back.
class TAboutBox : public QWidget {
    Q_OBJECT

public:
    // parent: the window this one stays in front of (its transient parent). It is not made
    // the QObject parent, because disabling a widget disables its child windows too; whoever
    // creates the About window deletes it.
    explicit TAboutBox(QWidget* parent = nullptr);

    // Disabling Form1 clears its focus, so "OK" restores the control recorded here.
    void SetReturnFocus(QWidget* control) { returnFocus_ = control; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button1Click();
    void Label2Click();
    void Label4Click();

    Ui::TAboutBox ui;
    QPointer<QWidget> owner_;
    QPointer<QWidget> returnFocus_;
};

extern TAboutBox* AboutBox;
