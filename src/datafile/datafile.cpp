#include "datafile.h"

#include <algorithm>
#include <analysis.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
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

// The line that text[at] is on, from 1: line ends are LF, CR LF and CR.
std::size_t LineAt(std::string_view text, std::size_t at) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < at; ++i) {
        line +=
            text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    }
    return line;
}

// How many bytes the line end at text[at] takes: two for CR LF, else one.
std::size_t LineEndSize(std::string_view text, std::size_t at) {
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// Why a file's bytes are refused before their text is read: too large, or UTF-16; empty when
// they are not. A UTF-8 byte-order mark is taken off them.
std::string BytesRefusal(std::string_view& bytes) {
    if (bytes.size() > MaxDataFileBytes) {
        return Arg(Translate("DataFile",
                             "The file is larger than 10 MB (%1 bytes); a data file of values is "
                             "far smaller."),
                   {Number(bytes.size())});
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return Translate("DataFile", "The file is UTF-16 text; save it as UTF-8.");
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    return {};
}

// The bytes of the sixteen at p that CheckText looks at: all but printable ASCII, tab, CR and LF.
__m128i OddBytes(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Below 0x20 as signed bytes: the controls and every byte of 0x80 or more.
    const __m128i low = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')),
                                      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                                                   _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
    return _mm_or_si128(_mm_andnot_si128(ends, low), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)));
}

// Sixteen bytes at p times `blocks`, none of them odd; one test for all of them.
bool PlainText(const char* p, int blocks) {
    __m128i odd = OddBytes(p);
    for (int b = 1; b < blocks; ++b) {
        odd = _mm_or_si128(odd, OddBytes(p + 16 * b));
    }
    return _mm_movemask_epi8(odd) == 0;
}

// Text, not a binary file, and UTF-8 throughout; the refusal names the first line that is not.
// ascii tells whether every byte is below 0x80.
std::string CheckText(std::string_view text, bool& ascii) {
    ascii = true;
    for (std::size_t i = 0; i < text.size();) {
        if (i + 64 <= text.size() && PlainText(text.data() + i, 4)) {
            i += 64;
            continue;
        }
        if (i + 16 <= text.size() && PlainText(text.data() + i, 1)) {
            i += 16;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte >= 0x20 && byte < 0x7F) || byte == '\t' || byte == '\n' || byte == '\r') {
            ++i;
            continue;
        }
        if (byte < 0x20 || byte == 0x7F) {
            return Arg(
                Translate("DataFile", "The file is not text: line %1 holds the control byte %2."),
                {Number(LineAt(text, i)), HexByte(byte)});
        }
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            return Arg(
                Translate("DataFile",
                          "The file is not UTF-8 text: line %1 holds the byte %2, which UTF-8 "
                          "does not allow there. Save it as UTF-8."),
                {Number(LineAt(text, i)), HexByte(byte)});
        }
        ascii = false;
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

// The first of a, b, c and d from p on, or end.
const char* FindAny(const char* p, const char* end, char a, char b, char c, char d) {
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c), vd = _mm_set1_epi8(d);
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd)));
        if (const int mask = _mm_movemask_epi8(hit); mask != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
    }
    while (p < end && *p != a && *p != b && *p != c && *p != d) {
        ++p;
    }
    return p;
}

// The bytes that end a cell, a row or the plain part of a line, as bits, bit i for p[i]: the cell
// separator, and every byte up to '"' (tab, LF, CR, space, '!', '"'; CheckText has refused
// the other controls).
std::uint64_t Structure(const char* p, char separator) {
    const __m128i top = _mm_set1_epi8('"');
    const __m128i sep = _mm_set1_epi8(separator);
    std::uint64_t bits = 0;
    for (int chunk = 0; chunk < 4; ++chunk) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * chunk));
        const __m128i hit =
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v, top), v), _mm_cmpeq_epi8(v, sep));
        bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit)))
                << (16 * chunk);
    }
    return bits;
}

// What the scan of the rows gives besides the columns.
struct TRowsRead {
    std::string refusal; // the first, in the order of the bytes
    std::size_t firstRowLine = 0;
};

