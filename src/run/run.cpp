/*
 * Turns two columns of typed numbers and a group count's text into one TRunOutcome. A run is first
 * checked for its counts, then read into exact decimals and the singles they are stored as, then
 * analysed twice, once on each. The singles give the four result lines; the exact values give the
 * comparison behind the precision warning, or a result to offer where the singles fail. The three
 * RunAnalysis overloads differ only in how the values are read and meet in Analysed. An Exception
 * thrown while reading or analysing singles becomes a Failed outcome that still carries it.
 */
#include "run.h"

#include "table.h"

#include <algorithm>
#include <optional>

namespace brenvale {
namespace {

// The formatted number without the blanks that only right-justify it.
//   " 0.904" -> "0.904"
std::string Unpadded(const std::string& formatted) {
    // find_first_not_of gives npos for a text that is empty or all blanks; the min turns that into
    // the length, so that substr returns "" instead of throwing out_of_range.
    return formatted.substr(std::min(formatted.find_first_not_of(' '), formatted.size()));
}

TRunOutcome Refusal(std::string_view message) {
    TRunOutcome outcome;
    outcome.status = TRunStatus::Refused;
    outcome.message = std::string(message);
    return outcome;
}

// The separator goes before each line but the first: {"a", "b"} -> "a; b", and an empty list gives
// "".
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += i == 0 ? "" : "; ";
        text += lines[i];
    }
    return text;
}

std::string FewerPairsThanGroups(int pairs, int k) {
    return Arg(Translate("Run", "there are fewer pairs (%1) than groups (%2)"),
               {std::to_string(pairs), std::to_string(k)});
}

// group is counted from 0 and shown from 1: group 1 with k = 3 reads "group 2 of 3".
std::string EmptyGroup(int group, int k, const std::string& interval) {
    return Arg(Translate("Run", "group %1 of %2, %3, holds no pair"),
               {std::to_string(group + 1), std::to_string(k), interval});
}

// Why the stored singles' analysis failed, from the step it failed at.
std::string StoredFailureReason(const TFailurePoint& where, const Exception& failure,
                                std::span<const float> x, int k) {
    // The pointer form of dynamic_cast gives nullptr on a mismatch where the reference form would
    // throw. It tests the type actually thrown, which failure still has as it is passed by
    // reference.
    const bool overflow = dynamic_cast<const EOverflow*>(&failure) != nullptr;
    const bool zeroDivide = dynamic_cast<const EZeroDivide*>(&failure) != nullptr;
    const auto count = static_cast<int>(x.size());
    // Overflow is sorted out first because a step number alone does not name the cause: step 7
    // with an overflow is a group's sum out of range, without one it is a group that cannot be
    // formed.
    if (overflow) {
        switch (where.step) {
        case 1:
        case 5:
            return Translate(
                "Run", "the sum of y or the width of the groups lies beyond the single range");
        case 3:
            return Translate("Run", "the total sum of squares lies beyond the single range");
        case 7:
            return Arg(Translate("Run", "the sum of group %1 of %2 lies beyond the single range"),
                       {std::to_string(where.group + 1), std::to_string(k)});
        case 8:
        case 9:
            return Translate("Run", "a sum of squares lies beyond the single range");
        default:
            return Translate(
                "Run", "a share or ratio of the sums of squares lies beyond the single range");
        }
    }
    switch (where.step) {
    case 2:
        return Translate("Run", "there are no pairs");
    case 7:
        // The checks run from the widest cause to the narrowest. One pair with k = 3 also has
        // fewer pairs than groups and leaves groups empty, but is told as "there is one pair
        // only"; asked in another order, it would get a less telling reason.
        if (std::all_of(x.begin(), x.end(), [&](float v) { return v == x[0]; })) {
            return count == 1 ? Translate("Run", "there is one pair only")
                              : Translate("Run", "all x are equal");
        }
        if (count < k) {
            return FewerPairsThanGroups(count, k);
        }
        return EmptyGroup(where.group, k, IntervalText(where.lower, where.upper, '.'));
    // The exception's type separates two causes at the same step: EZeroDivide is told as scatter
    // lost to rounding, another type as a constant y.
    case 10:
        return zeroDivide ? Translate("Run", "the scatter of y is lost in single precision")
                          : Translate("Run", "y is constant");
    case 13:
        return Translate("Run",
                         "there are as many pairs as groups, so nothing varies within a group");
    case 14:
        return Translate("Run", "y is constant within every group");
    default:
        return zeroDivide ? Translate("Run", "a division by zero")
                          : Translate("Run", "an invalid operation");
    }
}

