// The bare window's start-up to its first paint: the baseline of startup_bench, timed the same
// way by gui_bench.
#include "bare_window.h"
#include "first_paint.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TBareWindow window;
    TFirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}
