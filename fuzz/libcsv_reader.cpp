// The data file reader as it was built on libcsv, fed one physical line at a time: the reference
// that the reader's own scanner is fuzzed against.
#include "libcsv_reader.h"

#include <analysis.h>
#include <csv.h>
#include <memory>

namespace brenvale::fuzz {

using brenvale::Utf8SequenceLength;

namespace {

std::string Plural(std::size_t count, std::string_view one) {
    std::string text = std::to_string(count) + " " + std::string(one);
    if (count != 1) {
        text += "s";
    }
    return text;
}

std::string LineText(std::size_t line) {
    return "Line " + std::to_string(line);
}

// The high four bits pick the first digit and the low four the second, so a byte below 0x10 keeps
// its leading zero: 0x07 gives "0x07".
std::string HexByte(unsigned char byte) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
}

// Text, not a binary file, and UTF-8 throughout; the refusal names the first line that is not.
std::string CheckText(std::string_view text) {
    std::size_t line = 1;
    // There is no step in the loop header: a printable ASCII byte moves one place and any other
    // moves by the length of its sequence.
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            ++i;
            continue;
        }
        if (byte == '\n' || (byte == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++line;
        }
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F) {
            return "The file is not text: line " + std::to_string(line) +
                   " holds the control byte " + HexByte(byte) + ".";
        }
        // A length of 0 is the sign of a malformed sequence. It has to be refused before the
        // addition below, which would otherwise leave i where it is and loop forever.
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            return "The file is not UTF-8 text: line " + std::to_string(line) + " holds the byte " +
                   HexByte(byte) + ", which UTF-8 does not allow there. Save it as UTF-8.";
        }
        i += length;
    }
    return {};
}

// A line that makes no row: only blanks and its line end (a tab is a blank unless it separates).
bool Blank(std::string_view line, char cellSeparator) {
    // With a tab as separator, a line of one tab is a row of two empty cells and so not blank;
    // with any other separator the same line is blank. An empty line is blank.
    for (const char c : line) {
        if (c != ' ' && c != '\r' && c != '\n' && (c != '\t' || cellSeparator == '\t')) {
            return false;
        }
    }
    return true;
}

// The physical lines of the text, each with its line end: LF, CR LF or CR.
std::vector<std::string_view> PhysicalLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            // Takes the LF along with its CR, so that the pair ends one line instead of adding an
            // empty one: "a\r\nb" gives "a\r\n" and "b".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    // The last line may lack a line end. The pieces together cover the whole text, and they are
    // views, so the text must outlive them.
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

// The separator outside quotes on the first line that is not blank, 0 when there is none.
char FindCellSeparator(std::string_view text) {
    // Tabs are not skipped here, because a leading tab may be the separator after an empty first
    // cell.
    std::size_t begin = 0;
    while (begin < text.size() &&
           (text[begin] == ' ' || text[begin] == '\r' || text[begin] == '\n')) {
        ++begin;
    }
    std::size_t tabs = 0, semicolons = 0, commas = 0;
    bool quoted = false;
    for (std::size_t i = begin; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A doubled quote inside a quoted cell flips this twice and so leaves it as it was.
            // While it is set, separators do not count and a line break does not end the search.
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted) {
            tabs += c == '\t';
            semicolons += c == ';';
            commas += c == ',';
        }
    }
    // The kind decides, not the count: "1,5;2,5" holds two commas and one semicolon and gives ';',
    // which leaves the commas to be decimal separators.
    return tabs > 0 ? '\t' : semicolons > 0 ? ';' : commas > 0 ? ',' : 0;
}

// LF, CR, and the line breaks of Unicode: U+0085, U+2028, U+2029.
bool HoldsLineBreak(std::string_view cell) {
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cell[i]);
        if (byte == '\n' || byte == '\r') {
            return true;
        }
        const std::string_view rest = cell.substr(i);
        if ((byte == 0xC2 && rest.starts_with("\u0085")) ||
            (byte == 0xE2 && (rest.starts_with("\u2028") || rest.starts_with("\u2029")))) {
            return true;
        }
    }
    return false;
}

// What libcsv's callbacks build: the first two cells of each row, the row's first line.
struct TParse {
    std::size_t line = 0;     // the physical line being fed
    // Differs from line once a quoted cell runs over a line end; messages and rowLines use this
    // one.
    std::size_t rowStart = 0; // the line the current row started on
    bool inRow = false;
    std::size_t cells = 0; // in the current row
    // Set by the first row that ends; 0 until then, which is how EndRow knows the first row.
    std::size_t columns = 0;
    std::size_t firstRowLine = 0;
    std::string first, second;
    TDataColumns* out = nullptr;
    std::string refusal;