// One pass over the text, cell by cell, keeping the first two cells of each row and the line
// each row starts on. Rows end at a line end outside quotes; lines end in LF, CR LF or CR.
// ascii: no byte of the text is 0x80 or more, so that a cell without quotes holds no line break.
//
// Lines without quotes or blanks, nearly all of a spreadsheet's, are read from the bits of their
// separators and line ends (Structure), 64 bytes at a time; a line with either is read byte by
// byte from its start, with the rest of its row.
class TRowScanner {
public:
    TRowScanner(std::string_view text, char separator, bool ascii, TDataColumnViews& out)
        : text_(text), separator_(separator), ascii_(ascii), out_(out) {}

    TRowsRead Scan() {
        const std::size_t rows = static_cast<std::size_t>(LineFeeds()) + 1;
        out_.x.reserve(rows);
        out_.y.reserve(rows);
        out_.rowLines.reserve(rows);
        while (PlainRows() && Row()) {
        }
        return std::move(read_);
    }

private:
    bool Blank(char c) const { return c == ' ' || (c == '\t' && separator_ != '\t'); }
    static bool EndsLine(char c) { return c == '\n' || c == '\r'; }

    // How many LF the text holds: enough rows reserved for all but files of CR alone. Each
    // byte of `counts` adds up to 255 matches (a match is -1), then goes into `sums`.
    std::size_t LineFeeds() const {
        const __m128i lineFeed = _mm_set1_epi8('\n');
        __m128i sums = _mm_setzero_si128();
        std::size_t i = 0;
        while (i + 16 <= text_.size()) {
            __m128i counts = _mm_setzero_si128();
            for (int n = 0; n < 255 && i + 16 <= text_.size(); ++n, i += 16) {
                const __m128i v =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + i));
                counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(v, lineFeed));
            }
            sums = _mm_add_epi64(sums, _mm_sad_epu8(counts, _mm_setzero_si128()));
        }
        const auto count =
            static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
            static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
        return count + static_cast<std::size_t>(std::count(text_.begin() + i, text_.end(), '\n'));
    }

    // Past the line end at at_.
    void EndLine() {
        at_ += LineEndSize(text_, at_);
        ++line_;
    }

    bool Refuse(std::string sentence) {
        read_.refusal = std::move(sentence);
        return false;
    }

    bool QuoteOutOfPlace() {
        return Refuse(
            Arg(Translate("DataFile", "Line %1 has a quote out of place: a quoted cell starts and "
                                      "ends with \" and doubles every \" inside."),
                {Number(line_)}));
    }

    [[gnu::cold, gnu::noinline]] bool RefuseLineBreak(std::size_t rowStart) {
        return Refuse(Arg(Translate("DataFile",
                                    "Line %1 has a line break inside cell %2; a value field holds "
                                    "one value a line."),
                          {Number(rowStart), Number(cells_ + 1)}));
    }

    // Cell number `cells` of a row that started on rowStart; false on a refusal. Inlined, as
    // EndRow is: the plain rows call both for every cell, and a call costs as much as either.
    [[gnu::always_inline]] bool Cell(std::string_view cell, bool quoted, std::size_t rowStart) {
        if (cells_ < 2) {
            if ((quoted || !ascii_) && HoldsLineBreak(cell)) {
                return RefuseLineBreak(rowStart);
            }
            cell_[cells_] = {cell.data(), cell.size()};
        }
        ++cells_;
        return true;
    }

    // Out of the way of every row that has its cells.
    [[gnu::cold, gnu::noinline]] bool RefuseCells(std::size_t cells, std::size_t rowStart) {
        if (columns_ < 2) {
            return Refuse(Arg(OneCell(), {Number(rowStart)}));
        }
        // A plain variable: lupdate does not read a cast among Translate()'s arguments.
        const int count = static_cast<int>(cells);
        return Refuse(Arg(Translate("DataFile",
                                    "Line %1 has %n cell(s), but line %2 has %3; every line "
                                    "needs as many.",
                                    nullptr, count),
                          {Number(rowStart), Number(read_.firstRowLine), Number(columns_)}));
    }

    [[gnu::always_inline]] bool EndRow(std::size_t rowStart) {
        const std::size_t cells = cells_;
        cells_ = 0;
        if (columns_ == 0) {
            columns_ = cells;
            read_.firstRowLine = rowStart;
        }
        if (cells != columns_ || columns_ < 2) {
            return RefuseCells(cells, rowStart);
        }
        out_.x.emplace_back(cell_[0].data, cell_[0].size);
        if (cells > 1) {
            out_.y.emplace_back(cell_[1].data, cell_[1].size);
        } else {
            out_.y.emplace_back();
        }
        out_.rowLines.push_back(rowStart);
        return true;
    }

    // Rows from at_, a line's start, as long as their lines hold no quote and no blank. Returns
    // false at the end of the text or on a refusal; true with at_ at the start of a line that
    // holds one (or a '!', which Structure cannot tell from them).
    bool PlainRows() {
        const std::size_t size = text_.size();
        std::size_t cellStart = at_;
        std::size_t lineFeedSkipped = std::string_view::npos; // the LF of a CR LF
        char tail[64];
        for (std::size_t base = at_; base < size; base += 64) {
            const char* block = text_.data() + base;
            if (size - base < 64) {
                // The last bytes, padded with a byte that is no structure.
                std::memset(tail, 'a', sizeof tail);
                std::memcpy(tail, block, size - base);
                block = tail;
            }
            for (std::uint64_t bits = Structure(block, separator_); bits != 0; bits &= bits - 1) {
                const std::size_t at = base + static_cast<std::size_t>(__builtin_ctzll(bits));
                const char c = text_[at];
                if (c == separator_) {
                    if (!Cell(text_.substr(cellStart, at - cellStart), false, line_)) {
                        return false;
                    }
                    cellStart = at + 1;
                } else if (EndsLine(c)) {
                    if (at == lineFeedSkipped) {
                        continue;
                    }
                    const std::size_t next = at + LineEndSize(text_, at);
                    lineFeedSkipped = next == at + 2 ? at + 1 : lineFeedSkipped;
                    if (cells_ == 0 && at == cellStart) {
                        ++line_; // an empty line
                    } else if (!Cell(text_.substr(cellStart, at - cellStart), false, line_) ||
                               !EndRow(line_++)) {
                        return false;
                    }
                    cellStart = next;
                } else if (c != '!') {
                    // Back to the line's start; no cell of it has been kept yet.
                    at_ = cellStart;
                    while (at_ > 0 && !EndsLine(text_[at_ - 1])) {
                        --at_;
                    }
                    cells_ = 0;
                    return true;
                }
            }
        }
        at_ = size;
        if (cellStart < size || cells_ > 0) {
            if (!Cell(text_.substr(cellStart), false, line_) || !EndRow(line_)) {
                return false;
            }
        }
        return false;
    }

    // One row, byte by byte, after the blank lines and blanks before it; false at the end of the
    // text or on a refusal.
    bool Row() {
        const std::size_t size = text_.size();
        while (at_ < size && (Blank(text_[at_]) || EndsLine(text_[at_]))) {
            if (Blank(text_[at_])) {
                ++at_;
            } else {
                EndLine();
            }
        }
        if (at_ == size) {
            return false;
        }
        const std::size_t rowStart = line_;
        for (;;) {
            std::string_view cell;
            const bool quoted = at_ < size && text_[at_] == '"';
            if (quoted) {
                if (!QuotedCell(cell, rowStart)) {
                    return false;
                }
            } else if (at_ < size && text_[at_] != separator_ && !EndsLine(text_[at_])) {
                const std::size_t begin = at_;
                at_ = static_cast<std::size_t>(
                    FindAny(text_.data() + at_, text_.data() + size, separator_, '"', '\n', '\r') -
                    text_.data());
                if (at_ < size && text_[at_] == '"') {
                    return QuoteOutOfPlace();
                }
                std::size_t last = at_;
                while (last > begin && Blank(text_[last - 1])) {
                    --last;
                }
                cell = text_.substr(begin, last - begin);
            } // else an empty cell: a separator, a line end or the end of the text follows
            if (!Cell(cell, quoted, rowStart)) {
                return false;
            }
            if (at_ < size && text_[at_] == separator_) {
                ++at_;
                while (at_ < size && Blank(text_[at_])) {
                    ++at_;
                }
                continue;
            }
            if (at_ < size) {
                EndLine();
            }
            return EndRow(rowStart);
        }
    }

    // A quoted cell from its opening quote at at_ to past the blanks after its closing one.
    bool QuotedCell(std::string_view& cell, std::size_t rowStart) {
        const std::size_t size = text_.size();
        const std::size_t begin = ++at_;
        bool doubled = false;
        for (;;) {
            at_ = static_cast<std::size_t>(
                FindAny(text_.data() + at_, text_.data() + size, '"', '\n', '\r', '"') -
                text_.data());
            if (at_ == size) {
                return Refuse(
                    Arg(Translate("DataFile", "Line %1 opens a quote that is never closed."),
                        {Number(rowStart)}));
            }
            if (text_[at_] != '"') {
                EndLine();
            } else if (at_ + 1 < size && text_[at_ + 1] == '"') {
                doubled = true;
                at_ += 2;
            } else {
                break;
            }
        }
        cell = text_.substr(begin, at_ - begin);
        if (doubled) {
            cell = Undone(cell);
        }
        ++at_;
        while (at_ < size && Blank(text_[at_])) {
            ++at_;
        }
        if (at_ < size && text_[at_] != separator_ && !EndsLine(text_[at_])) {
            return QuoteOutOfPlace();
        }
        return true;
    }

    // The cell with each doubled quote made one, in the columns' store for such cells.
    std::string_view Undone(std::string_view cell) {
        if (!out_.undone) {
            out_.undone = std::make_unique<char[]>(text_.size());
            undone_ = out_.undone.get();
        }
        char* const from = undone_;
        for (std::size_t i = 0; i < cell.size(); i += cell[i] == '"' ? 2 : 1) {
            *undone_++ = cell[i];
        }
        return {from, static_cast<std::size_t>(undone_ - from)};
    }

    std::string_view text_;
    char separator_;
    bool ascii_;
    TDataColumnViews& out_;
    TRowsRead read_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t columns_ = 0; // of the first row
    std::size_t cells_ = 0;   // of the row being read
    // The row's first two cells, kept apart from string_view: its two halves stored one by one
    // and read back as one would wait on the stores.
    struct {
        const char* data;
        std::size_t size;
    } cell_[2] = {};
    char* undone_ = nullptr; // where the next cell with doubled quotes goes
};

