// A value field: one typed line is one value and one displayed line. It never wraps (a line wider
// than the field scrolls sideways), and every line break that enters it, by typing, paste, drop
// or setPlainText, is a line of its own, so the lines a person sees are the lines counted.
#pragma once

#include <functional>
#include <QPlainTextEdit>
#include <QString>

class TValueMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TValueMemo(QWidget* parent = nullptr);

    // Every spelling of a line break as '\n'.
    //   "1\r\n2\r3" -> "1\n2\n3";  "1\u20282\u20293" -> "1\n2\n3"
    static QString NormalisedLines(QString text);

    // The typed lines joined by '\n'. Unlike toPlainText(), it keeps a no-break space as typed.
    QString TypedText() const;

    // Sees the text of every paste and drop, normalised, before it is inserted; when it returns
    // true it has dealt with the text and the field inserts nothing.
    using TPasteHandler = std::function<bool(const QString& text)>;
    void SetPasteHandler(TPasteHandler handler);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    // A line separator (Shift+Enter, an input method, setPlainText) would break the displayed
    // line inside one typed line: it becomes a line break, in the same undo step as its insertion.
    void BreakAtSeparators(int position, int added);

    TPasteHandler pasteHandler_;
};
