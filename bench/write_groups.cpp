// Writes the benchmark's 500 pairs as the analysis groups them into 10 intervals, so that an
// independent tool can time the same one-way analysis of variance on the same groups.
//
// Output: "F <variance ratio>", then one line a group with its y values, each printed with nine
// significant digits, enough to give back the same single.
#include "analysis.h"
#include "pairs.h"

#include <cstdio>

int main() {
    constexpr int n = brenvale::MaxPairs;
    constexpr int k = brenvale::MaxGroups;
    const brenvale::bench::Pairs p = brenvale::bench::MakePairs(n);
    brenvale::ApplyArithmeticSettings();
    const brenvale::TDispersionDetails run = brenvale::AnalyseDispersionDetails(p.x, p.y, k);

    std::printf("F %.9g\n", static_cast<double>(run.result.RelationOfDeviations));
    for (int g = 0; g < k; ++g) {
        const brenvale::TGroupDetails& group = run.group[g];
        int members = 0;
        // The interval test of the analysis: lower bound inside, upper bound outside.
        for (int j = 0; j < n; ++j) {
            if (group.lower <= p.x[j] && p.x[j] < group.upper) {
                std::printf("%s%.9g", members++ == 0 ? "" : " ", static_cast<double>(p.y[j]));
            }
        }
        std::printf("\n");
        if (members != group.n) {
            std::fprintf(stderr, "group %d: %d members, the analysis placed %d\n", g + 1, members,
                         group.n);
            return 1;
        }
    }
    return 0;
}
