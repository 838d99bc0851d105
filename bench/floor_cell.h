// A cell as the floors read it: the program's own one-pass reading of a plain number, and the
// grammar's way for any other, then the store; as fast as the program itself reads a cell.
#pragma once

#include "analysis.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace brenvale::bench {

inline float StoredCell(std::string_view cell) {
    if (const std::optional<TPlainNumber> plain = ReadPlainNumber(cell, '.')) {
        return plain->stored;
    }
    return StoreSample(TextToWide(cell, '.'));
}

// The floors' split of a file of two columns under a header line: each line found with memchr,
// its cells at the first comma, each read and stored as above.
inline void SplitAndStore(std::string_view bytes, std::vector<float>& x, std::vector<float>& y) {
    x.clear();
    y.clear();
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    bool header = true;
    while (at < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', end - at));
        lineEnd = lineEnd != nullptr ? lineEnd : end;
        const std::string_view line(at, static_cast<std::size_t>(lineEnd - at));
        at = lineEnd + 1;
        if (header || line.empty()) {
            header = false;
            continue;
        }
        const std::size_t comma = line.find(',');
        x.push_back(StoredCell(line.substr(0, comma)));
        y.push_back(StoredCell(line.substr(comma + 1)));
    }
}

} // namespace brenvale::bench
