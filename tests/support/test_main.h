// The entry of a test program that needs the application: a scratch home, the program's own
// start-up settings and application object, then the tests of TestClass.
#pragma once

#include <optional>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <shell.h>

// The user's home and folders for settings, caches and data, for one test program: a temporary
// folder of its own, removed when the program ends, so that what the windows remember (the
// program's settings, the file dialogs' history in QtProject.conf) never reaches the real user's
// settings. Made before the application, which reads them once. A test program that another one
// starts with BRENVALE_SHARED_TEST_HOME set takes that folder instead, so that two starts of the
// windows remember in one place.
class TScratchHome {
public:
    TScratchHome() {
        QByteArray home = qgetenv("BRENVALE_SHARED_TEST_HOME");
        if (home.isEmpty()) {
            folder_.emplace();
            if (!folder_->isValid()) {
                qFatal("no temporary folder for the scratch home: %s",
                       qPrintable(folder_->errorString()));
            }
            home = QFile::encodeName(folder_->path());
        }
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_CACHE_HOME", home + "/.cache");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
        qputenv("XDG_STATE_HOME", home + "/.local/state");
    }

private:
    std::optional<QTemporaryDir> folder_;
};

// The start-up of a test program as the program's own, then run(), whose result is the exit
// status. The file dialogs are Qt's own, whose fields a test can fill in, where the program uses
// the desktop's (its portal on GNOME and KDE) wherever the platform has one.
template <class Run> int RunTestProgram(int& argc, char** argv, const Run& run) {
    const TScratchHome home;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    brenvale::ApplyStartUpSettings();
    brenvale::TApplication application(argc, argv);
    return run();
}

#define BRENVALE_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char** argv) {                                                              \
        return RunTestProgram(argc, argv, [&] {                                                    \
            TestClass test;                                                                        \
            return QTest::qExec(&test, argc, argv);                                                \
        });                                                                                        \
    }
