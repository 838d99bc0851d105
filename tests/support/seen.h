// What a person sees of the message boxes and menus that an action opens, and the click that
// closes each: a box or a menu holds the action until it is closed.
#pragma once

#include <functional>
#include <QList>
#include <QMessageBox>
#include <QStringList>

class QMenu;
class QWindow;

// Runs action; each time a message box or a menu of type T (whichever is the active modal or
// popup widget) is shown, hands it to close, which reads it and must close it.
void WhileEachShown(const std::function<void()>& action, const char* type,
                    const std::function<void(QWidget&)>& close);

template <class T>
void WhileEachShown(const std::function<void()>& action, const std::function<void(T&)>& close) {
    WhileEachShown(action, T::staticMetaObject.className(),
                   [&close](QWidget& shown) { close(static_cast<T&>(shown)); });
}

// The box's text as a person reads it: the zero-width spaces that let a long run wrap are unseen.
QString ReadBoxText(const QMessageBox& box);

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
    // The window it stands over: its parent, and the window it is transient for.
    const QWidget* parent = nullptr;
    const QWindow* transientParent = nullptr;
    // The whole text lies inside the box's label, the label inside the box, the box on the
    // screen: nothing of it is cut off.
    bool textFits = false;
};

// Runs action and reads every message box it opens, clicking the OK of each with the mouse.
QList<TSeenBox> BoxesDuring(const std::function<void()>& action);

// The one message box that action opens (shown false when none); a second one fails the test.
TSeenBox CaptureBox(const std::function<void()>& action);

struct TSeenMenu {
    bool shown = false;
    QStringList items;
    QList<bool> enabled;
};

// Runs open and reads the menu it opens, then clicks the item choice (Escape when it is empty or
// disabled).
TSeenMenu ChooseFromMenu(const std::function<void()>& open, const QString& choice);

// Runs open and follows path through the menu it opens and its submenus: reads each menu, opens
// the submenu of path's item at that depth from the keyboard, and clicks the last item. Where an
// item is missing or disabled, every menu is closed. One menu seen a depth reached.
//   ChooseThroughMenus(open, {"Open recent", "Clear recent"})
QList<TSeenMenu> ChooseThroughMenus(const std::function<void()>& open, const QStringList& path);
