#include "wide.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <stdexcept>
#include <utility>

namespace brenvale {
namespace {

using detail::Divide;
using detail::Store;
using detail::Threshold;

// What step 7 gives each slot: its size, the running sum of its members (kept as infinity where
// it overflows, and reported in slot order, where step 7 stores it) and its mean.
struct TGroups {
    std::array<int, MaxGroups> n{};
    std::array<float, MaxGroups> sum{};
    std::array<float, MaxGroups> mean{};
};

// The same with each slot's members, in input order, for the steps as written.
struct TSlots : TGroups {
    // Left uninitialised: only the first n of each slot are read.
    std::array<std::array<float, MaxPairs>, MaxGroups> members;
};

// The bounds i * w + min for i = 0 to k, and for each the smallest single not below it.
struct TBounds {
    std::array<Wide, MaxGroups + 1> bound;
    std::array<float, MaxGroups + 1> threshold;
};

// The slot of each pair, as a byte: NoSlot where x lies below the first bound, at or above the
// last, or is a NaN. Room for MaxPairs rounded up to 64, the rest NoSlot.
constexpr std::uint8_t NoSlot = 0xFF;
constexpr std::size_t SlotWords = (MaxPairs + 63) / 64;
struct alignas(16) TSlotBytes {
    std::array<std::uint8_t, 64 * SlotWords> of;
};

// A slot's pairs as bits, bit j % 64 of word j / 64 for pair j.
using TMembers = std::array<std::uint64_t, SlotWords>;

struct TRange {
    float min;
    float max;
};

void CheckPreconditions(std::span<const float> x, std::span<const float> y, int k) {
    if (x.size() != y.size() || x.size() > MaxPairs || k < MinGroups || k > MaxGroups) {
        throw std::invalid_argument("AnalyseDispersion: pairs or group count out of range");
    }
}

// One term of a sum of squares, steps 3 and 9 alike: the deviation squared, then the old sum added.
float AddSquare(float sum, float value, float centre) {
    return Store((Wide{value} - centre) * (Wide{value} - centre) + sum);
}

// The same, its store's check left to the caller: once a sum is infinite it stays so (or
// becomes a NaN), so that one check at the end finds whether any step overflowed.
float AddSquareUnchecked(float sum, float value, float centre) {
    return static_cast<float>((Wide{value} - centre) * (Wide{value} - centre) + sum);
}

// store(a / b) for singles a and b, and for counts, which are singles exactly: the checks of
// Divide and Store, and the quotient in single precision, which is the same single. Rounded to the
// wide format first and then to a single, a quotient gives the single it rounds to at once, since
// the wide format carries more than twice the single's digits and two more (64 >= 2 * 24 + 2).
float Quotient(float a, float b) {
    if (b == 0) {
        if (a == 0) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    const float q = a / b;
    if (std::isinf(q)) {
        throw EOverflow();
    }
    return q;
}

// 2.
float MeanOfY(float s, int N) {
    return Quotient(s, static_cast<float>(N));
}

// 3. on its own, y in input order.
float TotalSumOfSquares(std::span<const float> y, float m) {
    float sst = 0;
    for (const float v : y) {
        sst = AddSquare(sst, v, m);
    }
    return sst;
}

// 4. in input order: the first of equal extremes, and a NaN first value stays.
TRange RangeInOrder(std::span<const float> x) {
    TRange range{x[0], x[0]};
    for (std::size_t j = 1; j < x.size(); ++j) {
        if (x[j] > range.max) {
            range.max = x[j];
        }
        if (x[j] < range.min) {
            range.min = x[j];
        }
    }
    return range;
}

// 4. Reached only with pairs. Eight interleaved ranges, each in order (maxps and minps keep their
// second operand on a tie or a NaN, as the comparisons above do), so that the comparisons do not
// wait on one another; the last eight pairs once more, which changes no extreme; then the largest
// and smallest of the eight. That is step 4's range unless an extreme is zero (which of +0 and -0
// came first then decides) or a range starts at a NaN (which the comparisons never leave).
TRange RangeOfX(std::span<const float> x) {
    const std::size_t n = x.size();
    if (n < 16) {
        return RangeInOrder(x);
    }
    const __m128 firstA = _mm_loadu_ps(x.data()), firstB = _mm_loadu_ps(x.data() + 4);
    __m128 maxA = firstA, maxB = firstB, minA = firstA, minB = firstB;
    const auto take = [&](std::size_t j) {
        const __m128 a = _mm_loadu_ps(x.data() + j), b = _mm_loadu_ps(x.data() + j + 4);
        maxA = _mm_max_ps(a, maxA);
        maxB = _mm_max_ps(b, maxB);
        minA = _mm_min_ps(a, minA);
        minB = _mm_min_ps(b, minB);
    };
    for (std::size_t j = 8; j + 8 <= n; j += 8) {
        take(j);
    }
    take(n - 8);
    __m128 max = _mm_max_ps(maxA, maxB), min = _mm_min_ps(minA, minB);
    max = _mm_max_ps(max, _mm_movehl_ps(max, max));
    min = _mm_min_ps(min, _mm_movehl_ps(min, min));
    max = _mm_max_ss(max, _mm_shuffle_ps(max, max, 1));
    min = _mm_min_ss(min, _mm_shuffle_ps(min, min, 1));
    const TRange range{_mm_cvtss_f32(min), _mm_cvtss_f32(max)};
    const bool nan = _mm_movemask_ps(_mm_or_ps(_mm_cmpunord_ps(firstA, firstA),
                                               _mm_cmpunord_ps(firstB, firstB))) != 0;
    return nan || range.max == 0 || range.min == 0 ? RangeInOrder(x) : range;
}

// 5. Widened so that the largest x lies inside the last interval.
float GroupWidth(TRange range, int k) {
    const float w = Store((Wide{range.max} - range.min) / k);
    return Store(detail::GroupWidthFactor * w);
}

// 6. Bound i is the same for every pair and never decreases with i, so it is computed once.
TBounds Bounds(float min, float w, int k) {
    TBounds bounds;
    for (int i = 0; i <= k; ++i) {
        bounds.bound[i] = static_cast<Wide>(i) * w + min;
        bounds.threshold[i] = Threshold(bounds.bound[i]);
    }
    return bounds;
}

// Up to this many slots keep their running sums of step 7 in the lanes of one vector. Ten slots
// in three vectors cost more at 500 pairs in added work than they save in waiting.
constexpr int LaneSlots = 4;
using TLaneSums = std::array<float, LaneSlots>;

// 6. as a count: with bounds that never decrease, x lies in slot i exactly when i + 1 thresholds
// are at or below it; none are below a NaN. Four pairs at a time, side by side with the running
// sum of step 1, whose stores the caller checks. Returns s.
//
// With few slots, each slot's running sum of step 7 runs in a lane beside step 1, so that the
// means are known when step 1 ends and step 9 need not wait for them. A pair adds +0 to the slots
// it is not in, which leaves their sums as they were: a sum starts at +0 and never becomes -0
// (x + -x is +0), and any other value, an infinity or a NaN is its own sum with +0. A lane adds in
// single precision: the wide sum of two singles, stored, is the single nearest their exact sum,
// since the wide format carries more than twice the single's digits and two more.
template <int K>
float SumOfYAndSlotsOf(std::span<const float> x, std::span<const float> y, const TBounds& bounds,
                       TSlotBytes& slot, TLaneSums& laneSums) {
    constexpr bool InLanes = K <= LaneSlots;
    __m128 threshold[K + 1];
    for (int i = 0; i <= K; ++i) {
        threshold[i] = _mm_set1_ps(bounds.threshold[i]);
    }
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    __m128 sums = _mm_setzero_ps();
    const __m128i above = _mm_set1_epi32(K);
    const std::size_t n = x.size();
    // The last word read, NoSlot before its pairs are written over it.
    const std::size_t last = (n + 63) / 64 * 64 - 64;
    for (std::size_t q = 0; n > 0 && q < 64; q += 16) {
        _mm_store_si128(reinterpret_cast<__m128i*>(slot.of.data() + last + q),
                        _mm_set1_epi8(static_cast<char>(NoSlot)));
    }
    float s = 0;
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        const __m128 v = _mm_loadu_ps(x.data() + j);
        __m128i count = _mm_set1_epi32(-1);
        for (int i = 0; i <= K; ++i) {
            count = _mm_sub_epi32(count, _mm_castps_si128(_mm_cmple_ps(threshold[i], v)));
        }
        count = _mm_or_si128(count, _mm_cmpeq_epi32(count, above)); // at or above the last: -1
        const __m128 four = _mm_loadu_ps(y.data() + j);
        const auto add = [&]<int I>() {
            s = static_cast<float>(s + Wide{y[j + I]});
            if constexpr (InLanes) {
                const __m128i in = _mm_cmpeq_epi32(_mm_shuffle_epi32(count, I * 0x55), lanes);
                const __m128 value = _mm_shuffle_ps(four, four, I * 0x55);
                sums = _mm_add_ps(sums, _mm_and_ps(_mm_castsi128_ps(in), value));
            }
        };
        add.template operator()<0>();
        add.template operator()<1>();
        add.template operator()<2>();
        add.template operator()<3>();
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(count, count), count);
        const int packed = _mm_cvtsi128_si32(bytes);
        std::memcpy(slot.of.data() + j, &packed, sizeof packed);
    }
    _mm_storeu_ps(laneSums.data(), sums);
    for (; j < n; ++j) {
        s = static_cast<float>(s + Wide{y[j]});
        int count = -1;
        for (int i = 0; i <= K; ++i) {
            count += bounds.threshold[i] <= x[j];
        }
        const bool in = count >= 0 && count < K;
        slot.of[j] = in ? static_cast<std::uint8_t>(count) : NoSlot;
        if (InLanes && in) {
            float& sum = laneSums[static_cast<std::size_t>(count)];
            sum = static_cast<float>(sum + Wide{y[j]});
        }
    }
    return s;
}

template <int... K>
float SumOfYAndSlots(std::span<const float> x, std::span<const float> y, const TBounds& bounds,
                     int k, TSlotBytes& slot, TLaneSums& sums, std::integer_sequence<int, K...>) {
    float s = 0;
    static_cast<void>(
        ((k == MinGroups + K ? (s = SumOfYAndSlotsOf<MinGroups + K>(x, y, bounds, slot, sums), true)
                             : false) ||
         ...));
    return s;
}

// 1. side by side with 6., and with few slots the sums of 7. Step 1's stores are checked once at
// the end (a sum that overflowed stays infinite or becomes a NaN), and then, should one have
// failed, again step by step, to fail where it did.
float SumOfYAndSlots(std::span<const float> x, std::span<const float> y, const TBounds& bounds,
                     int k, TSlotBytes& slot, TLaneSums& sums) {
    float s = SumOfYAndSlots(x, y, bounds, k, slot, sums,
                             std::make_integer_sequence<int, MaxGroups - MinGroups + 1>());
    if (!std::isfinite(s)) {
        s = 0;
        for (const float v : y) {
            s = Store(s + Wide{v});
        }
    }
    return s;
}

// The pairs of slot g as bits over words words; returns how many there are.
int MembersOf(const TSlotBytes& slot, std::size_t words, int g, TMembers& members) {
    const __m128i of = _mm_set1_epi8(static_cast<char>(g));
    __m128i counts = _mm_setzero_si128(); // at most 4 * SlotWords in each byte
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t bits = 0;
        for (std::size_t q = 0; q < 4; ++q) {
            const __m128i hit = _mm_cmpeq_epi8(
                _mm_load_si128(reinterpret_cast<const __m128i*>(slot.of.data() + 64 * w + 16 * q)),
                of);
            counts = _mm_sub_epi8(counts, hit);
            bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit)))
                    << (16 * q);
        }
        members[w] = bits;
    }
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
}