    // The first refusal stands, so a later failure that follows from it cannot replace its
    // message.
    void Refuse(std::string text) {
        if (refusal.empty()) {
            refusal = std::move(text);
        }
    }
};

// Called by libcsv at the end of each cell. Cells after the second are counted but not kept, so
// they may hold line breaks.
void EndCell(void* data, std::size_t length, void* context) {
    auto& parse = *static_cast<TParse*>(context);
    const std::string_view cell(static_cast<const char*>(data), data ? length : 0);
    if (parse.cells < 2 && HoldsLineBreak(cell)) {
        parse.Refuse(LineText(parse.rowStart) + " has a line break inside cell " +
                     std::to_string(parse.cells + 1) + "; a value field holds one value a line.");
    }
    if (parse.cells < 2) {
        (parse.cells == 0 ? parse.first : parse.second).assign(cell);
    }
    ++parse.cells;
}

// Called by libcsv at the end of each row, after EndCell has run for its cells. The first row
// fixes the number of columns for all later ones.
void EndRow(int, void* context) {
    auto& parse = *static_cast<TParse*>(context);
    if (parse.columns == 0) {
        parse.columns = parse.cells;
        parse.firstRowLine = parse.rowStart;
        if (parse.columns < 2) {
            parse.Refuse(LineText(parse.rowStart) +
                         " has one cell; a data file needs two columns, separated by commas, "
                         "semicolons or tabs.");
        }
    } else if (parse.cells != parse.columns) {
        parse.Refuse(LineText(parse.rowStart) + " has " + Plural(parse.cells, "cell") +
                     ", but line " + std::to_string(parse.firstRowLine) + " has " +
                     std::to_string(parse.columns) + "; every line needs as many.");
    }
    // The three vectors grow together, so one index means the same row in each of them.
    if (parse.refusal.empty()) {
        parse.out->x.push_back(std::move(parse.first));
        parse.out->y.push_back(std::move(parse.second));
        parse.out->rowLines.push_back(parse.rowStart);
    }
    // The state for the next row. Clearing inRow lets the reading loop record a new rowStart.
    parse.first.clear();
    parse.second.clear();
    parse.cells = 0;
    parse.inRow = false;
}

// One point in any cell from row "from" on settles for '.', even after commas; ',' needs a comma
// and no point at all. "1,5" and "2" give ',', but with "3.5" added they give '.'.
char FindDecimalSeparator(const TDataColumns& columns, std::size_t from) {
    if (columns.cellSeparator == ',') {
        return '.';
    }
    bool comma = false;
    for (std::size_t row = from; row < columns.x.size(); ++row) {
        for (const std::string* cell : {&columns.x[row], &columns.y[row]}) {
            if (cell->find('.') != std::string::npos) {
                return '.';
            }
            comma = comma || cell->find(',') != std::string::npos;
        }
    }
    return comma ? ',' : '.';
}

// Both cells reading as numbers make a line of values, neither makes a line of names, and just one
// is refused with the other's failure: "x" beside "5" is refused for "x".
TFirstLine FirstLine(std::string_view first, std::string_view second, char decimalSeparator,
                     std::size_t line) {
    // Why each cell does not read as a number; empty for one that does.
    std::array<std::string, 2> failures;
    const std::array<std::string_view, 2> cells = {first, second};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        try {
            TextToWide(cells[i], decimalSeparator);
        } catch (const Exception& failure) {
            failures[i] = failure.Message();
        }
    }
    if (failures[0].empty() == failures[1].empty()) {
        return {failures[0].empty() ? TFirstLineKind::Values : TFirstLineKind::Names, {}};
    }
    return {TFirstLineKind::Refused, LineText(line) + ": " +
                                         (failures[0].empty() ? failures[1] : failures[0]) +
                                         " (a line of column names holds no number)."};
}
} // namespace

