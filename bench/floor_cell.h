// A cell as the floors read it: the program's own one-pass reading of a plain number, and the
// grammar's way for any other, then the store; as fast as the program itself reads a cell.
#pragma once

#include "analysis.h"

#include <optional>
#include <string_view>

namespace brenvale::bench {

inline float StoredCell(std::string_view cell) {
    if (const std::optional<TPlainNumber> plain = ReadPlainNumber(cell, '.')) {
        return plain->stored;
    }
    return StoreSample(TextToWide(cell, '.'));
}

} // namespace brenvale::bench
