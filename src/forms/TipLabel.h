// Labels in the desktop's tooltip colours, in a window of their own above their owner. Qt's own
// tooltip hides at the next focus change or pointer crossing anywhere in the program, which a
// menu that has just closed sends at a time of the desktop's choosing.
#pragma once

#include <QLabel>
#include <QTimer>

// Frame, colours, margin and font of a tooltip; plain text.
void StyleAsTip(QLabel& label);

// A note that asks for no answer: it stays as long as a tooltip of its length would, or until
// it is clicked, shown again or dismissed, or its owner moves, hides or the program loses the
// desktop's focus.
class TNoteTip : public QLabel {
    Q_OBJECT

public:
    explicit TNoteTip(QWidget& owner);

    // The note's top left corner at global, in screen coordinates.
    void ShowAt(const QString& note, const QPoint& global);
    void Dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTimer Expiry;
};
