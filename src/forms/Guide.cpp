#include "Guide.h"

#include "ScreenFit.h"

#include <QAction>
#include <QBoxLayout>
#include <QFileInfo>
#include <QLocale>
#include <QTextBrowser>
#include <QUrl>

QString GuideFile(const QStringList& languages, const QString& folder) {
    for (const QString& language : languages) {
        const QString code =
            language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        const QString file = folder + QStringLiteral("/guide.") + code + QStringLiteral(".html");
        if (!code.isEmpty() && QFileInfo::exists(file)) {
            return file;
        }
    }
    return folder + QStringLiteral("/guide.en.html");
}

TGuideWindow::TGuideWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("GuideWindow1"));
    Browser1 = new QTextBrowser(this);
    Browser1->setObjectName(QStringLiteral("GuideBrowser1"));
    // Links to the web go to the desktop's browser; those inside the guide stay here.
    Browser1->setOpenExternalLinks(true);
    const QString file = GuideFile(QLocale().uiLanguages());
    Browser1->setSource(file.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + file)
                                                          : QUrl::fromLocalFile(file));
    // The page's own title, in its language: one text less to keep in step with it.
    setWindowTitle(Browser1->documentTitle());
    Browser1->setAccessibleName(windowTitle());
    Browser1->document()->setDocumentMargin(12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser1);
    resize(560, 600);

    // Keys only: the window's frame has its own close button.
    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    close->setShortcutContext(Qt::WindowShortcut);
    addAction(close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    FitOnScreenWhenShown(*this);
}

void TGuideWindow::ShowGuide() {
    show();
    raise();
    activateWindow();
    Browser1->setFocus();
}
