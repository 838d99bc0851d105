// The entry of a test program that needs the application: the program's own start-up settings
// and application object, then the tests of TestClass.
#pragma once

#include <QTest>
#include <shell.h>

#define BRENVALE_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char** argv) {                                                              \
        brenvale::ApplyStartUpSettings();                                                          \
        brenvale::TApplication application(argc, argv);                                            \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
