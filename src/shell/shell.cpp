#include "shell.h"

#include <analysis.h>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QMessageBox>

namespace brenvale {

namespace {

char decimalSeparator = '.';

// A box cannot show a pasted line of a million characters, and laying one out stalls the program
// for seconds: past this length the middle of the text gives way to an ellipsis.
constexpr qsizetype LongestBoxText = 1000;

QString Shortened(const QString& text) {
    if (text.size() <= LongestBoxText) {
        return text;
    }
    constexpr qsizetype half = (LongestBoxText - 1) / 2;
    return text.left(half) + QChar(0x2026) + text.right(half);
}

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    // No parent: the box is centred on the screen and blocks every window of the program.
    QMessageBox box(icon, ApplicationTitle(), Shortened(text), QMessageBox::Ok);
    // A line such as "<b>1</b>" must be shown as typed, not rendered.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

void RequirePictureFormats() {
    // The About window's picture is a GIF inside its window description.
    if (!QImageReader::supportedImageFormats().contains("gif")) {
        throw Exception("The GIF picture format is not available");
    }
}

} // namespace

QString TitleFromProgramPath(const QString& path) {
    const QString normal = QDir::fromNativeSeparators(path);
    QString name = normal.mid(normal.lastIndexOf(QLatin1Char('/')) + 1);
    if (const qsizetype dot = name.indexOf(QLatin1Char('.')); dot >= 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return name;
    }
    return name.front() + name.mid(1).toLower();
}

QString ApplicationTitle() {
    if (const auto* application = qobject_cast<const TApplication*>(QCoreApplication::instance())) {
        return application->Title();
    }
    return TitleFromProgramPath(QCoreApplication::applicationFilePath());
}

char DecimalSeparator() {
    return decimalSeparator;
}

void ReadRegionalSettings() {
    const QString point = QLocale::system().decimalPoint();
    const char16_t first = point.isEmpty() ? u'.' : point.front().unicode();
    // Lines reach the conversion as UTF-8 bytes, so only a separator within ASCII can be matched.
    decimalSeparator = first > 0 && first < 0x80 ? static_cast<char>(first) : '.';
}

void ApplyStartUpSettings() {
    ApplyArithmeticSettings();
    ReadRegionalSettings();
}

void ShowMessage(const QString& text) {
    ShowBox(QMessageBox::NoIcon, text);
}

void ShowException(const Exception& failure) {
    if (dynamic_cast<const EAbort*>(&failure) != nullptr) {
        return;
    }
    ShowBox(QMessageBox::Critical, QString::fromStdString(FullStopped(failure.Message())));
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& failure) {
        ShowException(failure);
    }
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(TitleFromProgramPath(applicationFilePath())) {
    setWindowIcon(QIcon(QStringLiteral(":/images/MAINICON.ico")));
    // A Wayland desktop finds the program's entry, and with it the theme icon, by this name alone.
    setDesktopFileName(QStringLiteral(BRENVALE_APP_ID));
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadRegionalSettings();
    }
    return QApplication::event(event);
}

int RunApplication(const TWindows& windows) {
    QWidget* mainWindow = nullptr;
    try {
        RequirePictureFormats();
        mainWindow = windows.create();
    } catch (const std::exception& failure) {
        windows.destroy();
        ShowBox(QMessageBox::Critical, QString::fromUtf8(failure.what()));
        return 1;
    }
    // Closing the main window ends the program, whatever else is shown; closing any other
    // window only hides it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->setAttribute(Qt::WA_QuitOnClose, window == mainWindow);
    }
    mainWindow->show();
    const int code = QApplication::exec();
    windows.destroy();
    return code;
}

int RunProgram(int& argc, char** argv, const TWindows& windows) {
    ApplyStartUpSettings();
    TApplication application(argc, argv);
    return RunApplication(windows);
}

} // namespace brenvale
