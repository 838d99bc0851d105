// One press of "GO !" below the window: from the two fields' lines, the group count's text and
// the decimal separator to a refusal, a failure or a run. The window, its tooltip, the details,
// the copy, the command line and the report all read the run made here; none reads a label back.
#pragma once

#include "input.h"
#include "lines.h"
#include "typed.h"

#include <analysis.h>
#include <array>
#include <exception>
#include <language.h>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brenvale {

// The sentences of the two refusals, shown unchanged (in English; translated as "Refusal").
inline constexpr std::string_view TooManyPairsMessage = BRENVALE_TRANSLATE_NOOP(
    "Refusal", "More than 500 pair of values! Turn to creator of this programm, please.");
inline constexpr std::string_view UnequalCountsMessage = BRENVALE_TRANSLATE_NOOP(
    "Refusal", "Number of independent values differ from Number of dependent values");

// A result line as the window shows it: the prefix in the program's language, then the formatted
// number.
//   ResultLine(0, 0.903614461f) -> "Factor influence :  0.904"
std::string ResultLine(std::size_t index, float value);

// The error report's text: a "." is appended when the last byte sorts after "." unsigned.
//   "abc" -> "abc.";  "abc." -> "abc.";  "Done!" -> "Done!";  "" -> ""
std::string FullStopped(std::string message);

// Where the four lines differ from those of the values as typed, or only one of the two analyses
// gives a result: single precision changed what is shown.
struct TPrecisionWarning {
    bool shown = false;
    std::array<bool, 4> differs{}; // the lines whose text the values as typed change
    // One sentence saying so, with the typed lines that differ or why the values as typed give
    // no result; empty without a warning.
    std::string text;
};

// One successful run: everything any view shows of it.
struct TRun {
    std::vector<TDecimal> typedX, typedY; // the lines' values exactly as typed
    std::vector<float> x, y;              // as stored and analysed
    int groupCount = 0;                   // k
    TDispersionDetails details;
    std::array<std::string, 4> lines;  // exactly as Label4 .. Label7 show them
    std::array<std::string, 4> values; // the formatted numbers without their padding: "0.904"
    // The same analysis of the values as typed, which every number beyond the four lines comes
    // from.
    TTypedAnalysis typed;
    TPrecisionWarning warning;

    std::size_t PairCount() const { return x.size(); }
};

enum class TRunStatus { Refused, Failed, Succeeded };

// The line of the fields that a run failed on: its pair, counted from 0, and its field.
enum class TField { X, Y };
struct TFailedLine {
    std::size_t pair = 0;
    TField field = TField::X;

    bool operator==(const TFailedLine&) const = default;
};

struct TRunOutcome {
    TRunStatus status = TRunStatus::Refused;
    // Refused: the refusal's sentence. Failed: the error report's text (FullStopped message).
    std::string message;
    // Failed: the failure itself (an Exception), to be rethrown towards the error report.
    std::exception_ptr failure;
    // Failed in the analysis: why, in words, as a sentence ("Group 2 of 3, [4.0003, 7.0006),
    // holds no pair."); empty where a line did not read.
    std::string reason;
    // Failed where the values as typed do give a result: a sentence with its four lines.
    std::string typedResult;
    // Failed in reading or storing a line: which one; none when the analysis itself failed.
    std::optional<TFailedLine> failedLine;
    // Succeeded: the run.
    std::shared_ptr<const TRun> run;
};

// The whole GO road: the refusals (more than MaxPairs lines in x, then unequal counts), the
// lines read and stored pair by pair (x before y, the first failure reported), the group count
// from its text, the analysis, the formatted lines and the analysis of the values as typed with
// its warning. Lines are UTF-8 as typed. Never throws an Exception: failures are in the outcome.
TRunOutcome RunAnalysis(std::span<const std::string_view> xLines,
                        std::span<const std::string_view> yLines, std::string_view groupCountText,
                        char decimalSeparator);

// A field's text read ahead of GO, as the window reads each field once the program is idle after
// a change: its lines (views into the text, which must outlive them), and of each line that the
// one-pass reading takes, its exact value and its single. Beyond MaxPairs lines, which a run
// refuses unread, only the lines.
struct TReadAhead {
    std::vector<std::string_view> lines;
    char decimalSeparator = '.';
    std::vector<TDecimal> typed;
    std::vector<float> stored;
    std::vector<unsigned char> plain; // whether the one-pass reading took the line
};
TReadAhead ReadAhead(std::string_view text, char decimalSeparator);

// The same road for two fields read ahead: the lines read ahead in decimalSeparator are taken as
// they were read, the rest read as above, so that the outcome is the one the lines give.
TRunOutcome RunAnalysis(const TReadAhead& x, const TReadAhead& y, std::string_view groupCountText,
                        char decimalSeparator);

// The same road for pairs read already as plain numbers (ReadPlainNumber), as the lines that
// hold them alone would give it: none of them fails to read or to store.
TRunOutcome RunAnalysis(std::span<const TPlainNumber> x, std::span<const TPlainNumber> y,
                        std::string_view groupCountText);

// Why the values as typed give no result, as the end of a sentence.
//   "group 2 of 3, [5, 7), holds no pair";  "y is constant"
std::string TypedFailureReason(const TRun& run);

// The probability of the ratio of the values as typed, with its texts.
TProbability RunProbability(const TRun& run);

} // namespace brenvale