// Calls visit(j) for each member j of a slot, in input order.
template <class Visit> void ForEachMember(const TMembers& members, std::size_t words, Visit visit) {
    for (std::size_t w = 0; w < words; ++w) {
        for (std::uint64_t bits = members[w]; bits != 0; bits &= bits - 1) {
            visit(64 * w + static_cast<std::size_t>(__builtin_ctzll(bits)));
        }
    }
}

// The slots with their members, as the steps as written read them.
void FillSlots(const TSlotBytes& slot, std::span<const float> y, TSlots& slots) {
    for (std::size_t j = 0; j < y.size(); ++j) {
        const std::uint8_t g = slot.of[j];
        if (g != NoSlot) {
            slots.members[g][slots.n[g]++] = y[j];
            slots.sum[g] = static_cast<float>(slots.sum[g] + Wide{y[j]});
        }
    }
}

// Notes the step that runs, so that a failure can be told where it arose.
void Mark(TFailurePoint* where, int step) {
    if (where != nullptr) {
        where->step = step;
    }
}

// 7. in slot order; an empty slot makes 0 / 0. Step 3 comes first, so a failing slot is reported
// only after the total sum of squares has been computed without overflow.
void GroupMeans(TGroups& groups, const TBounds& bounds, int k, std::span<const float> y, float m,
                TFailurePoint* where) {
    for (int g = 0; g < k; ++g) {
        if (groups.n[g] == 0 || std::isinf(groups.sum[g])) {
            Mark(where, 3);
            TotalSumOfSquares(y, m); // the mean below then fails, by 0 / 0 or by overflow
        }
        if (where != nullptr) {
            *where = {7, g, bounds.bound[g], bounds.bound[g + 1]};
        }
        groups.mean[g] = Quotient(groups.sum[g], static_cast<float>(groups.n[g]));
    }
}

