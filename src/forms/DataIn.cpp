#include "DataIn.h"

#include <algorithm>
#include <analysis.h>
#include <QCoreApplication>
#include <QStringList>

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::optional<TColumnsText> TwoColumnsPasted(const QString& text, char decimalSeparator) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // A spreadsheet ends the copied rows with a line break; no row follows it.
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    QStringList x, y;
    TColumnsText columns;
    bool anyPair = false;
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            x << QString();
            y << QString();
            continue;
        }
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0 || line.indexOf(QLatin1Char('\t'), tab + 1) >= 0) {
            return std::nullopt;
        }
        x << line.left(tab);
        y << line.mid(tab + 1);
        anyPair = true;
    }
    if (!anyPair) {
        return std::nullopt;
    }
    if (!x.front().isEmpty() || !y.front().isEmpty()) {
        const brenvale::TFirstLine first = brenvale::ReadFirstLine(
            x.front().toStdString(), y.front().toStdString(), decimalSeparator);
        if (first.kind == brenvale::TFirstLineKind::Refused) {
            columns.refusal = QString::fromStdString(first.refusal);
            return columns;
        }
        if (first.kind == brenvale::TFirstLineKind::Names) {
            columns.names = std::array<QString, 2>{x.takeFirst(), y.takeFirst()};
        }
    }
    const auto empty = [](const QString& cell) { return cell.isEmpty(); };
    if (columns.names && std::all_of(x.begin(), x.end(), empty) &&
        std::all_of(y.begin(), y.end(), empty)) {
        columns.namesAlone = true;
        return columns;
    }
    if (static_cast<std::size_t>(x.size()) > MaxFieldRows) {
        columns.refusal = TooManyRowsText(static_cast<std::size_t>(x.size()));
        return columns;
    }
    columns.x = x.join(QLatin1Char('\n'));
    columns.y = y.join(QLatin1Char('\n'));
    return columns;
}

TColumnsText ColumnsFromFile(const brenvale::TDataColumns& columns, char decimalSeparator) {
    if (columns.x.size() > MaxFieldRows) {
        TColumnsText refused;
        refused.refusal = TooManyRowsText(columns.x.size());
        return refused;
    }
    const auto join = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t row = 0; row < cells.size(); ++row) {
            if (row > 0) {
                text += '\n';
            }
            text += brenvale::WithDecimalSeparator(cells[row], columns.decimalSeparator,
                                                   decimalSeparator);
        }
        return FromUtf8(text);
    };
    TColumnsText text{join(columns.x), join(columns.y), std::nullopt, QString()};
    if (columns.names) {
        text.names =
            std::array<QString, 2>{FromUtf8((*columns.names)[0]), FromUtf8((*columns.names)[1])};
    }
    return text;
}

QString NamesLeftOutNote(const std::array<QString, 2>& names) {
    return QCoreApplication::translate(
               "DataIn",
               "The first line, \"%1\" and \"%2\", was taken as column names and left out.")
        .arg(names[0], names[1]);
}

QString NamesAloneNote(const std::array<QString, 2>& names) {
    return QCoreApplication::translate(
               "DataIn",
               "The pasted text holds only column names, \"%1\" and \"%2\", and no values; the "
               "fields are left as they were.")
        .arg(names[0], names[1]);
}

QString TooManyRowsText(std::size_t rows) {
    return QCoreApplication::translate(
               "DataIn",
               "There are %1 rows of values; the fields take at most %2, and GO analyses at most "
               "%3.")
        .arg(rows)
        .arg(MaxFieldRows)
        .arg(brenvale::MaxPairs);
}
