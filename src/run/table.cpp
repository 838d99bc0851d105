/*
 * Turns a run's analysis and the tests on its data into tables of text. Numbers of the typed
 * analysis go through a TCertainTexts, which can build exact fractions when it needs them; results
 * of the tests come as a value with an error bound and go through CertainTexts, which drops digits
 * until both ends of the bound read the same. Texts are made with a point, and the decimal
 * separator is put in last. Row headers and cells are separate lists matched by position, so both
 * must be filled in the same order, and a row without numbers still needs its cells.
 */
#include "table.h"

#include "inference.h"
#include "run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <statistics.h>

namespace brenvale {
namespace {

// Cells of numbers that stand alone: ten significant digits, as a spreadsheet keeps them.
constexpr int CellDigits = 10;
// A mean shows at least this many significant digits of the scatter of y, so that means with a
// large offset in common still differ where they differ.
constexpr int ScatterDigits = 7;
// A bound shows this many significant digits of the width of a group.
constexpr int WidthDigits = 6;
// Fixed point no longer than this; smaller and larger numbers take an exponent.
constexpr int MaxDecimals = 30;

// The power of ten of the leading digit: 1 for 37.5, -3 for 0.002. Zero has no leading digit and
// counts as place 0, so that callers can still derive a number of decimals from it.
long Place(long double value) {
    return value == 0 ? 0 : LeadingPlace(ApproximateDigits(value, 19));
}

// Asks for digits a little beyond the ten shown, so that the last one can be rounded. For 37.5 the
// place is 1: the tenth digit stands at place -8 and the digits are read down to -11.
std::string Significant(TCertainTexts& texts, TQuantity quantity, int group = 0) {
    const TEstimate& estimate = texts.Analysis().Estimate(quantity, group);
    return texts.Text(quantity, group, Place(estimate.value) - CellDigits - 2,
                      [](const TDigits& digits) { return SignificantText(digits, CellDigits); });
}

// Reads one place beyond the last decimal shown, the one that decides its rounding: for 5
// decimals, down to place -6.
std::string Fixed(TCertainTexts& texts, TQuantity quantity, int group, int decimals) {
    return texts.Text(quantity, group, -decimals - 1,
                      [decimals](const TDigits& digits) { return FixedText(digits, decimals); });
}

// A mean in fixed point: ten significant digits of itself, and seven of the scatter of y.
std::string Mean(TCertainTexts& texts, int group) {
    const TTypedAnalysis& a = texts.Analysis();
    // Needs an analysis that succeeded: the mean and the total sum of squares are not filled in
    // otherwise. Means below 1e-5 or from 1e15 on leave fixed point for significant digits.
    const long place = Place(a.groups[static_cast<std::size_t>(group)].mean.value);
    if (place < -5 || place >= 15) {
        return Significant(texts, TQuantity::GroupMean, group);
    }
    // The standard deviation of y over all pairs, not within this group, so that every group's
    // mean is measured against the same scatter. A mean of 1000000.25 alone asks for 3 decimals;
    // with a scatter of 0.002 seven digits of that reach the ninth decimal, and 9 wins.
    const long double scatter = std::sqrt(a.ssTotal.value / (a.pairCount - 1));
    const int decimals =
        std::min(MaxDecimals, std::max(DecimalsFor(place, CellDigits),
                                       DecimalsFor(Place(scatter), ScatterDigits)));
    return Fixed(texts, TQuantity::GroupMean, group, decimals);
}

// The square bracket and the parenthesis are part of the meaning: the lower bound belongs to the
// interval, the upper one to the next. The list separator depends on the decimal separator, so
// that a decimal comma is not taken for the one between the bounds.
std::string Interval(const std::string& lower, const std::string& upper, char decimalSeparator) {
    return "[" + WithSeparator(lower, decimalSeparator) + ListSeparator(decimalSeparator) + " " +
           WithSeparator(upper, decimalSeparator) + ")";
}

// Decimals follow the width and not the size of the bounds, so that large bounds close together
// still differ: a width of 2.50025 gives 5 decimals, whatever the offset. A width of 0, where
// every x is the same, counts as place 0 and gives 5 too.
int BoundDecimals(long double lower, long double upper) {
    return std::min(MaxDecimals, DecimalsFor(Place(upper - lower), WidthDigits));
}

std::string Whole(int n) {
    return std::to_string(n);
}

} // namespace

// Replaces every point in the text, so it takes one number at a time and not a sentence. The dash
// of NoNumber has no point and passes unchanged.
std::string WithSeparator(std::string text, char decimalSeparator) {
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

// The decimals come from the first group whichever group is asked for. The grouping rule makes all
// groups equally wide, and with one number of decimals the upper bound of a group reads the same
// as the lower bound of the next.
std::string IntervalText(TCertainTexts& texts, int group, char decimalSeparator) {
    const TTypedGroup& first = texts.Analysis().groups[0];
    const int decimals = BoundDecimals(first.lower.value, first.upper.value);
    return Interval(Fixed(texts, TQuantity::GroupLower, group, decimals),
                    Fixed(texts, TQuantity::GroupUpper, group, decimals), decimalSeparator);
}

// With no group to refer to, the decimals come from this interval's own width. The digits are
// those of the binary value, with no exact fraction behind them.
std::string IntervalText(long double lower, long double upper, char decimalSeparator) {
    const int decimals = BoundDecimals(lower, upper);
    const auto text = [decimals](long double bound) {
        return FixedText(ApproximateDigits(bound, 19), decimals);
    };
    return Interval(text(lower), text(upper), decimalSeparator);
}

TTextTable LinesTable(const TRun& run, char decimalSeparator) {
    TTextTable table;
    table.caption = Translate("Table", "Result lines");
    table.columns = {Translate("Table", "Shown")};
    // The same condition decides the second cell of each row below; the two must agree, or cells
    // and columns no longer match.
    if (run.warning.shown) {
        table.columns.push_back(Translate("Table", "As typed"));
    }
    for (std::size_t line = 0; line < run.lines.size(); ++line) {
        std::string name = StatisticalNameText(line);
        // Only the last line, the F ratio, has degrees of freedom in its name, as in F(1, 4).
        if (line == 3) {
            name += "(" + Whole(run.details.factorDegrees) + ", " +
                    Whole(run.details.residualDegrees) + ")";
        }
        table.rows.push_back(NameText(line) + " (" + name + ")");
        std::vector<std::string> cells{WithSeparator(run.values[line], decimalSeparator)};
        if (run.warning.shown) {
            const std::string& typed = run.typed.lines[line];
            // A typed line is its prefix followed by the number, so the number starts at the first
            // character after the prefix that is not a space. If there is none, the search gives
            // npos, and the minimum turns that into the end of the text: substr then returns an
            // empty text instead of throwing. A failed analysis has no typed lines to cut.
            cells.push_back(
                run.typed.Succeeded()
                    ? WithSeparator(
                          typed.substr(std::min(
                              typed.find_first_not_of(' ', PrefixText(line).size()), typed.size())),
                          decimalSeparator)
                    : NoNumber);
        }
        table.cells.push_back(std::move(cells));
    }
    return table;
}

TTextTable VarianceTable(const TRun& run, char decimalSeparator) {
    TTextTable table;
    table.caption = Translate("Table", "Analysis of variance");
    table.columns = {Translate("Table", "Sum of squares"), Translate("Table", "Degrees of freedom"),
                     Translate("Table", "Mean square"), "F", "p"};
    table.rows = {Translate("Table", "Between groups"), Translate("Table", "Within groups"),
                  Translate("Table", "Total")};
    const TTypedAnalysis& a = run.typed;
    if (!a.Succeeded()) {
        // Dashes go where a number would stand, blanks where the table never has one. All rows
        // start with three dashes; then the first row gets its F and p, and the total loses its
        // mean square.
        table.cells.assign(3, std::vector<std::string>{NoNumber, NoNumber, NoNumber, "", ""});
        table.cells[0][3] = table.cells[0][4] = NoNumber;
        table.cells[2][2] = "";
        return table;
    }
    // One object serves the whole table, since it keeps the exact fractions once they are built;
    // one for each cell could repeat that work.
    TCertainTexts texts(a, run.typedX, run.typedY);
    const auto number = [&](TQuantity quantity) {
        return WithSeparator(Significant(texts, quantity), decimalSeparator);
    };
    // The total's degrees are the sum of the two above, the number of pairs less one: 1 + 4 = 5
    // for six pairs in two groups.
    table.cells = {
        {number(TQuantity::SSBetween), Whole(a.factorDegrees), number(TQuantity::MSBetween),
         number(TQuantity::Ratio),
         WithSeparator(ProbabilityOf(texts).significant, decimalSeparator)},
        {number(TQuantity::SSWithin), Whole(a.residualDegrees), number(TQuantity::MSWithin), "",
         ""},
        {number(TQuantity::SSTotal), Whole(a.factorDegrees + a.residualDegrees), "", "", ""}};
    return table;
}

std::vector<TGroupTexts> GroupTexts(const TRun& run) {
    const TTypedAnalysis& a = run.typed;
    std::vector<TGroupTexts> groups;
    TCertainTexts texts(a, run.typedX, run.typedY);
    // These two failures end the analysis before any bounds are computed. The other failures come
    // later and leave the bounds in place, so the intervals still show while mean and deviation
    // are dashes.
    const bool grouped =
        a.failure != TTypedFailure::NoPairs && a.failure != TTypedFailure::TooManyDigits;
    // One number of decimals for all groups, for the same reason as in IntervalText.
    const int decimals = BoundDecimals(a.groups[0].lower.value, a.groups[0].upper.value);
    for (int g = 0; g < a.groupCount; ++g) {
        const TTypedGroup& group = a.groups[static_cast<std::size_t>(g)];
        if (!grouped) {
            groups.push_back({NoNumber, NoNumber, NoNumber, NoNumber, NoNumber});
            continue;
        }
        const bool analysed = a.Succeeded();
        // The size is tested before the deviation is asked for: a group of one has NaN as its
        // estimate and -1 as its exact variance, and neither may reach the formatting.
        groups.push_back({Fixed(texts, TQuantity::GroupLower, g, decimals),
                          Fixed(texts, TQuantity::GroupUpper, g, decimals), Whole(group.n),
                          analysed ? Mean(texts, g) : NoNumber,
                          analysed && group.n > 1 ? Significant(texts, TQuantity::GroupDeviation, g)
                                                  : NoNumber});
    }
    return groups;
}

TTextTable GroupTable(const TRun& run, char decimalSeparator) {
    TTextTable table;
    table.caption = Translate("Table", "Groups");
    table.columns = {Translate("Table", "Interval"), "n", Translate("Table", "Mean"),
                     Translate("Table", "Standard deviation")};
    const std::vector<TGroupTexts> groups = GroupTexts(run);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const TGroupTexts& group = groups[g];
        table.rows.push_back(Whole(static_cast<int>(g) + 1));
        // Without bounds the cell is a single dash, not an interval made of two. Comparing the
        // lower bound is enough, as both bounds are missing together.
        table.cells.push_back({group.lower == NoNumber
                                   ? NoNumber
                                   : Interval(group.lower, group.upper, decimalSeparator),
                               group.n, WithSeparator(group.mean, decimalSeparator),
                               WithSeparator(group.deviation, decimalSeparator)});
    }
    return table;
}

namespace {

// The texts of estimates by `format` (given a number's digits and a precision), at `precision`
// or less: the most at which both ends of each one's bound give the same text, each read from
// digits that reach the place `lowest` gives for the precision. One precision for all, so that
// the two bounds of an interval show as many digits.
template <class Lowest, class Format>
std::vector<std::string> CertainTexts(const std::vector<TEstimate>& estimates, int precision,
                                      int least, Lowest lowest, Format format) {
    // The two ends of each estimate's bound, already widened a little by Low and High for the
    // roundings of their own arithmetic.
    std::vector<std::pair<TDigits, TDigits>> ends;
    for (const TEstimate& estimate : estimates) {
        // One value without a finite bound takes the numbers from all, since they share one
        // precision.
        if (!std::isfinite(estimate.value) || !std::isfinite(estimate.error)) {
            return std::vector<std::string>(estimates.size(), NoNumber);
        }
        ends.emplace_back(ApproximateDigits(TCertainTexts::Low(estimate), 19),
                          ApproximateDigits(TCertainTexts::High(estimate), 19));
    }
    // Tries the highest precision first, so the first that fits shows the most digits. For 1.23442
    // with an error of 0.00001 the ends are about 1.23441 and 1.23443: six significant digits
    // differ, five give 1.2344 at both ends.
    for (int p = precision; p >= least; --p) {
        std::vector<std::string> texts;
        for (const auto& [low, high] : ends) {
            // The digits stop above the place needed for rounding, so this precision can't be
            // settled; a lower one needs fewer places.
            if (low.exponent > lowest(low, p) || high.exponent > lowest(high, p)) {
                break;
            }
            std::string text = format(low, p);
            if (text != format(high, p)) {
                break;
            }
            texts.push_back(std::move(text));
        }
        // The counts match only if no estimate broke off the loop above; a partial list is dropped
        // and the next precision tried.
        if (texts.size() == ends.size()) {
            return texts;
        }
    }
    // Not even the least precision is settled, so dashes are shown rather than a doubtful digit.
    return std::vector<std::string>(estimates.size(), NoNumber);
}

std::string CertainSignificant(const TEstimate& estimate, int significant, char separator) {
    // One place beyond the last digit shown: ten digits of 37.5 end at place -8, and -9 decides
    // the rounding. A zero has no digits and so no leading place; giving back its own exponent
    // lets it pass the test of reach.
    const auto lowest = [](const TDigits& digits, int p) {
        return digits.digits.empty() ? digits.exponent : LeadingPlace(digits) - p;
    };
    const auto format = [](const TDigits& digits, int p) { return SignificantText(digits, p); };
    return WithSeparator(CertainTexts({estimate}, significant, 1, lowest, format)[0], separator);
}

// A statistic: ten significant digits, as the analysis of variance shows F.
std::string Statistic(const TEstimate& estimate, char separator) {
    return CertainSignificant(estimate, CellDigits, separator);
}

// An interval's bounds, and the values beside them in its row, with one number of decimals: ten
// significant digits of the larger bound or seven of the interval's half, whichever reach
// further, or fewer where any of them leaves those open; so that bounds far from 0 still show
// where they differ.
//   {5, 2.7330420644, 7.2669579355} -> {"5", "2.733042064", "7.266957936"}
//   {999999, 999998.999998, 999999.000002} -> {"999999", "999998.999998", "999999.000002"}
std::vector<std::string> IntervalTexts(const std::vector<TEstimate>& values, const TEstimate& lower,
                                       const TEstimate& upper, char separator) {
    // The larger bound in magnitude sets the place, so that a bound near 0 does not ask for many
    // more decimals than its neighbour can support.
    const long double larger = std::max(std::fabs(lower.value), std::fabs(upper.value));
    const long place = Place(larger);
    std::vector<std::string> texts;
    if (place < -5 || place >= 15) {
        // Fixed point would be too long: each value in significant digits, as a mean is.
        for (const TEstimate& value : values) {
            texts.push_back(Statistic(value, separator));
        }
        return texts;
    }
    const long double half = (upper.value - lower.value) / 2;
    const int decimals = std::min(MaxDecimals, std::max(DecimalsFor(place, CellDigits),
                                                        DecimalsFor(Place(half), ScatterDigits)));
    const auto lowest = [](const TDigits&, int p) { return -static_cast<long>(p) - 1; };
    const auto format = [](const TDigits& digits, int p) { return FixedText(digits, p); };
    // The precision may fall as far as whole numbers, and falls for all the values together if one
    // of them is open.
    texts = CertainTexts(values, decimals, 0, lowest, format);
    for (std::string& text : texts) {
        text = WithSeparator(text, separator);
    }
    return texts;
}

// Degrees of freedom: whole, or ten significant digits where they are not.
std::string Degrees(const TEstimate& estimate, char separator) {
    // Only a value with no error at all is written as an integer. A computed 4 with an error bound
    // might be slightly less or more, so it goes through the certain digits instead.
    return estimate.error == 0 && estimate.value == std::floor(estimate.value)
               ? Whole(static_cast<int>(estimate.value))
               : Statistic(estimate, separator);
}

// A probability: four significant digits, as the analysis of variance shows p; below what its
// computation reaches, that bound.
std::string Probability(const TEstimate& p, const char* floor, char separator) {
    // A value of exactly 0 stands for a tail too small to be computed, not for an impossible
    // event. The floor is written without a point, so it needs no separator.
    return p.value == 0 ? std::string("< ") + floor : CertainSignificant(p, 4, separator);
}

// The floor for the p of the three tests; Tukey's comparisons take theirs from MinStudentizedTail.
constexpr const char* WideFloor = "1e-4950";

// A row of `cells` cells that says why it has no numbers from column `from` on.
void AddRefused(TTextTable& table, std::vector<std::string> row, const std::string& reason,
                std::size_t cells, std::size_t from = 0) {
    // `from` must be less than `cells`. A row {"0.9"} with 3 cells and the reason from column 1
    // becomes {"0.9", reason, ""}.
    row.resize(cells);
    row[from] = reason;
    // Rows with numbers add nothing to reasonFrom, so it may be shorter than the cells. Filling it
    // up first puts this row's entry at the row's own index; that has to happen before the row
    // itself is appended.
    table.reasonFrom.resize(table.cells.size(), TTextTable::NoReason);
    table.reasonFrom.push_back(from);
    table.cells.push_back(std::move(row));
}

void AddRefused(TTextTable& table, const std::string& reason, std::size_t cells) {
    AddRefused(table, {}, reason, cells);
}

} // namespace

TTextTable EffectSizeTable(const TInference& inference, char decimalSeparator) {
    TTextTable table;
    table.caption = Translate("Table", "Effect sizes");
    table.columns = {Translate("Table", "Value"), Translate("Table", "95 % CI lower"),
                     Translate("Table", "95 % CI upper")};
    table.rows = {"\xCE\xB7\xC2\xB2", "\xCF\x89\xC2\xB2", "\xCE\xB5\xC2\xB2"};
    const TEffectSizes& e = inference.effectSizes;
    // Without effect sizes each of the three rows still gets its cells, so that headers and cells
    // stay paired.
    if (!e.reason.empty()) {
        for (int r = 0; r < 3; ++r) {
            AddRefused(table, e.reason, 3);
        }
        return table;
    }
    const auto value = [&](const TEstimate& estimate) {
        return Statistic(estimate, decimalSeparator);
    };
    if (e.intervalReason.empty()) {
        table.cells.push_back({value(e.etaSquared), value(e.etaLower), value(e.etaUpper)});
    } else {
        // Eta squared can be known where its interval is not: the value stays and the reason
        // covers the two bounds only.
        AddRefused(table, {value(e.etaSquared)}, e.intervalReason, 3, 1);
    }
    table.cells.push_back({value(e.omegaSquared), "", ""});
    table.cells.push_back({value(e.epsilonSquared), "", ""});
    return table;
}

TTextTable TestTable(const TInference& inference, char decimalSeparator) {
    TTextTable table;
    table.caption = Translate("Table", "Tests");
    table.columns = {Translate("Table", "Statistic"), Translate("Table", "Value"), "df1", "df2",
                     "p"};
    table.rows = {Translate("Table", "Levene (median)"), Translate("Table", "Welch"),
                  Translate("Table", "Kruskal\xE2\x80\x93Wallis")};
    // The order must be that of the row headers above, with Kruskal–Wallis added after the loop.
    for (const TFTest* test : {&inference.levene, &inference.welch}) {
        if (test->reason.empty()) {
            table.cells.push_back({"F", Statistic(test->F, decimalSeparator),
                                   Degrees(test->df1, decimalSeparator),
                                   Degrees(test->df2, decimalSeparator),
                                   Probability(test->p, WideFloor, decimalSeparator)});
        } else {
            AddRefused(table, test->reason, 5);
        }
    }
    const TKruskalWallis& h = inference.kruskalWallis;
    if (h.reason.empty()) {
        // H has a single number of degrees of freedom, so the df2 cell stays blank.
        table.cells.push_back({"H", Statistic(h.H, decimalSeparator),
                               Degrees(h.df, decimalSeparator), "",
                               Probability(h.p, WideFloor, decimalSeparator)});
    } else {
        AddRefused(table, h.reason, 5);
    }
    return table;
}

TTextTable TukeyTable(const TInference& inference, int groupCount, char decimalSeparator) {
    TTextTable table;
    table.caption = Translate("Table", "Tukey's HSD");
    table.columns = {Translate("Table", "Difference"), Translate("Table", "95 % CI lower"),
                     Translate("Table", "95 % CI upper"), Translate("Table", "p (adjusted)")};
    const TTukey& t = inference.tukey;
    // Pairs run with the lower group outside: for three groups 2 − 1, 3 − 1, 3 − 2. The cells are
    // appended further down in the order of t.pairs, which therefore has to be the same.
    for (int i = 0; i < groupCount; ++i) {
        for (int j = i + 1; j < groupCount; ++j) {
            table.rows.push_back(Whole(j + 1) + " \xE2\x88\x92 " + Whole(i + 1));
            if (!t.reason.empty()) {
                AddRefused(table, t.reason, 4);
            }
        }
    }
    // The loop above has already given every row its reason, so the pairs are not read.
    if (!t.reason.empty()) {
        return table;
    }
    // Formatted once, on the first call that gets here, and kept, so that the pointer passed on
    // below stays valid. One significant digit and an exponent leave no point in it.
    static const std::string floor = [] {
        char text[16];
        std::snprintf(text, sizeof text, "%.0e", MinStudentizedTail);
        return std::string(text);
    }();
    for (const TTukeyPair& pair : t.pairs) {
        // The difference is passed along with its bounds so that all three show the same number of
        // decimals.
        std::vector<std::string> row = IntervalTexts({pair.difference, pair.lower, pair.upper},
                                                     pair.lower, pair.upper, decimalSeparator);
        row.push_back(Probability(pair.p, floor.c_str(), decimalSeparator));
        table.cells.push_back(std::move(row));
    }
    return table;
}

TTextTable MeanIntervalTable(const TInference& inference, char decimalSeparator) {
    TTextTable table;
    table.caption = Translate("Table", "95 % intervals of the means");
    table.columns = {Translate("Table", "95 % CI lower"), Translate("Table", "95 % CI upper")};
    for (std::size_t g = 0; g < inference.groups.size(); ++g) {
        const TMeanInterval& interval = inference.groups[g];
        table.rows.push_back(Whole(static_cast<int>(g) + 1));
        // Each group has its own reason, so one without an interval does not take those of the
        // others away.
        if (!interval.reason.empty()) {
            AddRefused(table, interval.reason, 2);
            continue;
        }
        table.cells.push_back(IntervalTexts({interval.lower, interval.upper}, interval.lower,
                                            interval.upper, decimalSeparator));
    }
    return table;
}

TTextTable GroupTable(const TRun& run, const TInference& inference, char decimalSeparator) {
    TTextTable table = GroupTable(run, decimalSeparator);
    const TTextTable intervals = MeanIntervalTable(inference, decimalSeparator);
    // Beside the mean, whose interval they are.
    constexpr std::size_t at = 3;
    table.columns.insert(table.columns.begin() + at, {Translate("Table", "95 % CI lower"),
                                                      Translate("Table", "95 % CI upper")});
    // The rows are taken out and put back one at a time because AddRefused appends to table.cells
    // and takes the row's index from its size. Changing them in place would record the reasons
    // against the wrong rows.
    std::vector<std::vector<std::string>> cells = std::move(table.cells);
    table.cells.clear();
    for (std::size_t g = 0; g < cells.size(); ++g) {
        std::vector<std::string>& row = cells[g];
        // The second test covers an inference with fewer groups than the run, even none, and keeps
        // the reads of intervals.cells[g] below within range.
        if (row[2] == NoNumber || g >= intervals.cells.size()) {
            row.insert(row.begin() + at, {NoNumber, NoNumber});
            table.cells.push_back(std::move(row));
        } else if (intervals.ReasonFrom(g) != TTextTable::NoReason) {
            // A group of one: no interval and no deviation, for one reason.
            row.resize(at);
            // The row keeps interval, n and mean; the reason starts at column 3 and spans to the
            // sixth and last. MeanIntervalTable puts its reason in the first cell, which is why
            // cell 0 is read.
            AddRefused(table, std::move(row), intervals.cells[g][0], at + 3, at);
        } else {
            // The two bounds go in before the deviation, which moves from column 3 to column 5, in
            // step with the headers.
            row.insert(row.begin() + at, intervals.cells[g].begin(), intervals.cells[g].end());
            table.cells.push_back(std::move(row));
        }
    }
    return table;
}

} // namespace brenvale
