#include "FieldText.h"

#include "ValueMemo.h"

#include <QTextDocument>
#include <QTimer>
#include <shell.h>

TFieldText::TFieldText(TValueMemo& memo) : QObject(&memo), memo_(memo) {
    connect(memo.document(), &QTextDocument::contentsChanged, this, &TFieldText::Changed);
}

const brenvale::TReadAhead& TFieldText::Lines(char decimalSeparator) {
    if (stale_) {
        utf8_ = memo_.TypedText().toUtf8();
    }
    if (stale_ || lines_.decimalSeparator != decimalSeparator) {
        lines_ = brenvale::ReadAhead({utf8_.constData(), static_cast<std::size_t>(utf8_.size())},
                                     decimalSeparator);
        stale_ = false;
    }
    return lines_;
}

void TFieldText::Changed() {
    stale_ = true;
    // One reading for all the changes of one turn of the event loop (a paste, a drop, a key).
    if (!queued_) {
        queued_ = true;
        QTimer::singleShot(0, this, [this] {
            queued_ = false;
            Lines(brenvale::DecimalSeparator());
        });
    }
}
