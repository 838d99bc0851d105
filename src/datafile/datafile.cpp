#include "datafile.h"

#include <analysis.h>
#include <cerrno>
#include <cstring>
#include <csv.h>
#include <fcntl.h>
#include <language.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvale {

namespace {

std::string Number(std::size_t number) {
    return std::to_string(number);
}

std::string OneCell() {
    return Translate("DataFile",
                     "Line %1 has one cell; a data file needs two columns, separated by commas, "
                     "semicolons or tabs.");
}

std::string HexByte(unsigned char byte) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
}

// Text, not a binary file, and UTF-8 throughout; the refusal names the first line that is not.
std::string CheckText(std::string_view text) {
    std::size_t line = 1;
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
            return Arg(
                Translate("DataFile", "The file is not text: line %1 holds the control byte %2."),
                {Number(line), HexByte(byte)});
        }
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            return Arg(
                Translate("DataFile",
                          "The file is not UTF-8 text: line %1 holds the byte %2, which UTF-8 "
                          "does not allow there. Save it as UTF-8."),
                {Number(line), HexByte(byte)});
        }
        i += length;
    }
    return {};
}

// A line that makes no row: only blanks and its line end (a tab is a blank unless it separates).
bool Blank(std::string_view line, char cellSeparator) {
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
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

// The separator outside quotes on the first line that is not blank, 0 when there is none.
char FindCellSeparator(std::string_view text) {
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
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted) {
            tabs += c == '\t';
            semicolons += c == ';';
            commas += c == ',';
        }
    }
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
    std::size_t rowStart = 0; // the line the current row started on
    bool inRow = false;
    std::size_t cells = 0; // in the current row
    std::size_t columns = 0;
    std::size_t firstRowLine = 0;
    std::string first, second;
    TDataColumns* out = nullptr;
    std::string refusal;

    void Refuse(std::string text) {
        if (refusal.empty()) {
            refusal = std::move(text);
        }
    }
};

void EndCell(void* data, std::size_t length, void* context) {
    auto& parse = *static_cast<TParse*>(context);
    const std::string_view cell(static_cast<const char*>(data), data ? length : 0);
    if (parse.cells < 2 && HoldsLineBreak(cell)) {
        parse.Refuse(
            Arg(Translate("DataFile",
                          "Line %1 has a line break inside cell %2; a value field holds one "
                          "value a line."),
                {Number(parse.rowStart), Number(parse.cells + 1)}));
    }
    if (parse.cells < 2) {
        (parse.cells == 0 ? parse.first : parse.second).assign(cell);
    }
    ++parse.cells;
}

void EndRow(int, void* context) {
    auto& parse = *static_cast<TParse*>(context);
    if (parse.columns == 0) {
        parse.columns = parse.cells;
        parse.firstRowLine = parse.rowStart;
        if (parse.columns < 2) {
            parse.Refuse(Arg(OneCell(), {Number(parse.rowStart)}));
        }
    } else if (parse.cells != parse.columns) {
        // A plain variable: lupdate does not read a cast among Translate()'s arguments.
        const int cells = static_cast<int>(parse.cells);
        parse.Refuse(
            Arg(Translate("DataFile",
                          "Line %1 has %n cell(s), but line %2 has %3; every line needs as "
                          "many.",
                          nullptr, cells),
                {Number(parse.rowStart), Number(parse.firstRowLine), Number(parse.columns)}));
    }
    if (parse.refusal.empty()) {
        parse.out->x.push_back(std::move(parse.first));
        parse.out->y.push_back(std::move(parse.second));
        parse.out->rowLines.push_back(parse.rowStart);
    }
    parse.first.clear();
    parse.second.clear();
    parse.cells = 0;
    parse.inRow = false;
}

