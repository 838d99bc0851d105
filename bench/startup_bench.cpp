// The program's start-up, ended at once when the main window has been painted for the first
// time: gui_bench times this whole process as the wait before a person sees the window.
#include "first_paint.h"

#include <about.h>
#include <shell.h>
#include <Unit1.h>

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
