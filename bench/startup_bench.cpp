// The program's start-up, ended at once when the main window has been painted for the first
// time: gui_bench times this whole process as the wait before a person sees the window.
#include <about.h>
#include <cstdlib>
#include <QEvent>
#include <QTimer>
#include <shell.h>
#include <Unit1.h>

namespace {

class TFirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // After this paint has reached the screen; no teardown is timed.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    return brenvale::RunProgram(argc, argv,
                                {[] {
                                     Form1 = new TForm1;
                                     AboutBox = new TAboutBox(Form1);
                                     Form1->installEventFilter(new TFirstPaint);
                                     return static_cast<QWidget*>(Form1);
                                 },
                                 [] {}});
}
