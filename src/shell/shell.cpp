#include "shell.h"

#include <algorithm>
#include <analysis.h>
#include <cstdio>
#include <cstdlib>
#include <elide.h>
#include <language.h>
#include <memory>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTranslator>

namespace brenvale {

namespace {

char decimalSeparator = '.';

// The main window while RunApplication runs it.
QPointer<QWidget> mainWindow;

// A box wraps its text at word boundaries only; a longer run without one (a typed line of
// digits and semicolons) gets a break opportunity at every grapheme, so that its end is seen.
constexpr qsizetype LongestUnbrokenRun = 30;

// Control characters shown as their pictures; a line break stays one.
//   NUL -> U+2400 "␀";  TAB -> U+2409;  DEL -> U+2421
QString Pictured(QString text) {
    for (QChar& c : text) {
        if (c.unicode() < 0x20 && c != u'\n') {
            c = QChar(0x2400 + c.unicode());
        } else if (c.unicode() == 0x7F) {
            c = QChar(0x2421);
        }
    }
    return text;
}

// Past LongestMessage, the middle given way to an ellipsis, as the command line elides too.
QString Shortened(const QString& text) {
    const std::u16string shortened = ElideMiddle(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    return QString::fromStdU16String(shortened);
}

QString WrappableAnywhere(const QString& text) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    QString wrappable;
    qsizetype start = 0;
    for (qsizetype end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
        if (end - start > LongestUnbrokenRun) {
            graphemes.setPosition(start);
            for (qsizetype next = graphemes.toNextBoundary(); next > 0 && next < end;
                 next = graphemes.toNextBoundary()) {
                wrappable += QStringView(text).sliced(start, next - start);
                wrappable += QChar(0x200B);
                start = next;
            }
        }
        wrappable += QStringView(text).sliced(start, end - start);
        start = end;
    }
    return wrappable;
}

void ShowBox(QMessageBox::Icon icon, const QString& text, QWidget* over = nullptr) {
    // Transient for the window, which window managers then place the box over; modal to the
    // whole program all the same.
    QMessageBox box(icon, ApplicationTitle(), BoxText(text), QMessageBox::Ok,
                    over != nullptr ? over : ActiveWindow());
    // A line such as "<b>1</b>" must be shown as typed, not rendered.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

// What Qt reports while the application object is being made. Without a display or a platform
// plugin Qt ends that report with a fatal message and would abort; the start fails with status 1
// and one line on standard error instead. Had the start gone well, the held messages go on to the
// handler there was before.
struct THeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

struct TStartUpReport {
    QByteArray program;
    QtMessageHandler previous = nullptr;
    QList<THeldMessage> held;
};

TStartUpReport* startUpReport = nullptr;

void HoldStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        startUpReport->held.append({type, QByteArray(context.category), text});
        return;
    }
    QStringList reasons;
    for (const THeldMessage& message : std::as_const(startUpReport->held)) {
        reasons << message.text.simplified();
    }
    // The fatal message's first line says what failed; the rest lists plugins.
    reasons << text.section(QLatin1Char('\n'), 0, 0).simplified();
    for (QString& reason : reasons) {
        if (&reason != &reasons.back() && reason.endsWith(QLatin1Char('.'))) {
            reason.chop(1);
        }
    }
    const QByteArray line = startUpReport->program +
                            ": cannot start: " + reasons.join(QStringLiteral("; ")).toLocal8Bit() +
                            '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    // Nothing of the half-made application may run any more, destructors included.
    std::_Exit(1);
}

void HoldStartUpMessages(const char* programPath) {
    startUpReport = new TStartUpReport;
    startUpReport->program =
        QByteArray(programPath).mid(QByteArray(programPath).lastIndexOf('/') + 1);
    startUpReport->previous = qInstallMessageHandler(HoldStartUpMessage);
}

void ReleaseStartUpMessages() {
    qInstallMessageHandler(startUpReport->previous);
    for (const THeldMessage& message : std::as_const(startUpReport->held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    delete startUpReport;
    startUpReport = nullptr;
}

void RequirePictureFormats() {
    // The About window's picture is a GIF inside its window description.
    if (!QImageReader::supportedImageFormats().contains("gif")) {
        throw Exception(
            QCoreApplication::translate("Shell", "The GIF picture format is not available")
                .toStdString());
    }
}

std::string TranslatedByQt(const char* context, const char* source, const char* disambiguation,
                           int n) {
    return QCoreApplication::translate(context, source, disambiguation, n).toStdString();
}

} // namespace

QWidget* ActiveWindow() {
    // A dialog just closed may still be the active window for a moment.
    QWidget* active = QApplication::activeWindow();
    return active != nullptr && active->isVisible() ? active : mainWindow.data();
}

QString BoxText(const QString& text) {
    return WrappableAnywhere(Shortened(Pictured(text)));
}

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

QString PlatformThemeFor(const QString& desktops, const QString& chosen) {
    if (!chosen.isEmpty()) {
        return {};
    }
    for (const QString& desktop : desktops.split(QLatin1Char(':'))) {
        if (desktop.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0 ||
            desktop.compare(QLatin1String("KDE"), Qt::CaseInsensitive) == 0) {
            return QStringLiteral("xdgdesktopportal");
        }
    }
    return {};
}

void ApplyStartUpSettings() {
    ApplyArithmeticSettings();
    ReadRegionalSettings();
    // Qt uses the portal by itself only inside a sandbox (Flatpak, Snap).
    const QString theme = PlatformThemeFor(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                                           qEnvironmentVariable("QT_QPA_PLATFORMTHEME"));
    if (!theme.isEmpty()) {
        qputenv("QT_QPA_PLATFORMTHEME", theme.toUtf8());
    }
}

void ShowMessage(const QString& text, QWidget* over) {
    ShowBox(QMessageBox::NoIcon, text, over);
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

void LoadTranslations(QCoreApplication& application) {
    for (const QString& name : QLocale::system().uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English) {
            break;
        }
        auto own = std::make_unique<QTranslator>(&application);
        if (!own->load(language, QStringLiteral("brenvale"), QStringLiteral("_"),
                       QStringLiteral(":/translations"))) {
            continue;
        }
        application.installTranslator(own.release());
        auto qt = std::make_unique<QTranslator>(&application);
        if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            application.installTranslator(qt.release());
        }
        InstallTranslator(TranslatedByQt);
        return;
    }
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(TitleFromProgramPath(applicationFilePath())) {
    LoadTranslations(*this);
    setWindowIcon(QIcon(QStringLiteral(":/images/MAINICON.ico")));
    // The settings file's folder and name ($XDG_CONFIG_HOME/Brenvale/Brenvale.conf), whatever the
    // program file is called: a test program remembers in the same place as the program.
    setOrganizationName(QStringLiteral("Brenvale"));
    setApplicationName(QStringLiteral("Brenvale"));
    // A Wayland desktop finds the program's entry, and with it the theme icon, by this name alone.
    setDesktopFileName(QStringLiteral(BRENVALE_APP_ID));
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadRegionalSettings();
    }
    return QApplication::event(event);
}

namespace {

// The options and the argument the program takes, as --help lists them.
void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("One-factor dispersion analysis of paired values. A data file, CSV or TSV, "
                       "fills the two fields from its first two columns."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("a data file to open"),
                                 QStringLiteral("[FILE]"));
}

// A sound command line that asks for the help or the version alone. --help-all is not among
// them: the options it lists come with the application object, and with its display.
bool AsksHelpOrVersion(const QStringList& arguments) {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    return parser.parse(arguments) && parser.positionalArguments().size() <= 1 &&
           !parser.isSet(QStringLiteral("help-all")) &&
           (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")));
}

} // namespace

TCommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    TCommandLine line;
    const auto print = [](std::FILE* stream, const QString& text) {
        std::fputs(text.toLocal8Bit().constData(), stream);
    };
    const QString program = QFileInfo(arguments.value(0)).fileName();
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        print(stderr, program + QStringLiteral(": ") +
                          (parser.errorText().isEmpty() ? QStringLiteral("one data file at most")
                                                        : parser.errorText()) +
                          QStringLiteral("\nTry '") + program + QStringLiteral(" --help'.\n"));
        line.exitStatus = 2;
    } else if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        print(stdout, parser.helpText());
        line.exitStatus = 0;
    } else if (parser.isSet(QStringLiteral("version"))) {
        print(stdout, program + QStringLiteral(" " BRENVALE_VERSION "\n"));
        line.exitStatus = 0;
    } else {
        line.dataFile = parser.positionalArguments().value(0);
    }
    return line;
}

