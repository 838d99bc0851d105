#include "about.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>
#include <QWindow>
#include <shell.h>

TAboutBox* AboutBox = nullptr;

namespace {

// The caption is read at the moment of the click: whatever the label shows is handed over.
// The result is not examined; a failed hand-over shows nothing and changes no window.
void OpenCaption(const QLabel& label) {
    QDesktopServices::openUrl(QUrl(label.text()));
}

// A label that sizes itself to its text keeps its top-left corner; one that also wraps
// breaks at its designed width first.
void FitToText(QLabel& label) {
    if (label.wordWrap()) {
        label.resize(label.width(), label.heightForWidth(label.width()));
    } else {
        label.resize(label.sizeHint());
    }
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), owner_(parent) {
    ui.setupUi(this);
    move(254, 181);
    setFixedSize(283, 188);
    // The main window alone decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);

    // The homepage and the version are the build's (PROJECT_HOMEPAGE_URL, PROJECT_VERSION), which
    // the package names too.
    ui.Label4->setText(QStringLiteral(BRENVALE_HOMEPAGE));
    ui.Version->setText(tr("V. %1").arg(QStringLiteral(BRENVALE_VERSION)));
    for (QLabel* label : {ui.Version, ui.Label1, ui.Label2, ui.Label4}) {
        FitToText(*label);
    }
    ui.Label2->installEventFilter(this);
    ui.Label4->installEventFilter(this);
    brenvale::ConnectHandler(ui.Button1, &QPushButton::clicked, this, &TAboutBox::Button1Click);
}

void TAboutBox::showEvent(QShowEvent* event) {
    // Decoded when first shown, not at construction: the start-up of the program need not wait
    // for pictures that only this window shows.
    if (ui.ProgramIcon->pixmap().isNull()) {
        ui.ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/images/ProgramIcon.gif")));
        setWindowIcon(QIcon(QStringLiteral(":/images/about.ico")));
    }
    // Set on showing, not at construction: the main window has no platform window before it
    // is shown. A transient dialog-type window (X11 writes WM_TRANSIENT_FOR only for those) gets
    // no task bar entry of its own and is minimised with the main window.
    if (owner_ && owner_->windowHandle() && windowHandle()) {
        windowHandle()->setTransientParent(owner_->windowHandle());
    }
    QWidget::showEvent(event);
}

// A close request that does not come from "OK" (the desktop can still send one) acts as "OK",
// so the main window is never left disabled behind a hidden About window.
void TAboutBox::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (isVisible()) {
        Button1Click();
    }
}

// Labels have no click signal; a click is a left release inside the label that took the press.
bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            if (watched == ui.Label2) {
                brenvale::RunHandler([this] { Label2Click(); });
            } else if (watched == ui.Label4) {
                brenvale::RunHandler([this] { Label4Click(); });
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TAboutBox::Button1Click() {
    hide();
    if (owner_) {
        owner_->setEnabled(true);
        owner_->activateWindow();
    }
    if (returnFocus_) {
        returnFocus_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TAboutBox::Label2Click() {
    OpenCaption(*ui.Label2);
}

void TAboutBox::Label4Click() {
    OpenCaption(*ui.Label4);
}