char FindDecimalSeparator(const TDataColumns& columns, std::size_t from) {
    // Cells parted by the comma take the point.
    if (columns.cellSeparator == ListSeparator('.')) {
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

} // namespace

TFirstLine ReadFirstLine(std::string_view first, std::string_view second, char decimalSeparator,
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
    return {TFirstLineKind::Refused,
            Arg(Translate("DataFile", "Line %1: %2 (a line of column names holds no number)."),
                {Number(line), failures[0].empty() ? failures[1] : failures[0]})};
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const auto continuation = [&](std::size_t k) { return (byte(k) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continuation(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char second = byte(1);
        const bool valid = (lead == 0xE0)   ? second >= 0xA0 && second <= 0xBF
                           : (lead == 0xED) ? second >= 0x80 && second <= 0x9F
                                            : continuation(1);
        return valid && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char second = byte(1);
        const bool valid = (lead == 0xF0)   ? second >= 0x90 && second <= 0xBF
                           : (lead == 0xF4) ? second >= 0x80 && second <= 0x8F
                                            : continuation(1);
        return valid && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

TDataFile ReadDataFile(std::string_view bytes, std::optional<char> decimalSeparator) {
    TDataFile file;
    if (bytes.size() > MaxDataFileBytes) {
        file.refusal =
            Arg(Translate("DataFile",
                          "The file is larger than 10 MB (%1 bytes); a data file of values is "
                          "far smaller."),
                {Number(bytes.size())});
        return file;
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        file.refusal = Translate("DataFile", "The file is UTF-16 text; save it as UTF-8.");
        return file;
    }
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
        file.refusal = Blank(bytes, 0) ? Translate("DataFile", "The file holds no values.")
                                       : Arg(OneCell(), {Number(1)});
        return file;
    }

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        throw std::bad_alloc();
    }
    const std::unique_ptr<csv_parser, void (*)(csv_parser*)> owner(&parser, csv_free);
    csv_set_delim(&parser, static_cast<unsigned char>(columns.cellSeparator));
    // libcsv's own blanks, space and tab, around an unquoted cell are the writer's, not the
    // value's; a tab that separates cells stays a separator.
    TParse parse;
    parse.out = &columns;
    const std::vector<std::string_view> lines = PhysicalLines(bytes);
    columns.x.reserve(lines.size());
    columns.y.reserve(lines.size());
    columns.rowLines.reserve(lines.size());
    for (const std::string_view line : lines) {
        ++parse.line;
        if (!parse.inRow && !Blank(line, columns.cellSeparator)) {
            parse.rowStart = parse.line;
            parse.inRow = true;
        }
        if (csv_parse(&parser, line.data(), line.size(), EndCell, EndRow, &parse) != line.size()) {
            parse.Refuse(
                Arg(Translate("DataFile",
                              "Line %1 has a quote out of place: a quoted cell starts and ends "
                              "with \" and doubles every \" inside."),
                    {Number(parse.line)}));
        }
        if (!parse.refusal.empty()) {
            file.refusal = parse.refusal;
            return file;
        }
    }
    if (csv_fini(&parser, EndCell, EndRow, &parse) != 0) {
        parse.Refuse(Arg(Translate("DataFile", "Line %1 opens a quote that is never closed."),
                         {Number(parse.rowStart)}));
    }
    if (!parse.refusal.empty()) {
        file.refusal = parse.refusal;
        return file;
    }

    const std::size_t dataFrom = columns.x.size() > 1 ? 1 : 0;
    columns.decimalSeparator = decimalSeparator.value_or(FindDecimalSeparator(columns, dataFrom));
    if (!columns.x.empty()) {
        TFirstLine first = ReadFirstLine(columns.x.front(), columns.y.front(),
                                         columns.decimalSeparator, columns.rowLines.front());
        if (first.kind == TFirstLineKind::Refused) {
            file.refusal = std::move(first.refusal);
            return file;
        }
        if (first.kind == TFirstLineKind::Names) {
            columns.names = std::array<std::string, 2>{std::move(columns.x.front()),
                                                       std::move(columns.y.front())};
            columns.x.erase(columns.x.begin());
            columns.y.erase(columns.y.begin());
            columns.rowLines.erase(columns.rowLines.begin());
        }
    }
    if (columns.x.empty()) {
        file.refusal =
            columns.names
                ? Arg(Translate("DataFile",
                                "The file holds only the column names of line %1, no values."),
                      {Number(parse.firstRowLine)})
                : Translate("DataFile", "The file holds no values.");
    }
    return file;
}

std::string WithDecimalSeparator(std::string_view cell, char from, char to) {
    std::string converted(cell);
    if (from != to) {
        for (char& c : converted) {
            c = c == from ? to : c == to ? from : c;
        }
    }
    return converted;
}

namespace {

// What could not be done, with the system's reason for %1.
std::string ReadError(const char* what) {
    return Arg(Translate("DataFile", what), {std::strerror(errno)});
}

// Reads to the end or to one byte beyond the limit.
bool ReadAll(int descriptor, std::string& bytes) {
    char buffer[65536];
    while (bytes.size() <= MaxDataFileBytes) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

std::string TooLarge() {
    return Translate("DataFile",
                     "The file is larger than 10 MB; a data file of values is far smaller.");
}

} // namespace

TFileBytes ReadFileBytes(const std::string& path, TStreams streams) {
    TFileBytes file;
    struct stat named {};
    if (streams == TStreams::Read && stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode) &&
        !S_ISDIR(named.st_mode)) {
        // Opened as it is read: a pipe's open waits for its writer.
        const int stream = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (stream < 0) {
            file.refusal =
                ReadError(BRENVALE_TRANSLATE_NOOP("DataFile", "The file cannot be opened: %1."));
            return file;
        }
        file = ReadStreamBytes(stream);
        close(stream);
        return file;
    }
    // O_NONBLOCK: a named pipe given as the file would otherwise wait for a writer.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        file.refusal =
            ReadError(BRENVALE_TRANSLATE_NOOP("DataFile", "The file cannot be opened: %1."));
        return file;
    }
    const std::unique_ptr<const int, void (*)(const int*)> closer(&descriptor,
                                                                  [](const int* d) { close(*d); });
    struct stat before {};
    if (fstat(descriptor, &before) != 0) {
        file.refusal =
            ReadError(BRENVALE_TRANSLATE_NOOP("DataFile", "The file cannot be read: %1."));
        return file;
    }
    if (S_ISDIR(before.st_mode)) {
        file.refusal = Translate("DataFile", "This is a folder, not a data file.");
        return file;
    }
    if (!S_ISREG(before.st_mode)) {
        file.refusal =
            Translate("DataFile", "This is not a regular file (a device, a pipe or a socket).");
        return file;
    }
    if (static_cast<std::size_t>(before.st_size) > MaxDataFileBytes) {
        file.refusal = TooLarge();
        return file;
    }
    if (!ReadAll(descriptor, file.bytes)) {
        file.refusal =
            ReadError(BRENVALE_TRANSLATE_NOOP("DataFile", "The file cannot be read: %1."));
        return file;
    }
    struct stat after {};
    if (fstat(descriptor, &after) != 0 || after.st_size != before.st_size ||
        after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
        after.st_mtim.tv_nsec != before.st_mtim.tv_nsec ||
        file.bytes.size() != static_cast<std::size_t>(after.st_size)) {
        file.refusal = Translate(
            "DataFile", "The file changed while it was being read; try again once it is saved.");
        return file;
    }
    if (file.bytes.size() > MaxDataFileBytes) {
        file.refusal = TooLarge();
    }
    return file;
}

TFileBytes ReadStreamBytes(int descriptor) {
    TFileBytes file;
    if (!ReadAll(descriptor, file.bytes)) {
        file.refusal =
            ReadError(BRENVALE_TRANSLATE_NOOP("DataFile", "The input cannot be read: %1."));
    } else if (file.bytes.size() > MaxDataFileBytes) {
        file.refusal = TooLarge();
    }
    return file;
}

std::string FileMessage(std::string_view name, std::string_view message,
                        std::optional<std::size_t> line) {
    std::string text(name);
    text += ": ";
    if (line) {
        text += Arg(Translate("DataFile", "line %1: "), {Number(*line)});
    }
    text += message;
    return text;
}

TDataFile ReadDataFile(const TFileBytes& bytes, std::string_view name,
                       std::optional<char> decimalSeparator) {
    TDataFile file;
    if (bytes.Refused()) {
        file.refusal = bytes.refusal;
    } else {
        file = ReadDataFile(bytes.bytes, decimalSeparator);
    }
    if (file.Refused()) {
        file.refusal = FileMessage(name, file.refusal);
    }
    return file;
}

TDataFile OpenDataFile(const std::string& path, std::string_view name, TStreams streams,
                       std::optional<char> decimalSeparator) {
    return ReadDataFile(ReadFileBytes(path, streams), name, decimalSeparator);
}

} // namespace brenvale
