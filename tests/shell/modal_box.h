// Reads a modal message box as a person sees it, then presses its OK.
#pragma once

#include <functional>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

struct TSeenBox {
    bool shown = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    int buttonCount = 0;
    bool okIsDefault = false;
    bool okIsEscape = false;
    bool plainText = false;
    bool applicationModal = false;
};

// Runs action; if it opens a message box, records it and clicks its OK with the mouse.
inline TSeenBox CaptureBox(const std::function<void()>& action) {
    TSeenBox seen;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || seen.shown) {
            return;
        }
        seen.shown = true;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.buttonCount = static_cast<int>(box->buttons().size());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.okIsDefault = ok != nullptr && box->defaultButton() == ok;
        seen.okIsEscape = ok != nullptr && box->escapeButton() == ok;
        seen.plainText = box->textFormat() == Qt::PlainText;
        seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
        poll.stop();
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}
