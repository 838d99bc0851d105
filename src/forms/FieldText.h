// A value field's typed lines in UTF-8, as GO reads them, and read ahead as numbers. They are
// read again once the program is idle after each change of the field, so that a press of GO does
// not wait for the reading of what was typed before it; a press that follows a change at once
// reads the field then.
#pragma once

#include <QByteArray>
#include <QObject>
#include <run.h>

class TValueMemo;

class TFieldText : public QObject {
public:
    // Follows memo's changes; a child of memo.
    explicit TFieldText(TValueMemo& memo);

    // The field's lines as they are now, read ahead in decimalSeparator.
    const brenvale::TReadAhead& Lines(char decimalSeparator);

private:
    void Changed();

    TValueMemo& memo_;
    QByteArray utf8_;            // the field's TypedText() in UTF-8
    brenvale::TReadAhead lines_; // views into utf8_
    bool stale_ = true;          // both are older than the field
    bool queued_ = false;
};
