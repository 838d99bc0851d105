// The reader's own scanner against the reader as it was built on libcsv, on the same bytes: the
// same refusal, word for word and line for line, or the same cells, rows, lines, names and
// separators; with the decimal separator found and with each one given. The views the command
// line reads are the same cells as well.
#include "datafile.h"
#include "finding.h"
#include "libcsv_reader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using namespace brenvale;
using fuzz::Require;

void Compare(std::string_view bytes, std::optional<char> decimalSeparator) {
    TDataFile reference;
    try {
        reference = fuzz::ReadWithLibcsv(bytes, decimalSeparator);
    } catch (...) {
        fuzz::Finding("the libcsv reader threw");
    }
    TDataFile own;
    TDataFileViews views;
    try {
        own = ReadDataFile(bytes, decimalSeparator);
        views = ReadDataFileViews(bytes, decimalSeparator);
    } catch (...) {
        fuzz::Finding("the reader threw");
    }
    Require(own.refusal == reference.refusal, "a refusal other than libcsv's");
    Require(views.refusal == own.refusal, "the views refused otherwise");
    if (own.Refused()) {
        return;
    }
    const TDataColumns& a = own.columns;
    const TDataColumns& b = reference.columns;
    Require(a.x == b.x && a.y == b.y, "cells other than libcsv's");
    Require(a.rowLines == b.rowLines, "rows on other lines than libcsv's");
    Require(a.names == b.names, "column names other than libcsv's");
    Require(a.cellSeparator == b.cellSeparator && a.decimalSeparator == b.decimalSeparator,
            "separators other than libcsv's");
    const TDataColumnViews& v = views.columns;
    Require(v.x.size() == a.x.size() && v.y.size() == a.y.size() && v.rowLines == a.rowLines,
            "views of other rows");
    for (std::size_t row = 0; row < a.x.size(); ++row) {
        Require(v.x[row] == a.x[row] && v.y[row] == a.y[row], "views of other cells");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Compare(bytes, std::nullopt);
    Compare(bytes, '.');
    Compare(bytes, ',');
    return 0;
}