char FindDecimalSeparator(const TDataColumnViews& columns, std::size_t from) {
    // Cells parted by the comma take the point.
    if (columns.cellSeparator == ListSeparator('.')) {
        return '.';
    }
    bool comma = false;
    for (std::size_t row = from; row < columns.x.size(); ++row) {
        for (const std::string_view cell : {columns.x[row], columns.y[row]}) {
            if (cell.find('.') != std::string_view::npos) {
                return '.';
            }
            comma = comma || cell.find(',') != std::string_view::npos;
        }
    }
    return comma ? ',' : '.';
}

} // namespace

TFirstLine ReadFirstLine(std::string_view first, std::string_view second, char decimalSeparator,
                         std::size_t line) {
    const bool firstReads = ReadWide(first, decimalSeparator).has_value();
    const bool secondReads = ReadWide(second, decimalSeparator).has_value();
    if (firstReads == secondReads) {
        return {firstReads ? TFirstLineKind::Values : TFirstLineKind::Names, {}};
    }
    return {TFirstLineKind::Refused,
            Arg(Translate("DataFile", "Line %1: %2 (a line of column names holds no number)."),
                {Number(line), NotAValueMessage(firstReads ? second : first)})};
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

TDataFileViews ReadDataFileViews(std::string_view bytes, std::optional<char> decimalSeparator) {
    TDataFileViews file;
    file.refusal = BytesRefusal(bytes);
    if (file.Refused()) {
        return file;
    }
    bool ascii = true;
    file.refusal = CheckText(bytes, ascii);
    if (file.Refused()) {
        return file;
    }
    TDataColumnViews& columns = file.columns;
    columns.cellSeparator = FindCellSeparator(bytes);
    if (columns.cellSeparator == 0) {
        file.refusal = Blank(bytes, 0) ? Translate("DataFile", "The file holds no values.")
                                       : Arg(OneCell(), {Number(1)});
        return file;
    }
    TRowsRead rows = TRowScanner(bytes, columns.cellSeparator, ascii, columns).Scan();
    if (!rows.refusal.empty()) {
        file.refusal = std::move(rows.refusal);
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
            columns.names = std::array<std::string_view, 2>{columns.x.front(), columns.y.front()};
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
                      {Number(rows.firstRowLine)})
                : Translate("DataFile", "The file holds no values.");
    }
    return file;
}

