// brenvale-cli: the window's GO on data files, without a window. It links the run unit and the
// data file reader only, so that its numbers are the window's to the bit and its start-up loads
// no toolkit.
#pragma once

#include <cstdio>
#include <optional>
#include <run.h>
#include <span>
#include <string>
#include <vector>

namespace brenvale::cli {

inline constexpr int ExitSucceeded = 0;
inline constexpr int ExitRefused = 1; // a file refused, a GO refused or failed
inline constexpr int ExitUsage = 2;   // the command line itself is wrong

struct TOptions {
    std::string groups = "2";             // the group count's text, read as the window reads it
    std::optional<char> decimalSeparator; // the files' decimal separator; found when not given
    bool details = false;
    bool json = false;
    // File names, "-" for standard input: the command line's own words, which live as long as
    // the process, so that a list of any length costs nothing more.
    std::span<char* const> sources;
    // Where the one source's report is written after its lines are printed, with --report.
    std::optional<std::string> report;
};

// The parsed command line, or the exit status when it has already been answered: --help and
// --version print to out and give ExitSucceeded, a usage error prints to err and gives ExitUsage.
struct TParsed {
    std::optional<TOptions> options;
    int exitStatus = ExitSucceeded;
};
TParsed ParseOptions(int argc, char** argv, std::FILE* out, std::FILE* err);

// The text printed for one successful run: its four lines; with details, a blank line, the
// groups and the table of sums of squares, then the tests on the data (effect sizes, tests,
// Tukey's pairs, the means' intervals), each a tab-separated block after a blank line.
std::string RunText(const TRun& run, bool details);

// One successful run as one JSON object on one line, the source's name and column names with it;
// the tests on the data under "effectSizes" and "tests", each group's interval of its mean as its
// "ciLower" and "ciUpper". A value that cannot be computed is null, a "reason" beside it.
std::string RunJson(const std::string& source,
                    const std::optional<std::array<std::string, 2>>& names, const TRun& run);

// Text as a JSON string: quotes, backslashes and control characters escaped, each byte that is
// not UTF-8 replaced by U+FFFD.
//   a"b -> "a\"b";  tab -> "\t";  "\xFF" -> "\uFFFD"
std::string JsonString(std::string_view text);

// Every source in turn: read, run, print. Returns the exit status: ExitRefused when any source
// was refused or failed, ExitSucceeded otherwise.
int Run(const TOptions& options, std::FILE* out, std::FILE* err);

} // namespace brenvale::cli
