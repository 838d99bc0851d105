/*
 * Turns a run's numbers and tables into Qt text for display, copying and saving. Single values
 * pass through SampleText, while numbers that already are text get their separator from
 * WithSeparator. The callers supply the decimal separator, and no locale is consulted here, so one
 * run gives the same digits everywhere.
 */
#include "numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <QCoreApplication>

namespace brenvale {
namespace {

QString Separated(QString text, char decimalSeparator) {
    return text.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList FromUtf8(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list << FromUtf8(text);
    }
    return list;
}

} // namespace

QString SampleText(float value, char decimalSeparator) {
    char digits[64];
    // Plain digits where they stay short, as people write such numbers; an exponent beyond.
    const float magnitude = std::fabs(value);
    // Zero is tested by itself because it lies below 1e-5 and would otherwise be written with an
    // exponent.
    const bool plain = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e15f);
    // Without a precision, to_chars writes the shortest digits that read back as the same float.
    // The range above keeps the fixed form short, well within the buffer: 1e20f written plainly
    // would already take 21 digits.
    const auto end = std::to_chars(digits, digits + sizeof digits, value,
                                   plain ? std::chars_format::fixed : std::chars_format::scientific)
                         .ptr;
    return Separated(QString::fromLatin1(digits, end - digits), decimalSeparator);
}

TTable QtTable(const TTextTable& table) {
    TTable qt;
    qt.caption = FromUtf8(table.caption);
    qt.columns = FromUtf8(table.columns);
    qt.rows = FromUtf8(table.rows);
    for (const std::vector<std::string>& row : table.cells) {
        qt.cells.push_back(FromUtf8(row));
    }
    // One entry for each row header, with the NoReason marker turned into the -1 that
    // TTable::ReasonFrom also returns for a row beyond the list.
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::size_t from = table.ReasonFrom(r);
        qt.reasonFrom.push_back(from == TTextTable::NoReason ? -1 : static_cast<int>(from));
    }
    return qt;
}

QString ResultsCopyText(const TRun& run, char decimalSeparator) {
    QStringList rows;
    // The index picks both the name and the value, so run.values must keep the order that NameText
    // counts in.
    for (std::size_t line = 0; line < run.values.size(); ++line) {
        rows << FromUtf8(NameText(line)) + QLatin1Char('\t') +
                    FromUtf8(WithSeparator(run.values[line], decimalSeparator));
    }
    // A number, not the tooltip's "p < 0.0001", so that the cell can be computed with.
    const TProbability p = RunProbability(run);
    // Filled in two steps, the translated name first and then the number.
    const QString row = QStringLiteral("%1\t%2");
    // The probability row is written even when p is undefined, with NoNumber in place of the
    // value, so the copy has the same rows for every run.
    rows << row.arg(QCoreApplication::translate("Copy", "Factor degrees of freedom"))
                .arg(run.details.factorDegrees)
         << row.arg(QCoreApplication::translate("Copy", "Residual degrees of freedom"))
                .arg(run.details.residualDegrees)
         << QCoreApplication::translate("Copy", "Probability by chance") + QLatin1Char('\t') +
                (p.defined ? FromUtf8(WithSeparator(p.significant, decimalSeparator))
                           : QString::fromUtf8(NoNumber));
    return rows.join(QLatin1Char('\n'));
}

QString DataCsvText(const TRun& run, char decimalSeparator) {
    // Chosen from the decimal separator so that the two never coincide: with ',' the pair 1.5 and
    // 2 is written "1,5;2", which still splits into two fields.
    const QChar field = QLatin1Char(ListSeparator(decimalSeparator));
    QString text = QCoreApplication::translate("Data", "Undependent factor") + field +
                   QCoreApplication::translate("Data", "Dependent factor") + QStringLiteral("\r\n");
    // SampleText's digits read back as the same singles, so the file loses nothing of the pairs
    // passed to it. Each row, the last included, ends in "\r\n"; a run without pairs gives the
    // header alone.
    for (std::size_t j = 0; j < run.PairCount(); ++j) {
        text += SampleText(run.x[j], decimalSeparator) + field +
                SampleText(run.y[j], decimalSeparator) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace brenvale