// 8. The difference times the size, times the difference again.
float FactorSumOfSquares(const TGroups& groups, int k, float m) {
    float ssf = 0;
    for (int g = 0; g < k; ++g) {
        ssf = Store(((Wide{groups.mean[g]} - m) * groups.n[g]) * (Wide{groups.mean[g]} - m) + ssf);
    }
    return ssf;
}

struct TSquares {
    float ssr;
    float sst;
};

// 9. (slots in order, members in input order) side by side with 3. (y in input order). Both can
// fail only by overflow. The slots hold at most all pairs, so y lasts as long as the members.
TSquares ResidualAndTotal(const TSlots& slots, int k, std::span<const float> y, float m) {
    TSquares sums{0, 0};
    std::size_t j = 0;
    for (int g = 0; g < k; ++g) {
        for (int i = 0; i < slots.n[g]; ++i, ++j) {
            sums.ssr = AddSquare(sums.ssr, slots.members[g][i], slots.mean[g]);
            sums.sst = AddSquare(sums.sst, y[j], m);
        }
    }
    for (; j < y.size(); ++j) {
        sums.sst = AddSquare(sums.sst, y[j], m);
    }
    return sums;
}

// 7. to 9. as written, for the runs that the way below hands over: a slot without a pair, a sum
// beyond the single range, a NaN.
[[gnu::noinline]] TSquares StepsSevenToNine(const TSlotBytes& slot, const TBounds& bounds, int k,
                                            std::span<const float> y, float m, TGroups& groups,
                                            float& ssf, TFailurePoint* where) {
    TSlots slots;
    FillSlots(slot, y, slots);
    GroupMeans(slots, bounds, k, y, m, where);
    Mark(where, 8);
    ssf = FactorSumOfSquares(slots, k, m);
    Mark(where, 9);
    groups = slots;
    return ResidualAndTotal(slots, k, y, m);
}

