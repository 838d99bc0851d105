#include "seen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

void WhileEachShown(const std::function<void()>& action, const char* type,
                    const std::function<void(QWidget&)>& close) {
    // The widget last handed over, until it is hidden: a new one may take the address of one
    // that is gone, and the pointer is cleared when it is.
    QPointer<QWidget> handled;
    bool closing = false;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (handled != nullptr && !handled->isVisible()) {
            handled = nullptr;
        }
        QWidget* shown = QApplication::activePopupWidget();
        if (shown == nullptr) {
            shown = QApplication::activeModalWidget();
        }
        if (closing || shown == nullptr || !shown->inherits(type) || !shown->isVisible() ||
            shown == handled) {
            return;
        }
        handled = shown;
        closing = true;
        close(*shown);
        closing = false;
    });
    poll.start();
    action();
}

QString ReadBoxText(const QMessageBox& box) {
    return box.text().remove(QChar(0x200B));
}

namespace {

// Lays the text out as the box's label does, in the label's room.
bool BoxTextFits(const QMessageBox& box) {
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr || !label->isVisible()) {
        return false;
    }
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
    return room.contains(needed) && box.rect().contains(label->geometry()) &&
           box.screen()->availableGeometry().contains(box.frameGeometry());
}

} // namespace

QList<TSeenBox> BoxesDuring(const std::function<void()>& action) {
    QList<TSeenBox> boxes;
    WhileEachShown<QMessageBox>(action, [&boxes](QMessageBox& box) {
        TSeenBox seen;
        seen.shown = true;
        seen.caption = box.windowTitle();
        seen.text = ReadBoxText(box);
        seen.textFits = BoxTextFits(box);
        seen.icon = box.icon();
        seen.buttons = box.standardButtons();
        seen.buttonCount = static_cast<int>(box.buttons().size());
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        seen.okIsDefault = ok != nullptr && box.defaultButton() == ok;
        seen.okIsEscape = ok != nullptr && box.escapeButton() == ok;
        seen.plainText = box.textFormat() == Qt::PlainText;
        seen.applicationModal = box.windowModality() == Qt::ApplicationModal;
        seen.parent = box.parentWidget();
        seen.transientParent =
            box.windowHandle() != nullptr ? box.windowHandle()->transientParent() : nullptr;
        boxes.append(seen);
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box.reject();
        }
    });
    return boxes;
}

TSeenBox CaptureBox(const std::function<void()>& action) {
    const QList<TSeenBox> boxes = BoxesDuring(action);
    if (boxes.size() > 1) {
        QTest::qFail(qPrintable(QStringLiteral("a second message box: ") + boxes[1].text), __FILE__,
                     __LINE__);
    }
    return boxes.value(0);
}

TSeenMenu ChooseFromMenu(const std::function<void()>& open, const QString& choice) {
    TSeenMenu seen;
    WhileEachShown<QMenu>(open, [&](QMenu& menu) {
        seen.shown = true;
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            seen.items << action->text();
            seen.enabled << action->isEnabled();
            if (action->text() == choice && action->isEnabled()) {
                chosen = action;
            }
        }
        if (chosen != nullptr) {
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(chosen).center());
        } else {
            QTest::keyClick(&menu, Qt::Key_Escape);
        }
    });
    return seen;
}

QList<TSeenMenu> ChooseThroughMenus(const std::function<void()>& open, const QStringList& path) {
    QList<TSeenMenu> seen;
    QList<QPointer<QMenu>> opened;
    WhileEachShown<QMenu>(open, [&](QMenu& menu) {
        const qsizetype depth = seen.size();
        opened << &menu;
        TSeenMenu& shown = seen.emplace_back();
        shown.shown = true;
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            shown.items << action->text();
            shown.enabled << action->isEnabled();
            if (depth < path.size() && action->text() == path[depth] && action->isEnabled()) {
                chosen = action;
            }
        }
        if (chosen == nullptr) {
            for (qsizetype i = opened.size() - 1; i >= 0; --i) {
                if (opened[i] != nullptr) {
                    opened[i]->hide();
                }
            }
        } else if (chosen->menu() != nullptr && depth + 1 < path.size()) {
            menu.setActiveAction(chosen);
            QTest::keyClick(&menu, Qt::Key_Right);
        } else {
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(chosen).center());
        }
    });
    return seen;
}
