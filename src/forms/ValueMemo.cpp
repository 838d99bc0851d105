/*
 * Keeps the document's blocks equal to the typed lines, whichever way text comes in. A paste or
 * drop is normalised first, offered to the handler, and inserted here only if the handler declines
 * it. Every change to the document, including those from setPlainText, then raises contentsChange,
 * where BreakAtSeparators turns separators left inside a block into block breaks. TypedText can
 * therefore read the lines straight from the blocks.
 */
#include "ValueMemo.h"

#include <algorithm>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Inside a typed line (a QTextBlock) only these can still show as a line break: QTextCursor
// turns '\n', "\r\n" and U+2029 into block breaks itself.
bool IsSeparator(QChar c) {
    return c == QChar::LineSeparator || c == u'\r';
}

} // namespace

TValueMemo::TValueMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { BreakAtSeparators(position, added); });
}

QString TValueMemo::NormalisedLines(QString text) {
    // The pair goes first: replaced one character at a time, "1\r\n2" would gain an empty line
    // between 1 and 2.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : text) {
        if (IsSeparator(c) || c == QChar::ParagraphSeparator) {
            c = u'\n';
        }
    }
    return text;
}

QString TValueMemo::TypedText() const {
    // The raw text has U+2029 between blocks, hence the replacement below.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void TValueMemo::SetPasteHandler(TPasteHandler handler) {
    pasteHandler_ = std::move(handler);
}

void TValueMemo::insertFromMimeData(const QMimeData* source) {
    // Content without text is left to the base class and never reaches the handler.
    if (source == nullptr || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = NormalisedLines(source->text());
    if (pasteHandler_ && pasteHandler_(text)) {
        return;
    }
    insertPlainText(text);
    ensureCursorVisible();
}

void TValueMemo::BreakAtSeparators(int position, int added) {
    // A pure removal brings in no separator, so there is nothing to scan.
    if (added <= 0) {
        return;
    }
    QTextDocument& text = *document();
    const int end = position + added;
    QTextCursor cursor(&text);
    bool editing = false;
    for (QTextBlock block = text.findBlock(position); block.isValid() && block.position() < end;
         block = block.next()) {
        // A copy taken before any break is made, so i keeps indexing the line as it was.
        const QString line = block.text();
        // Only the added part is scanned. With position 5, added 3 and a block of 10 characters
        // starting at 4, end is 8 and i runs from 1 to 3.
        const int to = std::min<int>(static_cast<int>(line.size()), end - block.position());
        for (int i = std::max(0, position - block.position()); i < to; ++i) {
            if (!IsSeparator(line[i])) {
                continue;
            }
            if (!editing) {
                // Joined at the first separator found, so that an ordinary change opens no edit
                // block.
                cursor.joinPreviousEditBlock();
                editing = true;
            }
            // One character for one: the positions after it stay where they were.
            cursor.setPosition(block.position() + i);
            cursor.setPosition(block.position() + i + 1, QTextCursor::KeepAnchor);
            cursor.insertBlock();
        }
    }
    if (editing) {
        cursor.endEditBlock();
    }
}