std::optional<TPlainDataFile> ReadPlainDataFile(std::string_view bytes,
                                                std::optional<char> decimalSeparator,
                                                std::size_t maxRows) {
    if (!BytesRefusal(bytes).empty()) {
        return std::nullopt;
    }
    const std::size_t firstEnd = std::min(bytes.find_first_of("\r\n"), bytes.size());
    const std::string_view first = bytes.substr(0, firstEnd);
    // Only the first line is checked as text: every byte of the rows below is read as part of a
    // plain number, a separator or a line end, or the file is left to the cells' reading.
    bool ascii = true;
    if (!CheckText(first, ascii).empty()) {
        return std::nullopt;
    }
    TPlainDataFile file;
    file.cellSeparator = FindCellSeparator(bytes);
    // Without a separator given, a file that is not parted by commas takes the point only where
    // no value holds a comma: plain values in the point hold none.
    file.decimalSeparator = decimalSeparator.value_or('.');
    // Without a quote, the first row ends with the first line, and the scan of that line alone
    // gives its cells.
    if (file.cellSeparator == 0 || file.cellSeparator == file.decimalSeparator ||
        firstEnd == bytes.size() || first.find('"') != std::string_view::npos ||
        std::count(first.begin(), first.end(), file.cellSeparator) != 1) {
        return std::nullopt;
    }
    TDataColumnViews header;
    if (!TRowScanner(first, file.cellSeparator, ascii, header).Scan().refusal.empty() ||
        header.x.size() != 1 || header.rowLines.front() != 1) {
        return std::nullopt;
    }
    const char* p = bytes.data() + firstEnd + LineEndSize(bytes, firstEnd);
    const char* const end = bytes.data() + bytes.size();
    if (p == end) {
        return std::nullopt; // the names or values of one line, refused or read there
    }
    const TFirstLine kind =
        ReadFirstLine(header.x.front(), header.y.front(), file.decimalSeparator);
    if (kind.kind == TFirstLineKind::Refused) {
        return std::nullopt;
    }
    // Written into place, then cut to the rows found: a row takes four bytes at least ("1,2\n").
    const std::size_t room = std::min(maxRows, static_cast<std::size_t>(end - p) / 4 + 2);
    file.x.resize(room);
    file.y.resize(room);
    std::size_t rows = 0;
    if (kind.kind == TFirstLineKind::Names) {
        file.names = std::array<std::string_view, 2>{header.x.front(), header.y.front()};
    } else {
        const std::optional<TPlainNumber> x =
            ReadPlainNumber(header.x.front(), file.decimalSeparator);
        const std::optional<TPlainNumber> y =
            ReadPlainNumber(header.y.front(), file.decimalSeparator);
        if (!x || !y || maxRows == 0) {
            return std::nullopt;
        }
        file.x[0] = *x;
        file.y[0] = *y;
        rows = 1;
    }
    while (p != end) {
        if (rows == room) {
            return std::nullopt; // more than maxRows
        }
        p = ReadPlainNumberAt(p, end, file.decimalSeparator, file.x[rows]);
        if (p == nullptr || p == end || *p != file.cellSeparator) {
            return std::nullopt;
        }
        p = ReadPlainNumberAt(p + 1, end, file.decimalSeparator, file.y[rows]);
        if (p == nullptr) {
            return std::nullopt;
        }
        ++rows;
        if (p != end) {
            if (*p != '\r' && *p != '\n') {
                return std::nullopt;
            }
            p += LineEndSize(bytes, static_cast<std::size_t>(p - bytes.data()));
        }
    }
    file.x.resize(rows);
    file.y.resize(rows);
    return file;
}