// The counterpart of StoredFailureReason for the exact values, which report a failure code instead
// of throwing. The reason has neither capital nor full stop, since Warning sets it inside a
// sentence of its own.
std::string TypedReason(const TTypedAnalysis& a, TCertainTexts& texts) {
    switch (a.failure) {
    case TTypedFailure::None:
        return "";
    case TTypedFailure::NoPairs:
        return Translate("Run", "there are no pairs");
    case TTypedFailure::AllXEqual:
        return a.pairCount == 1 ? Translate("Run", "there is one pair only")
                                : Translate("Run", "all x are equal");
    case TTypedFailure::FewerPairsThanGroups:
        return FewerPairsThanGroups(a.pairCount, a.groupCount);
    case TTypedFailure::EmptyGroup:
        return EmptyGroup(a.failedGroup, a.groupCount, IntervalText(texts, a.failedGroup, '.'));
    case TTypedFailure::ConstantY:
        return Translate("Run", "y is constant");
    case TTypedFailure::NoResidualDegrees:
        return Translate("Run",
                         "there are as many pairs as groups, so nothing varies within a group");
    case TTypedFailure::ConstantWithinGroups:
        return Translate("Run", "y is constant within every group");
    case TTypedFailure::TooManyDigits:
        return Arg(
            Translate("Run",
                      "the values as typed span more than %1 decimal places, or reach beyond "
                      "10^2400"),
            {std::to_string(MaxTypedSpan)});
    }
    // Reached only by a value that none of the cases names.
    return "";
}

// The warning of a run whose stored singles gave the four lines.
TPrecisionWarning Warning(const TRun& run) {
    TPrecisionWarning warning;
    // Without typed lines there is nothing to compare, so all four lines are marked. TooManyDigits
    // is worded apart: there the check could not be made, whereas the other failures mean that the
    // exact values have no result.
    if (!run.typed.Succeeded()) {
        warning.shown = true;
        warning.differs.fill(true);
        warning.text =
            Arg(run.typed.failure == TTypedFailure::TooManyDigits
                    ? Translate("Run", "The lines could not be checked against the values as "
                                       "typed: %1.")
                    : Translate("Run", "Stored in single precision, the values give a result that "
                                       "the values as typed do not: %1."),
                {TypedFailureReason(run)});
        return warning;
    }
    std::vector<std::string> typedLines;
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        // The shown texts are compared, not the numbers: two values that differ but are formatted
        // alike raise no warning.
        warning.differs[i] = run.lines[i] != run.typed.lines[i];
        if (warning.differs[i]) {
            typedLines.push_back(run.typed.lines[i]);
        }
    }
    warning.shown = !typedLines.empty();
    if (warning.shown) {
        warning.text =
            Arg(Translate("Run", "Stored in single precision, the values lost digits that change "
                                 "the result. From the values as typed: %1."),
                {Joined(typedLines)});
    }
    return warning;
}

// The lines of a run that failed, from the values as typed, when they give a result.
std::string TypedResult(const TTypedAnalysis& typed) {
    // The empty text leaves outcome.typedResult as it is by default, which is how a reader of the
    // outcome knows that there is no typed result.
    if (!typed.Succeeded()) {
        return "";
    }
    return Arg(Translate("Run", "The values as typed give: %1."),
               {Joined({typed.lines.begin(), typed.lines.end()})});
}

TRunOutcome Failure(const Exception& failure) {
    TRunOutcome outcome;
    outcome.status = TRunStatus::Failed;
    outcome.message = FullStopped(failure.Message());
    // current_exception is null outside a handler, so Failure must be called from within a catch
    // block. The pointer keeps the thrown type, which a copy made through the Exception reference
    // would lose.
    outcome.failure = std::current_exception();
    return outcome;
}

} // namespace

std::string ResultLine(std::size_t index, float value) {
    return PrefixText(index) + FormatIndex(value);
}

std::string FullStopped(std::string message) {
    // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and would sort
    // before "."; the cast makes them sort after it, so such an ending gets its full stop. An
    // ending such as ")" sorts before "." and gets none.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message += '.';
    }
    return message;
}

std::string TypedFailureReason(const TRun& run) {
    // Reads only the typed half of the run, so Warning can call this while run.warning is still
    // being made, provided that run.typed is already filled.
    TCertainTexts texts(run.typed, run.typedX, run.typedY);
    return TypedReason(run.typed, texts);
}

TProbability RunProbability(const TRun& run) {
    TCertainTexts texts(run.typed, run.typedX, run.typedY);
    return ProbabilityOf(texts);
}

