// Reads a modal message box as a person sees it, then presses its OK.
#pragma once

#include <functional>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// The box's text as a person reads it: the zero-width spaces that let a long run wrap are not seen.
inline QString ReadBoxText(const QMessageBox* box) {
    return box->text().remove(QChar(0x200B));
}

// Whether the box's text, laid out as its label lays it out, lies wholly inside the label, and the
// label inside the box and the box on the screen: nothing of the text is cut off.
inline bool BoxTextFits(const QMessageBox* box) {
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr || !label->isVisible()) {
        return false;
    }
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
    const QRect screen = box->screen()->availableGeometry();
    return room.contains(needed) && box->rect().contains(label->geometry()) &&
           screen.contains(box->frameGeometry());
}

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
    bool textFits = false;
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
        seen.text = ReadBoxText(box);
        seen.textFits = BoxTextFits(box);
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