// 7. to 9., the stores' checks left to the caller, for a run whose slots all have pairs: each
// slot's mean and term of step 8 made while the slot before it goes through step 9, and where
// the lanes did not sum the slots, its sum too, so that the chains of step 9 do not wait on them.
// False where a slot has no pair; a sum beyond the single range shows as an infinity or a NaN in
// groups or in the sums of squares.
bool MeansAndSquares(const TSlotBytes& slot, const TLaneSums& laneSums, int k,
                     std::span<const float> y, float m, TGroups& groups, float& ssf,
                     TSquares& squares) {
    const std::size_t words = (y.size() + 63) / 64;
    std::array<TMembers, 2> members;
    // Slot g's members, size, sum, mean and term of step 8; false where it has no pair.
    const auto slotMean = [&](int g) {
        TMembers& of = members[g % 2];
        groups.n[g] = MembersOf(slot, words, g, of);
        if (groups.n[g] == 0) {
            return false;
        }
        float sum = 0;
        if (k <= LaneSlots) {
            sum = laneSums[static_cast<std::size_t>(g)];
        } else {
            ForEachMember(of, words, [&](std::size_t member) {
                sum = static_cast<float>(sum + Wide{y[member]});
            });
        }
        groups.sum[g] = sum;
        groups.mean[g] = sum / static_cast<float>(groups.n[g]); // as Quotient, unchecked
        const float mean = groups.mean[g];
        ssf = static_cast<float>(((Wide{mean} - m) * groups.n[g]) * (Wide{mean} - m) + ssf);
        return true;
    };
    ssf = 0;
    if (!slotMean(0)) {
        return false;
    }
    // Local, so that the sums stay off memory that y might share.
    float ssr = 0, sst = 0;
    std::size_t j = 0; // of step 3
    for (int g = 0; g < k; ++g) {
        if (g + 1 < k && !slotMean(g + 1)) {
            return false;
        }
        const float mean = groups.mean[g];
        ForEachMember(members[g % 2], words, [&](std::size_t member) {
            ssr = AddSquareUnchecked(ssr, y[member], mean);
            sst = AddSquareUnchecked(sst, y[j++], m);
        });
    }
    for (; j < y.size(); ++j) {
        sst = AddSquareUnchecked(sst, y[j], m);
    }
    squares = {ssr, sst};
    return true;
}

