// Ends the process at once after the first paint of the window it watches has reached the
// screen, so that a whole-process timing is the wait before a person sees the window; nothing
// of the teardown is timed.
#pragma once

#include <cstdlib>
#include <QEvent>
#include <QObject>
#include <QTimer>

class TFirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }
};