TReadAhead ReadAhead(std::string_view text, char decimalSeparator) {
    TReadAhead ahead;
    ahead.lines = SplitLines(text);
    ahead.decimalSeparator = decimalSeparator;
    const std::size_t count = ahead.lines.size();
    // The three arrays stay empty here, so they may be shorter than lines; the reader in Run
    // checks the index against plain before using them.
    if (count > static_cast<std::size_t>(MaxPairs)) {
        return ahead;
    }
    ahead.typed.resize(count);
    ahead.stored.resize(count);
    ahead.plain.resize(count);
    for (std::size_t j = 0; j < count; ++j) {
        // Where this is false, typed[j] and stored[j] are not to be used; the line is read again
        // in full by Run.
        ahead.plain[j] =
            ReadPlainLine(ahead.lines[j], decimalSeparator, ahead.typed[j], ahead.stored[j]);
    }
    return ahead;
}

namespace {

TRunOutcome Analysed(std::shared_ptr<TRun> run);

// The refusals that come before any value is read: more than MaxPairs in x, then unequal counts.
std::optional<TRunOutcome> RefusalOf(std::size_t xCount, std::size_t yCount) {
    // Only x is held against the limit. A y that is too long is either as long as x, and refused
    // here, or of another length, and refused below: MaxPairs + 1 lines in y beside 3 in x are
    // told as unequal counts.
    if (xCount > static_cast<std::size_t>(MaxPairs)) {
        return Refusal(Translate("Refusal", TooManyPairsMessage.data()));
    }
    if (xCount != yCount) {
        return Refusal(Translate("Refusal", UnequalCountsMessage.data()));
    }
    return std::nullopt;
}

// A run of count pairs, its singles to be stored in place.
std::shared_ptr<TRun> NewRun(std::size_t count, std::string_view groupCountText) {
    auto run = std::make_shared<TRun>();
    // Only the singles are sized here. The typed vectors stay empty because PlainValuesOf appends
    // to them; Run, which writes by index, sizes them itself.
    run->x.resize(count);
    run->y.resize(count);
    run->groupCount = GroupCountFromText(groupCountText);
    return run;
}

// The GO road, with the lines of each field that were read ahead taken as they were read. Built
// apart for lines alone, so that the command line's reading of a file's cells checks for none.
template <bool Ahead>
TRunOutcome Run(std::span<const std::string_view> xLines, std::span<const std::string_view> yLines,
                std::string_view groupCountText, char decimalSeparator, const TReadAhead* xAhead,
                const TReadAhead* yAhead) {
    if (std::optional<TRunOutcome> refusal = RefusalOf(xLines.size(), yLines.size())) {
        return std::move(*refusal);
    }

    const std::size_t count = xLines.size();
    std::shared_ptr<TRun> run = NewRun(count, groupCountText);
    run->typedX.resize(count);
    run->typedY.resize(count);
    // Reads line j of one field: its exact value, and the single it is stored as where asked.
    // Returns false where the line does not read.
    const auto read = [&](std::string_view line, TDecimal& typed, float* stored) {
        // A null stored asks for the exact value alone. That skips StoredOf, and with it the
        // EOverflow that a value beyond the single range would throw.
        if (stored != nullptr && ReadPlainLine(line, decimalSeparator, typed, *stored)) {
            return true;
        }
        // The full reading, for what the one-pass reading turns down: "1e3" becomes coefficient 1
        // with exponent 3, stored as 1000.0f.
        const std::optional<TNumberText> number = ScanNumber(line, decimalSeparator);
        if (!number) {
            return false;
        }
        typed = DecimalOf(*number);
        if (stored != nullptr) {
            const std::optional<float> value = StoredOf(typed, *number);
            if (!value) {
                return false;
            }
            *stored = *value;
        }
        return true;
    };
    // Line j of a field as read ahead, where its one-pass reading took it; else as above.
    const auto take = [&](const TReadAhead* ahead, std::string_view line, std::size_t j,
                          TDecimal& typed, float& stored) {
        // With Ahead false the test is constant and the branch drops out. A null ahead means a
        // field to be read afresh.
        if (Ahead && ahead != nullptr && j < ahead->plain.size() && ahead->plain[j]) {
            // Field by field: a plain line's decimal holds no digit string, nor does the run's
            // new one, and assigning a string costs more than the rest.
            const TDecimal& value = ahead->typed[j];
            typed.negative = value.negative;
            typed.coefficient = value.coefficient;
            typed.exponent = value.exponent;
            typed.digitCount = value.digitCount;
            stored = ahead->stored[j];
            return true;
        }
        return read(line, typed, &stored);
    };
    // Pair by pair, x before y: the first line that fails to convert or to store is reported.
    std::size_t j = 0;
    std::optional<TFailedLine> line;
    try {
        for (; j < count; ++j) {
            // Set before the line is touched, so that the handlers below know which line threw.
            line = {j, TField::X};
            if (!take(xAhead, xLines[j], j, run->typedX[j], run->x[j])) {
                // take only says that the line does not read; this call is made for the exception
                // that says why, and its value is dropped. The loop has no other exit for such a
                // line, so TextToWide must throw for whatever take turns down.
                TextToWide(xLines[j], decimalSeparator);
            }
            line->field = TField::Y;
            if (!take(yAhead, yLines[j], j, run->typedY[j], run->y[j])) {
                TextToWide(yLines[j], decimalSeparator);
            }
        }
    } catch (const EOverflow& failure) {
        // A value beyond the single range: the values as typed may still give a result, once the
        // remaining lines read.
        TRunOutcome outcome = Failure(failure);
        outcome.failedLine = line;
        outcome.reason = Translate("Run", "A value lies beyond the single range (3.4e38).");
        bool allRead = true;
        // Starts at the failing pair, not after it: if its x overflowed, its y has not been read
        // yet.
        for (std::size_t rest = j; rest < count && allRead; ++rest) {
            allRead = read(xLines[rest], run->typedX[rest], nullptr) &&
                      read(yLines[rest], run->typedY[rest], nullptr);
        }
        // One unreadable line leaves the typed vectors incomplete, so the analysis is skipped and
        // typedResult stays empty.
        if (allRead) {
            outcome.typedResult =
                TypedResult(AnalyseTyped(run->typedX, run->typedY, run->groupCount));
        }
        return outcome;
    } catch (const Exception& failure) {
        TRunOutcome outcome = Failure(failure);
        outcome.failedLine = line;
        return outcome;
    }

    return Analysed(std::move(run));
}

// The rest of the road, once every line of the run has been read and stored.
TRunOutcome Analysed(std::shared_ptr<TRun> run) {
    // Declared outside the try so that the handler can still read the step, group and bounds that
    // the analysis recorded before it threw.
    TFailurePoint where;
    try {
        run->details = AnalyseDispersionDetails(run->x, run->y, run->groupCount, &where);
    } catch (const Exception& failure) {
        TRunOutcome outcome = Failure(failure);
        // The reason is worded as the end of a sentence, so it is capitalised and closed here.
        // failedLine stays unset, as no single line is to blame.
        outcome.reason =
            Capitalised(StoredFailureReason(where, failure, run->x, run->groupCount)) + ".";
        outcome.typedResult = TypedResult(AnalyseTyped(run->typedX, run->typedY, run->groupCount));
        return outcome;
    }

    const TDispersionResult& result = run->details.result;
    // The order must be that of ResultPrefix, since the index alone joins a number to its name.
    const std::array<float, 4> indices = {result.FactorInfluence, result.FactorInfluenceMistake,
                                          result.CasualInfluence, result.RelationOfDeviations};
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::string formatted = FormatIndex(indices[i]);
        // The same text as ResultLine gives, put together here so that one formatting serves both
        // the line and the unpadded value.
        run->lines[i] = PrefixText(i) + formatted;
        run->values[i] = Unpadded(formatted);
    }
    // The order matters: Warning compares run->lines with run->typed.lines, so both must be filled
    // before it.
    run->typed = AnalyseTyped(run->typedX, run->typedY, run->groupCount);
    run->warning = Warning(*run);

