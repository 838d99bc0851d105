// The data file reader as it was built on libcsv: the same columns and refusals as ReadDataFile
// for the same bytes, the reference of the differential fuzz target.
#pragma once

#include <datafile.h>
#include <optional>
#include <string_view>

namespace brenvale::fuzz {

TDataFile ReadWithLibcsv(std::string_view bytes, std::optional<char> decimalSeparator);

} // namespace brenvale::fuzz