// Checks the whole text first, then finds the separator, feeds the lines to libcsv and last judges
// the first row. Rows stored before a refusal stay in the columns, so the refusal has to be looked
// at first.
TDataFile ReadWithLibcsv(std::string_view bytes, std::optional<char> decimalSeparator) {
    TDataFile file;
    if (bytes.size() > MaxDataFileBytes) {
        file.refusal = "The file is larger than 10 MB (" + std::to_string(bytes.size()) +
                       " bytes); a data file of values is far smaller.";
        return file;
    }
    // Tested before CheckText, which would also stop at these bytes but call them invalid UTF-8.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        file.refusal = "The file is UTF-16 text; save it as UTF-8.";
        return file;
    }
    // The byte order mark would otherwise become part of the first cell, and a number there would
    // not read.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    file.refusal = CheckText(bytes);
    if (file.Refused()) {
        return file;
    }
    TDataColumns& columns = file.columns;
    columns.cellSeparator = FindCellSeparator(bytes);
    if (columns.cellSeparator == 0) {
        file.refusal = Blank(bytes, 0) ? "The file holds no values."
                                       : "Line 1 has one cell; a data file needs two columns, "
                                         "separated by commas, semicolons or tabs.";
        return file;
    }

    csv_parser parser;
    // CSV_STRICT makes a misplaced quote stop csv_parse, and CSV_STRICT_FINI makes csv_fini fail
    // on a quote still open at the end.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        throw std::bad_alloc();
    }
    // The parser itself lives on the stack; csv_free releases only the buffer it allocated, on
    // every way out from here.
    const std::unique_ptr<csv_parser, void (*)(csv_parser*)> owner(&parser, csv_free);
    csv_set_delim(&parser, static_cast<unsigned char>(columns.cellSeparator));
    // libcsv's own blanks, space and tab, around an unquoted cell are the writer's, not the
    // value's; a tab that separates cells stays a separator.
    TParse parse;
    parse.out = &columns;
    const std::vector<std::string_view> lines = PhysicalLines(bytes);
    // A row takes at least one physical line, so the number of lines is an upper bound for the
    // rows.
    columns.x.reserve(lines.size());
    columns.y.reserve(lines.size());
    columns.rowLines.reserve(lines.size());
    for (const std::string_view line : lines) {
        ++parse.line;
        if (!parse.inRow && !Blank(line, columns.cellSeparator)) {
            parse.rowStart = parse.line;
            parse.inRow = true;
        }
        // csv_parse returns the number of bytes it took; fewer than given means that it stopped at
        // an error.
        if (csv_parse(&parser, line.data(), line.size(), EndCell, EndRow, &parse) != line.size()) {
            parse.Refuse(LineText(parse.line) +
                         " has a quote out of place: a quoted cell starts and ends with \" "
                         "and doubles every \" inside.");
        }
        if (!parse.refusal.empty()) {
            file.refusal = parse.refusal;
            return file;
        }
    }
    // A last row without a line end is completed only here, through the same callbacks, so the
    // refusal is checked once more below.
    if (csv_fini(&parser, EndCell, EndRow, &parse) != 0) {
        parse.Refuse(LineText(parse.rowStart) + " opens a quote that is never closed.");
    }
    if (!parse.refusal.empty()) {
        file.refusal = parse.refusal;
        return file;
    }

    // With more than one row the first may be names, and a point in a name such as "no." must not
    // decide the decimal separator. A single row is all there is to judge by.
    const std::size_t dataFrom = columns.x.size() > 1 ? 1 : 0;
    columns.decimalSeparator = decimalSeparator.value_or(FindDecimalSeparator(columns, dataFrom));
    if (!columns.x.empty()) {
        // Needs the decimal separator settled above, since "1,5" is a number under one and not
        // under the other.
        TFirstLine first = FirstLine(columns.x.front(), columns.y.front(), columns.decimalSeparator,
                                     columns.rowLines.front());
        if (first.kind == TFirstLineKind::Refused) {
            file.refusal = std::move(first.refusal);
            return file;
        }
        if (first.kind == TFirstLineKind::Names) {
            columns.names = std::array<std::string, 2>{std::move(columns.x.front()),
                                                       std::move(columns.y.front())};
            // The row of names leaves all three vectors, which keeps their indices in step.
            columns.x.erase(columns.x.begin());
            columns.y.erase(columns.y.begin());
            columns.rowLines.erase(columns.rowLines.begin());
        }
    }
    if (columns.x.empty()) {
        file.refusal = columns.names ? "The file holds only the column names of line " +
                                           std::to_string(parse.firstRowLine) + ", no values."
                                     : "The file holds no values.";
    }
    return file;
}

} // namespace brenvale::fuzz