int RunApplication(const TWindows& windows, const std::function<void()>& shown) {
    try {
        RequirePictureFormats();
        mainWindow = windows.create();
    } catch (const std::exception& failure) {
        windows.destroy();
        const auto* exception = dynamic_cast<const Exception*>(&failure);
        const QString message = exception != nullptr ? QString::fromStdString(exception->Message())
                                                     : QString::fromUtf8(failure.what());
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        std::fprintf(stderr, "%s: cannot start: %s\n", qPrintable(program),
                     qPrintable(message.simplified()));
        ShowBox(QMessageBox::Critical, message);
        return 1;
    }
    // Closing the main window ends the program, whatever else is shown; closing any other
    // window only hides it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->setAttribute(Qt::WA_QuitOnClose, window == mainWindow);
    }
    mainWindow->show();
    if (shown) {
        // From the event loop, so that a message it shows stands over the shown window.
        QMetaObject::invokeMethod(mainWindow, shown, Qt::QueuedConnection);
    }
    const int code = QApplication::exec();
    windows.destroy();
    return code;
}

int RunProgram(int& argc, char** argv, const TWindows& windows,
               const std::function<void(const QString& path)>& openFile) {
    ApplyStartUpSettings();
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (AsksHelpOrVersion(arguments)) {
        // Answered as a command-line program is, without a display. The core application
        // gives the help its program name, as the program was called.
        const QCoreApplication core(argc, argv);
        return ReadCommandLine(QCoreApplication::arguments()).exitStatus.value_or(0);
    }
    HoldStartUpMessages(argc > 0 && argv[0] != nullptr ? argv[0] : "Brenvale");
    TApplication application(argc, argv);
    ReleaseStartUpMessages();
    const TCommandLine line = ReadCommandLine(QCoreApplication::arguments());
    if (line.exitStatus) {
        return *line.exitStatus;
    }
    if (line.dataFile.isEmpty() || !openFile) {
        return RunApplication(windows);
    }
    return RunApplication(windows, [&openFile, &line] { openFile(line.dataFile); });
}

} // namespace brenvale