TDataFile ReadDataFile(std::string_view bytes, std::optional<char> decimalSeparator) {
    TDataFileViews views = ReadDataFileViews(bytes, decimalSeparator);
    TDataFile file;
    file.refusal = std::move(views.refusal);
    if (file.Refused()) {
        return file;
    }
    const TDataColumnViews& from = views.columns;
    TDataColumns& columns = file.columns;
    columns.x.assign(from.x.begin(), from.x.end());
    columns.y.assign(from.y.begin(), from.y.end());
    columns.rowLines = from.rowLines;
    if (from.names) {
        columns.names = std::array<std::string, 2>{std::string((*from.names)[0]),
                                                   std::string((*from.names)[1])};
    }
    columns.cellSeparator = from.cellSeparator;
    columns.decimalSeparator = from.decimalSeparator;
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

// A stream that is not a regular file, opened as it is read: a pipe's open waits for its writer,
// and a read before one comes finds the end.
TFileBytes ReadStreamAt(const std::string& path) {
    const int stream = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (stream < 0) {
        TFileBytes file;
        file.refusal =
            ReadError(BRENVALE_TRANSLATE_NOOP("DataFile", "The file cannot be opened: %1."));
        return file;
    }
    TFileBytes file = ReadStreamBytes(stream);
    close(stream);
    return file;
}

} // namespace

