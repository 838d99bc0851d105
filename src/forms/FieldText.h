// A value field's typed lines in UTF-8, as GO reads them. They are read again once the program
// is idle after each change of the field, so that a press of GO does not wait for the reading of
// what was typed before it; a press that follows a change at once reads the field then.
#pragma once

#include <QByteArray>
#include <QObject>

class TValueMemo;

class TFieldText : public QObject {
public:
    // Follows memo's changes; a child of memo.
    explicit TFieldText(TValueMemo& memo);

    // The field's TypedText() in UTF-8, as it is now.
    const QByteArray& Utf8();

private:
    void Changed();

    TValueMemo& memo_;
    QByteArray utf8_;
    bool stale_ = true;
    bool queued_ = false;
};
