#include "TipLabel.h"

#include <algorithm>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QToolTip>

void StyleAsTip(QLabel& label) {
    label.setTextFormat(Qt::PlainText);
    label.setMargin(4);
    label.setFrameShape(QFrame::Box);
    label.setForegroundRole(QPalette::ToolTipText);
    label.setBackgroundRole(QPalette::ToolTipBase);
    label.setAutoFillBackground(true);
    label.setFont(QToolTip::font());
}

TNoteTip::TNoteTip(QWidget& owner) : QLabel(&owner, Qt::ToolTip) {
    StyleAsTip(*this);
    Expiry.setSingleShot(true);
    connect(&Expiry, &QTimer::timeout, this, &TNoteTip::Dismiss);
    // A window of its own stays where it was shown, over whatever comes there.
    owner.installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive) {
                    Dismiss();
                }
            });
}

void TNoteTip::ShowAt(const QString& note, const QPoint& global) {
    setText(note);
    adjustSize();
    move(global);
    show();
    // Qt's tooltips' reading time: ten seconds, and 40 ms for every character past the 100th.
    Expiry.start(10'000 + 40 * std::max<int>(0, static_cast<int>(note.size()) - 100));
}

void TNoteTip::Dismiss() {
    Expiry.stop();
    hide();
}

bool TNoteTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && (event->type() == QEvent::Move || event->type() == QEvent::Hide)) {
        Dismiss();
    }
    return QLabel::eventFilter(watched, event);
}

void TNoteTip::mousePressEvent(QMouseEvent* event) {
    Dismiss();
    event->accept();
}