TFileBytes ReadFileBytes(const std::string& path, TStreams streams) {
    TFileBytes file;
    // A named pipe that may be read is opened once, waiting for its writer: a second open would
    // miss a writer who wrote and closed in between, and wait for ever.
    struct stat named {};
    if (streams != TStreams::Refused && stat(path.c_str(), &named) == 0 &&
        S_ISFIFO(named.st_mode)) {
        return ReadStreamAt(path);
    }
    // O_NONBLOCK: a named pipe given as the file would otherwise wait for a writer here.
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
        if (streams == TStreams::Refused) {
            file.refusal =
                Translate("DataFile", "This is not a regular file (a device, a pipe or a socket).");
            return file;
        }
        return ReadStreamAt(path);
    }
    const auto size = static_cast<std::size_t>(before.st_size);
    if (size > MaxDataFileBytes) {
        file.refusal = TooLarge();
        return file;
    }
    // Read into place, one byte more than the file had: a file that grew shows it. A regular
    // file's read comes short only at its end.
    file.bytes.resize(size + 1);
    std::size_t read = 0;
    while (read < file.bytes.size()) {
        const std::size_t wanted = file.bytes.size() - read;
        const ssize_t count = ::read(descriptor, file.bytes.data() + read, wanted);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            file.refusal =
                ReadError(BRENVALE_TRANSLATE_NOOP("DataFile", "The file cannot be read: %1."));
            return file;
        }
        read += static_cast<std::size_t>(count);
        if (count == 0 || (static_cast<std::size_t>(count) < wanted && read == size)) {
            break;
        }
    }
    file.bytes.resize(read);
    struct stat after {};
    if (fstat(descriptor, &after) != 0 || after.st_size != before.st_size ||
        after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
        after.st_mtim.tv_nsec != before.st_mtim.tv_nsec ||
        file.bytes.size() != static_cast<std::size_t>(after.st_size)) {
        file.refusal = Translate(
            "DataFile", "The file changed while it was being read; try again once it is saved.");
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

namespace {

// A file's refusal, whether of its bytes or of its cells, headed by the file's name.
template <typename TFile>
TFile HeadedByName(const TFileBytes& bytes, std::string_view name,
                   std::optional<char> decimalSeparator,
                   TFile (*read)(std::string_view, std::optional<char>)) {
    TFile file;
    if (bytes.Refused()) {
        file.refusal = bytes.refusal;
    } else {
        file = read(bytes.bytes, decimalSeparator);
    }
    if (file.Refused()) {
        file.refusal = FileMessage(name, file.refusal);
    }
    return file;
}

} // namespace

TDataFile ReadDataFile(const TFileBytes& bytes, std::string_view name,
                       std::optional<char> decimalSeparator) {
    return HeadedByName<TDataFile>(bytes, name, decimalSeparator, &ReadDataFile);
}

TDataFile OpenDataFile(const std::string& path, std::string_view name, TStreams streams,
                       std::optional<char> decimalSeparator) {
    return ReadDataFile(ReadFileBytes(path, streams), name, decimalSeparator);
}

TDataFileViews ReadDataFileViews(const TFileBytes& bytes, std::string_view name,
                                 std::optional<char> decimalSeparator) {
    return HeadedByName<TDataFileViews>(bytes, name, decimalSeparator, &ReadDataFileViews);
}

} // namespace brenvale