// 10. to 15., keeping the mean squares of 12. and 13. in the details.
void Indices(float ssf, TSquares sums, Wide N, int k, TDispersionDetails& details,
             TFailurePoint* where) {
    TDispersionResult& result = details.result;
    Mark(where, 10);
    result.FactorInfluence = Quotient(ssf, sums.sst);
    Mark(where, 11);
    result.CasualInfluence = Quotient(sums.ssr, sums.sst);
    Mark(where, 12);
    details.factorVariance = Quotient(ssf, static_cast<float>(k - 1));
    Mark(where, 13);
    details.residualVariance = Quotient(sums.ssr, static_cast<float>(N - k));
    Mark(where, 14);
    result.RelationOfDeviations = Quotient(details.factorVariance, details.residualVariance);
    Mark(where, 15);
    result.FactorInfluenceMistake =
        Store(Divide(static_cast<Wide>(k - 1) * (1 - Wide{result.FactorInfluence}), N - k));
}

// Each value is computed exactly as its step says; only the loops are fused and reordered, so that
// independent chains of dependent sums run side by side. That is safe because, in a run with
// pairs, every failure before the group means (steps 1 to 6) is an overflow: which of them comes
// first cannot be told apart; and because every failure from step 7 on is checked for in the
// order of the steps before anything is reported, the steps as written taking over where one
// arises. The groups' details are filled only when asked for: their wide bounds cost a tenth of
// a short run.
template <bool GroupDetails>
TDispersionDetails Run(std::span<const float> x, std::span<const float> y, int k,
                       TFailurePoint* where) {
    CheckPreconditions(x, y, k);
    const auto count = static_cast<int>(x.size());
    const Wide N = count;
    if (count == 0) {
        Mark(where, 2);
        MeanOfY(0, count); // the mean of no pairs is 0 / 0
    }
    const TRange range = RangeOfX(x);
    Mark(where, 5);
    const TBounds bounds = Bounds(range.min, GroupWidth(range, k), k);
    TSlotBytes slot;
    TLaneSums laneSums;
    Mark(where, 1);
    const float s = SumOfYAndSlots(x, y, bounds, k, slot, laneSums);
    const float m = MeanOfY(s, count);
    TGroups groups;
    TSquares sums{0, 0};
    float ssf = 0;
    bool finite = MeansAndSquares(slot, laneSums, k, y, m, groups, ssf, sums) &&
                  std::isfinite(ssf) && std::isfinite(sums.ssr) && std::isfinite(sums.sst);
    for (int g = 0; g < k; ++g) {
        finite = finite && std::isfinite(groups.sum[g]);
    }
    if (!finite) {
        sums = StepsSevenToNine(slot, bounds, k, y, m, groups, ssf, where);
    } else if (where != nullptr) {
        *where = {9, k - 1, bounds.bound[k - 1], bounds.bound[k]};
    }

    // 16., with what the run computed on the way.
    // Every field set once, instead of the whole zeroed first.
    TDispersionDetails details;
    Indices(ssf, sums, N, k, details, where);
    details.groupCount = k;
    if constexpr (GroupDetails) {
        for (int g = 0; g < MaxGroups; ++g) {
            details.group[g] = g < k ? TGroupDetails{bounds.bound[g], bounds.bound[g + 1],
                                                     groups.n[g], groups.mean[g]}
                                     : TGroupDetails{0, 0, 0, 0};
        }
    }
    details.mean = m;
    details.SST = sums.sst;
    details.SSF = ssf;
    details.SSR = sums.ssr;
    details.factorDegrees = k - 1;
    details.residualDegrees = count - k;
    return details;
}

} // namespace

TDispersionDetails AnalyseDispersionDetails(std::span<const float> x, std::span<const float> y,
                                            int k, TFailurePoint* where) {
    return Run<true>(x, y, k, where);
}

TDispersionResult AnalyseDispersion(std::span<const float> x, std::span<const float> y, int k) {
    return Run<false>(x, y, k, nullptr).result;
}

} // namespace brenvale
