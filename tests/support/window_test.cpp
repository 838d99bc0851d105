#include "window_test.h"

#include <about.h>
#include <QSettings>

void TWindowTest::init() {
    if (StartsAsNewUser()) {
        QSettings().clear();
    }
    Form1 = new TForm1;
    AboutBox = new TAboutBox(Form1);
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Arrange();
}

void TWindowTest::cleanup() {
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
}