    TRunOutcome outcome;
    outcome.status = TRunStatus::Succeeded;
    // The pointer becomes one to a const TRun, so the run has to be complete by now.
    outcome.run = std::move(run);
    return outcome;
}

} // namespace

TRunOutcome RunAnalysis(std::span<const std::string_view> xLines,
                        std::span<const std::string_view> yLines, std::string_view groupCountText,
                        char decimalSeparator) {
    return Run<false>(xLines, yLines, groupCountText, decimalSeparator, nullptr, nullptr);
}

TRunOutcome RunAnalysis(const TReadAhead& x, const TReadAhead& y, std::string_view groupCountText,
                        char decimalSeparator) {
    // A field read ahead in another separator is read afresh.
    const auto taken = [&](const TReadAhead& ahead) {
        // The separator decides what a line means, so values read under another one cannot be
        // reused. The address is that of the caller's object, which outlives the call.
        return ahead.decimalSeparator == decimalSeparator ? &ahead : nullptr;
    };
    return Run<true>(x.lines, y.lines, groupCountText, decimalSeparator, taken(x), taken(y));
}

TRunOutcome RunAnalysis(std::span<const TPlainNumber> x, std::span<const TPlainNumber> y,
                        std::string_view groupCountText) {
    if (std::optional<TRunOutcome> refusal = RefusalOf(x.size(), y.size())) {
        return std::move(*refusal);
    }
    std::shared_ptr<TRun> run = NewRun(x.size(), groupCountText);
    // Appends to typedX, which must still be empty: elements already there would shift the exact
    // values against their singles.
    PlainValuesOf(x, run->typedX, run->x);
    PlainValuesOf(y, run->typedY, run->y);
    return Analysed(std::move(run));
}

} // namespace brenvale
