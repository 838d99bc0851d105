// The program entry: Form1 is created first, so it is the main window, then AboutBox, hidden.
#include <about.h>
#include <shell.h>
#include <Unit1.h>

namespace {

QWidget* CreateWindows() {
    Form1 = new TForm1;
    AboutBox = new TAboutBox(Form1);
    return Form1;
}

void DestroyWindows() {
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    return brenvale::RunProgram(argc, argv, {CreateWindows, DestroyWindows},
                                [](const QString& path) { Form1->OpenDataFile(path); });
}
