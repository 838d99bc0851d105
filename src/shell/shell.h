// The application shell: the application object, start-up and ending, the plain message box and
// the default error report that every failure escaping an event handler reaches.
#pragma once

#include <analysis.h>
#include <functional>
#include <optional>
#include <QApplication>
#include <QString>
#include <run.h>
#include <string>

namespace brenvale {

// Ends a handler silently; the error report shows nothing for it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// The title rule: what follows the last path separator, cut before its first ".", every
// character after the first in lower case.
//   "/opt/bin/BRENVALE.EXE" -> "Brenvale";  "brenvale.exe" -> "brenvale";  "my.tool.exe" -> "my"
QString TitleFromProgramPath(const QString& path);

// Caption of every message box and error report; the program file's name by the title rule.
QString ApplicationTitle();

// The decimal separator of the regional settings as last read: the first character of
// QLocale::system().decimalPoint(), '.' when it cannot be read.
char DecimalSeparator();

// Reads the regional settings again: at start-up and on every QEvent::LocaleChange.
void ReadRegionalSettings();

// The platform theme to ask Qt for, from the desktops that XDG_CURRENT_DESKTOP names and the
// theme the person chose (QT_QPA_PLATFORMTHEME): on GNOME and KDE the desktop portal's, so that
// the file dialogs are the desktop's own (a theme that leaves all else to the desktop's theme,
// and the dialogs to it too where no portal answers); nothing where a theme was chosen or on
// another desktop.
//   ("GNOME", "") -> "xdgdesktopportal";  ("ubuntu:GNOME", "") -> "xdgdesktopportal"
//   ("KDE", "") -> "xdgdesktopportal";  ("KDE", "gtk3") -> "";  ("XFCE", "") -> ""
QString PlatformThemeFor(const QString& desktops, const QString& chosen);

// Steps that precede the application object: arithmetic settings, regional settings, the
// platform theme.
void ApplyStartUpSettings();

// What a message box shows of a text, so that it quotes a typed line whole: control characters
// as their pictures, past LongestMessage the middle elided between whole graphemes (ElideMiddle),
// and a zero-width space between the graphemes of a run too long to wrap at a word boundary.
//   "'2\u00003'" -> "'2\u24003'" ("'2␀3'");  "a\tb" -> "a\u2409b"
QString BoxText(const QString& text);

// The window a message box or a dialog stands over: the program's active window, else its main
// window once the program runs it; none before that.
QWidget* ActiveWindow();

// The plain message box: the text unchanged, no icon, one OK that Enter and Escape press, modal,
// over the window given, else over the active window.
void ShowMessage(const QString& text, QWidget* over = nullptr);

// The default error report: nothing for EAbort, otherwise the full-stopped message with the
// stop icon and one OK, over the active window.
void ShowException(const Exception& failure);

// Runs one click handler; a failure that leaves it goes to the default error report and the
// handler is not resumed.
void RunHandler(const std::function<void()>& handler);

// Connects a click handler through RunHandler. Every handler enters the program's code here, so
// no exception travels through Qt's own frames: Qt Widgets is built without unwinding cleanups,
// and each failure carried up to QApplication::notify() would leak what those frames hold.
//   ConnectHandler(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
template <class Sender, class Signal, class Window>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, Window* window,
                                       void (Window::*handler)()) {
    return QObject::connect(sender, signal, window, [window, handler] {
        RunHandler([window, handler] { (window->*handler)(); });
    });
}

// The program's language: the first of the desktop's languages (QLocale::uiLanguages()) that is
// English, the texts' own, or that the program has a translation for; with a translation, Qt's
// own texts (its dialogs, the fields' menus) in the same language, and the texts composed below
// the windows too (brenvale::Translate). Nothing is loaded for English or a language without a
// translation, so every text stays as written.
//   LANGUAGE=en, LANG=ru_RU.UTF-8 -> English;  LANG=ru_RU.UTF-8 -> Russian;  LANG=de_DE -> English
void LoadTranslations(QCoreApplication& application);

// The one application object: its title, its icon, the names its settings are kept by, the
// program's language (LoadTranslations), and the regional settings read again whenever the
// desktop announces a change.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    QString Title() const { return title_; }

protected:
    bool event(QEvent* event) override;

private:
    QString title_;
};

// The program's windows: create() makes them in their order and returns the main window;
// destroy() destroys whatever exists, in the reverse order.
struct TWindows {
    std::function<QWidget*()> create;
    std::function<void()> destroy;
};

// What the command line asks: an exit status when it has been answered (--help and --version
// print on standard output and give 0; a wrong command line is told on standard error and
// gives 2), otherwise the data file it names, if any.
//   {"Brenvale"} -> go on, no file;  {"Brenvale", "a.csv"} -> go on with "a.csv"
//   {"Brenvale", "--version"} -> prints "Brenvale 0.5", 0;  {"Brenvale", "-x"} -> 2
struct TCommandLine {
    std::optional<int> exitStatus;
    QString dataFile;
};
TCommandLine ReadCommandLine(const QStringList& arguments);

// Creates the windows, runs the event loop until the main window closes and destroys them.
// shown(), when given, runs from the event loop once the main window is shown.
// Returns 0 after a normal end, 1 after a failure while the windows were being created.
int RunApplication(const TWindows& windows, const std::function<void()>& shown = {});

// The whole start-up in its order, the command line read, then RunApplication; a data file named
// on the command line goes to openFile() once the main window is shown.
int RunProgram(int& argc, char** argv, const TWindows& windows,
               const std::function<void(const QString& path)>& openFile = {});

} // namespace brenvale
