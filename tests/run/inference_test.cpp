#include "inference.h"
#include "run.h"
#include "table.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace brenvale {
namespace {

using Lines = std::vector<std::string>;

struct TDataSet {
    Lines x, y;
    int k;
};

Lines Repeated(const std::vector<std::pair<const char*, int>>& runs) {
    Lines lines;
    for (const auto& [text, count] : runs) {
        lines.insert(lines.end(), static_cast<std::size_t>(count), text);
    }
    return lines;
}

Lines Split(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Ten groups of fifty: y in thousandths, 10 + g / 4 and a spread of +-1 that a multiplicative
// rule scatters (inference_references.py makes the same).
TDataSet TenGroupsOfFifty() {
    TDataSet set{{}, {}, 10};
    for (int g = 0; g < 10; ++g) {
        for (int j = 0; j < 50; ++j) {
            const int milli = 10000 + 250 * g + (j * 7919 + g * 104729) % 2000 - 1000;
            const std::string thousandths = std::to_string(1000 + milli % 1000).substr(1);
            set.x.push_back(std::to_string(g + 1));
            set.y.push_back(std::to_string(milli / 1000) + "." + thousandths);
        }
    }
    return set;
}

// The data sets of inference_references.py. x labels the groups where it runs 1 .. k: each
// label falls in its own interval.
const std::map<std::string, TDataSet>& DataSets() {
    static const std::map<std::string, TDataSet> sets = {
        {"HouseExample", {{"1", "2", "3", "4", "5", "6"}, {"2", "4", "3", "8", "9", "7"}, 2}},
        // R's PlantGrowth: three treatments of ten plants, one weight twice.
        {"PlantGrowth",
         {Repeated({{"1", 10}, {"2", 10}, {"3", 10}}),
          Split("4.17 5.58 5.18 6.11 4.50 4.61 5.17 4.53 5.33 5.14 4.81 4.17 4.41 3.59 5.87 3.83 "
                "6.03 4.89 4.32 4.69 6.31 5.12 5.54 5.50 5.37 5.29 4.92 6.15 5.80 5.26"),
          3}},
        {"TiesUnequalSizes",
         {Repeated({{"1", 5}, {"2", 3}, {"3", 7}}), Split("3 5 5 7 3 6 8 8 9 9 9 7 10 12 9"), 3}},
        {"GroupOfOne", {Split("1 1 1 1 2 3 3 3"), Split("2.5 3.1 2.8 3.6 7.25 4.4 5.1 4.9"), 3}},
        // Fourteen digits, of which the last two vary: a double of a value keeps about 0.0001.
        {"LargeOffset",
         {Repeated({{"1", 7}, {"2", 7}, {"3", 7}}),
          Split("1000000000000.4 1000000000000.3 1000000000000.5 1000000000000.4 "
                "1000000000000.6 1000000000000.3 1000000000000.5 1000000000000.9 "
                "1000000000001.1 1000000000000.8 1000000000001.0 1000000000000.9 "
                "1000000000001.2 1000000000000.8 1000000000000.2 1000000000000.4 "
                "1000000000000.1 1000000000000.3 1000000000000.2 1000000000000.5 "
                "1000000000000.0"),
          3}},
        {"TenGroupsOfFifty", TenGroupsOfFifty()},
    };
    return sets;
}

std::vector<TDecimal> Decimals(const Lines& lines) {
    std::vector<TDecimal> values;
    for (const std::string& line : lines) {
        values.push_back(DecimalOf(*ScanNumber(line, '.')));
    }
    return values;
}

struct TInferred {
    std::vector<TDecimal> x, y;
    TTypedAnalysis typed;
    TInference inference;
};

TInferred InferOf(const TDataSet& set) {
    TInferred r{Decimals(set.x), Decimals(set.y), {}, {}};
    r.typed = AnalyseTyped(r.x, r.y, set.k);
    r.inference = Infer(r.x, r.y, set.k, r.typed, "the typed analysis failed");
    return r;
}

struct TReferencePair {
    int first, second;
    double difference, lower, upper, p;
};

struct TReferenceMean {
    const char* mean = nullptr; // in decimals, the offset added exactly
    const char* lower = nullptr;
    const char* upper = nullptr;
    double half = 0;
};

struct TReference {
    const char* name;
    double eta, etaLower, etaUpper, omega, epsilon;
    std::array<double, 4> levene;  // F, df1, df2, p
    std::array<double, 4> welch;   // all 0 where R has none
    std::array<double, 2> kruskal; // H, p (df is k - 1)
    double critical;
    std::vector<TReferencePair> tukey;
    std::vector<TReferenceMean> means;
};

// A statistic to a relative 1e-9; where the reference is R's rounding noise about an exact 0,
// to 1e-14.
void ExpectStatistic(const TEstimate& got, double reference, const char* what) {
    EXPECT_NEAR(static_cast<double>(got.value), reference, 1e-9 * std::fabs(reference) + 1e-14)
        << what;
}

// A probability to a relative 1e-7, and within SciPy's 1e-11 of the cdf for the studentized
// range's tails.
void ExpectProbability(const TEstimate& got, double reference, double absolute, const char* what) {
    EXPECT_NEAR(static_cast<double>(got.value), reference, 1e-7 * reference + absolute) << what;
}

class Inference : public testing::TestWithParam<TReference> {};

TEST_P(Inference, AgreesWithRAndSciPy) {
    const TReference& c = GetParam();
    const TDataSet& set = DataSets().at(c.name);
    const TInferred r = InferOf(set);
    const TInference& i = r.inference;

    ASSERT_EQ(i.effectSizes.reason, "");
    ExpectStatistic(i.effectSizes.etaSquared, c.eta, "eta^2");
    ExpectStatistic(i.effectSizes.etaLower, c.etaLower, "eta^2 lower");
    ExpectStatistic(i.effectSizes.etaUpper, c.etaUpper, "eta^2 upper");
    ExpectStatistic(i.effectSizes.omegaSquared, c.omega, "omega^2");
    ExpectStatistic(i.effectSizes.epsilonSquared, c.epsilon, "epsilon^2");

    ASSERT_EQ(i.levene.reason, "");
    ExpectStatistic(i.levene.F, c.levene[0], "Levene F");
    EXPECT_EQ(i.levene.df1.value, c.levene[1]);
    EXPECT_EQ(i.levene.df2.value, c.levene[2]);
    ExpectProbability(i.levene.p, c.levene[3], 0, "Levene p");

    if (c.welch[1] > 0) {
        ASSERT_EQ(i.welch.reason, "");
        ExpectStatistic(i.welch.F, c.welch[0], "Welch F");
        EXPECT_EQ(i.welch.df1.value, c.welch[1]);
        ExpectStatistic(i.welch.df2, c.welch[2], "Welch df2");
        ExpectProbability(i.welch.p, c.welch[3], 0, "Welch p");
    }

    ASSERT_EQ(i.kruskalWallis.reason, "");
    ExpectStatistic(i.kruskalWallis.H, c.kruskal[0], "H");
    EXPECT_EQ(i.kruskalWallis.df.value, set.k - 1);
    ExpectProbability(i.kruskalWallis.p, c.kruskal[1], 0, "Kruskal-Wallis p");

    ASSERT_EQ(i.tukey.reason, "");
    ExpectStatistic(i.tukey.critical, c.critical, "q(0.95)");
    ASSERT_EQ(i.tukey.pairs.size(), c.tukey.size());
    for (std::size_t j = 0; j < c.tukey.size(); ++j) {
        const TTukeyPair& got = i.tukey.pairs[j];
        const TReferencePair& want = c.tukey[j];
        const std::string pair =
            std::to_string(want.second + 1) + "-" + std::to_string(want.first + 1);
        EXPECT_EQ(got.first, want.first);
        EXPECT_EQ(got.second, want.second);
        ExpectStatistic(got.difference, want.difference, pair.c_str());
        ExpectStatistic(got.lower, want.lower, pair.c_str());
        ExpectStatistic(got.upper, want.upper, pair.c_str());
        ExpectProbability(got.p, want.p, 1e-10, pair.c_str());
    }

    ASSERT_EQ(i.groups.size(), c.means.size());
    for (std::size_t g = 0; g < c.means.size(); ++g) {
        const TMeanInterval& got = i.groups[g];
        const TReferenceMean& want = c.means[g];
        const std::string group = "group " + std::to_string(g + 1);
        if (want.mean == nullptr) {
            EXPECT_EQ(got.reason, group + " holds one pair");
            continue;
        }
        ASSERT_EQ(got.reason, "") << group;
        ExpectStatistic(got.half, want.half, group.c_str());
        // The mean and the bounds as near as the wide format holds them, 1e-18 of themselves,
        // where the doubles of R's mean, without the offset, are near within 1e-14 of the half.
        for (const auto& [value, text] :
             {std::pair{got.mean.value, want.mean}, std::pair{got.lower.value, want.lower},
              std::pair{got.upper.value, want.upper}}) {
            const long double reference = std::stold(text);
            EXPECT_LE(std::fabs(value - reference),
                      1e-18L * std::fabs(reference) + 1e-9L * want.half)
                << group << ": " << static_cast<double>(value) << " against " << text;
        }
    }
}

// The rows of inference_references.py: R's oneway.test, kruskal.test, the analysis of variance of
// |y - median|, aov's sums of squares, TukeyHSD's differences and t.test's intervals, on y less
// its offset; SciPy's studentized range for Tukey's intervals and p; mpmath's noncentral F for
// the interval of eta^2.
const std::vector<TReference> References = {
    {"HouseExample",
     0.90361445783132543,
     0.29446078789253194,
     0.94936139043703927,
     0.85882352941176487,
     0.87951807228915679,
     {5.7777898331617065e-32, 1.0000000000000000e+00, 4.0000000000000000e+00,
      9.9999999999999978e-01},
     {37.5000000000000000000, 1.0000000000000000000, 4.0000000000000000000, 0.0036022326091040033},
     {3.85714285714285765, 0.04953461343562679},
     3.9264863229551143,
     {{0, 1, 5, 2.7330420644724831, 7.2669579355275165, 0.0036022326091038614}},
     {{"3.00000000000000000", "0.51586228824967006", "5.48413771175032938", 2.4841377117503298},
      {"8.0000000000000000", "5.5158622882496697", "10.4841377117503303", 2.4841377117503303}}},
    {"PlantGrowth",
     0.26414829683211966,
     0.0099039685620603141,
     0.4638964673063074,
     0.20407884598997089,
     0.20964076326412850,
     {1.11918569487038999, 2.00000000000000000, 27.00000000000000000, 0.34122662412547378},
     {5.180972408113189154, 2.000000000000000000, 17.128418616644129457, 0.017392821490170001},
     {7.98822874944371542, 0.01842375573147197},
     3.5064261233541489,
     {{0, 1, -0.37100000000000044, -1.0622160514028622, 0.32021605140286125, 0.39087114420210534},
      {0, 2, 0.49399999999999977, -0.19721605140286191, 1.1852160514028616, 0.19799599129957179},
      {1, 2, 0.86500000000000021, 0.17378394859713853, 1.556216051402862, 0.012006423979493142}},
     {{"5.03200000000000003", "4.61488155565503888", "5.44911844434496118", 0.41711844434496115},
      {"4.66099999999999959", "4.09323860945435758", "5.22876139054564071", 0.56776139054564156},
      {"5.52599999999999980", "5.20940214537693258", "5.84259785462306613", 0.31659785462306678}}},
    {"TiesUnequalSizes",
     0.70114702815432761,
     0.2451940197670841,
     0.81235546100778,
     0.63551116612687186,
     0.65133819951338223,
     {0.22403733955659319, 2.00000000000000000, 12.00000000000000000, 0.80255418862063110},
     {11.3133820821636721377, 2.0000000000000000000, 6.2156528729176336867, 0.0084819193642261797},
     {10.4962148962148908993, 0.0052574590036468015},
     3.7729289657269671,
     {{0, 1, 2.7333333333333352, -0.20509981938465804, 5.6717664860513288, 0.069181136034613178},
      {0, 2, 4.6857142857142859, 2.3297264046981314, 7.04170216673044, 0.00050560859927517576},
      {1, 2, 1.9523809523809508, -0.82417739271879542, 4.7289392974806965, 0.18789161518521613}},
     {{"4.5999999999999996", "2.5222987326328643", "6.6777012673671354", 2.0777012673671358},
      {"7.3333333333333330", "4.4648981801670251", "10.2017684864996401", 2.8684351531663075},
      {"9.2857142857142865", "7.9021205534608310", "10.6693080179677402", 1.3835937322534546}}},
    {"GroupOfOne",
     0.94607959852744550,
     0.57380543022169728,
     0.96678895202076498,
     0.91464780259405143,
     0.92451143793842372,
     {0.83220108695652217, 2.00000000000000000, 5.00000000000000000, 0.48755320692420090},
     {0, 0, 0, 0},
     {5.833333333333335702, 0.054113766222821533},
     4.6017260543625493,
     {{0, 1, 4.2500000000000009, 2.6894787703684075, 5.8105212296315942, 0.00071571201159081888},
      {0, 2, 1.8000000000000007, 0.73396105271535639, 2.866038947284645, 0.0063102133209322897},
      {1, 2, -2.4500000000000002, -4.0616993956710079, -0.83830060432899223,
       0.0098833223854257746}},
     {{"3.00000000000000000", "2.25365018474527234", "3.74634981525472766", 0.74634981525472766},
      {},
      {"4.79999999999999982", "3.90433141049704080", "5.69566858950295885", 0.89566858950295902}}},
    {"LargeOffset",
     0.83189122373300373,
     0.60625873289672494,
     0.88932859243191698,
     0.80568784868689614,
     0.81321247081444858,
     {0.34999999999999981, 2.00000000000000000, 18.00000000000000000, 0.70937860692069243},
     {3.8396347095077040e+01, 2.0000000000000000e+00, 1.1576901192058383e+01,
      7.7709416764554678e-06},
     {1.5295550351288071e+01, 4.7710442264120882e-04},
     3.6093038287065382,
     {{0, 1, 0.52857142857142891, 0.32813640953267853, 0.7290064476101793, 7.510037791758073e-06},
      {0, 2, -0.18571428571428567, -0.38614930475303605, 0.014720733324464719,
       0.072073370901583611},
      {1, 2, -0.71428571428571463, -0.91472073332446502, -0.51385069524696425,
       1.0927179061592796e-07}},
     {{"1000000000000.428571428571429", "1000000000000.325664093665257",
       "1000000000000.531478763477600", 0.10290733490617124},
      {"1000000000000.957142857142857", "1000000000000.817319322791716",
       "1000000000001.096966391493998", 0.13982353435114109},
      {"1000000000000.242857142857143", "1000000000000.083945578940842",
       "1000000000000.401768706773443", 0.15891156391630043}}},
    {"TenGroupsOfFifty",
     0.61472946325968425,
     0.55892550805070162,
     0.6496089832381039,
     0.60717566382180843,
     0.60765306564608657,
     {8.9833538161384428e-03, 9.0000000000000000e+00, 4.9000000000000000e+02,
      9.9999998975909765e-01},
     {8.4344559868673272e+01, 9.0000000000000000e+00, 1.9962932300347228e+02,
      3.9221390288498272e-63},
     {3.0880838323353282e+02, 3.5291171183586346e-61},
     4.4949163969406634,
     {{0, 1, 0.25899999999998258, -0.11178278731982677, 0.62978278731979187, 0.44427624037854574},
      {0, 2, 0.51800000000001134, 0.14721721268020199, 0.88878278731982063, 0.0004681119816429824},
      {0, 3, 0.73699999999999832, 0.36621721268018897, 1.1077827873198076, 2.6786274531787058e-08},
      {0, 4, 0.99599999999999689, 0.6252172126801876, 1.3667827873198062, 3.376188217885101e-13},
      {0, 5, 1.2550000000000043, 0.88421721268019504, 1.6257827873198136, 3.2984726061613401e-13},
      {0, 6, 1.5140000000000047, 1.1432172126801954, 1.884782787319814, 3.2984726061613401e-13},
      {0, 7, 1.7730000000000068, 1.4022172126801975, 2.1437827873198163, 3.2984726061613401e-13},
      {0, 8, 2.0319999999999983, 1.661217212680189, 2.4027827873198078, 3.2984726061613401e-13},
      {0, 9, 2.2910000000000004, 1.9202172126801911, 2.6617827873198099, 3.2984726061613401e-13},
      {1, 2, 0.25900000000002876, -0.11178278731978059, 0.62978278731983806, 0.44427624037827473},
      {1, 3, 0.47800000000001575, 0.1072172126802064, 0.84878278731982504, 0.0019765123738885171},
      {1, 4, 0.73700000000001431, 0.36621721268020496, 1.1077827873198236, 2.6786274531787058e-08},
      {1, 5, 0.99600000000002176, 0.62521721268021246, 1.366782787319831, 3.376188217885101e-13},
      {1, 6, 1.2550000000000221, 0.88421721268021281, 1.6257827873198314, 3.2984726061613401e-13},
      {1, 7, 1.5140000000000242, 1.1432172126802149, 1.8847827873198335, 3.2984726061613401e-13},
      {1, 8, 1.7730000000000157, 1.4022172126802064, 2.1437827873198252, 3.2984726061613401e-13},
      {1, 9, 2.0320000000000178, 1.6612172126802085, 2.4027827873198273, 3.2984726061613401e-13},
      {2, 3, 0.21899999999998698, -0.15178278731982237, 0.58978278731979628, 0.68451348783241062},
      {2, 4, 0.47799999999998555, 0.1072172126801762, 0.84878278731979484, 0.0019765123738905155},
      {2, 5, 0.73699999999999299, 0.36621721268018365, 1.1077827873198023, 2.6786274531787058e-08},
      {2, 6, 0.99599999999999334, 0.62521721268018404, 1.3667827873198026, 3.376188217885101e-13},
      {2, 7, 1.2549999999999955, 0.88421721268018616, 1.6257827873198047, 3.2984726061613401e-13},
      {2, 8, 1.5139999999999869, 1.1432172126801776, 1.8847827873197962, 3.2984726061613401e-13},
      {2, 9, 1.772999999999989, 1.4022172126801797, 2.1437827873197985, 3.2984726061613401e-13},
      {3, 4, 0.25899999999999856, -0.11178278731981078, 0.62978278731980786, 0.44427624037845193},
      {3, 5, 0.51800000000000601, 0.14721721268019666, 0.8887827873198153, 0.0004681119816429824},
      {3, 6, 0.77700000000000635, 0.406217212680197, 1.1477827873198156, 3.3006088973053238e-09},
      {3, 7, 1.0360000000000085, 0.66521721268019918, 1.4067827873198178, 3.3040237212844659e-13},
      {3, 8, 1.2949999999999999, 0.92421721268019064, 1.6657827873198092, 3.2984726061613401e-13},
      {3, 9, 1.554000000000002, 1.1832172126801928, 1.9247827873198113, 3.2984726061613401e-13},
      {4, 5, 0.25900000000000745, -0.1117827873198019, 0.62978278731981674, 0.44427624037839974},
      {4, 6, 0.51800000000000779, 0.14721721268019844, 0.88878278731981708, 0.0004681119816429824},
      {4, 7, 0.7770000000000099, 0.40621721268020056, 1.1477827873198192, 3.3006088973053238e-09},
      {4, 8, 1.0360000000000014, 0.66521721268019207, 1.4067827873198107, 3.3040237212844659e-13},
      {4, 9, 1.2950000000000035, 0.92421721268019419, 1.6657827873198128, 3.2984726061613401e-13},
      {5, 6, 0.25900000000000034, -0.11178278731980901, 0.62978278731980963, 0.4442762403784416},
      {5, 7, 0.51800000000000246, 0.14721721268019311, 0.88878278731981175, 0.00046811198164309342},
      {5, 8, 0.77699999999999392, 0.40621721268018457, 1.1477827873198032, 3.3006088973053238e-09},
      {5, 9, 1.035999999999996, 0.66521721268018674, 1.4067827873198053, 3.3040237212844659e-13},
      {6, 7, 0.25900000000000212, -0.11178278731980723, 0.62978278731981141, 0.44427624037843105},
      {6, 8, 0.51799999999999358, 0.14721721268018423, 0.88878278731980287, 0.00046811198164331547},
      {6, 9, 0.77699999999999569, 0.40621721268018635, 1.147782787319805, 3.3006088973053238e-09},
      {7, 8, 0.25899999999999146, -0.11178278731981789, 0.62978278731980075, 0.44427624037849356},
      {7, 9, 0.51799999999999358, 0.14721721268018423, 0.88878278731980287, 0.00046811198164331547},
      {8, 9, 0.25900000000000212, -0.11178278731980723, 0.62978278731981141, 0.44427624037843105}},
     {{"9.97550000000000026", "9.80786557820724347", "10.14313442179275704", 0.16763442179275678},
      {"10.23450000000000060", "10.06954180933685805", "10.39945819066314314", 0.16495819066314255},
      {"10.49349999999999916", "10.32800310091290363", "10.65899689908709469", 0.16549689908709553},
      {"10.71250000000000036", "10.54607941298355023", "10.87892058701644871", 0.16642058701644924},
      {"10.97150000000000070", "10.80687188783723229", "11.13612811216276732", 0.16462811216276751},
      {"11.230499999999999", "11.064436360123068", "11.396563639876931", 0.16606363987693129},
      {"11.48949999999999960", "11.32375429180928350", "11.65524570819071570", 0.1657457081907161},
      {"11.74849999999999994", "11.58383184308291902", "11.91316815691708086", 0.16466815691708092},
      {"12.0075000000000003", "11.8406837008418666", "12.1743162991581340", 0.16681629915813367},
      {"12.26650000000000063", "12.10127223557419107", "12.43172776442581018",
       0.16522776442580955}}}};

INSTANTIATE_TEST_SUITE_P(DataSets, Inference, testing::ValuesIn(References),
                         [](const testing::TestParamInfo<TReference>& info) {
                             return info.param.name;
                         });

// Where a part cannot be computed, it says why in place of its numbers; the parts that need no
// scatter within the groups still give theirs.
struct TRefusal {
    const char* name;
    TDataSet set;
    const char* effectSizes; // also Tukey's reason
    const char* levene;
    const char* welch;
    const char* kruskalWallis; // "" where it gives H
    double H, p;               // R's kruskal.test
    const char* group;         // the first group's interval's reason
};

class Refusals : public testing::TestWithParam<TRefusal> {};

TEST_P(Refusals, SayWhy) {
    const TRefusal& c = GetParam();
    const TInferred r = InferOf(c.set);
    const TInference& i = r.inference;
    const std::string failed = r.typed.Succeeded() ? "" : "the typed analysis failed";
    EXPECT_EQ(i.effectSizes.reason, c.effectSizes);
    EXPECT_EQ(i.tukey.reason, c.effectSizes);
    EXPECT_TRUE(i.tukey.reason.empty() || i.tukey.pairs.empty());
    EXPECT_EQ(i.levene.reason, c.levene);
    EXPECT_EQ(i.welch.reason, c.welch);
    EXPECT_EQ(i.kruskalWallis.reason, c.kruskalWallis);
    if (*c.kruskalWallis == '\0') {
        ExpectStatistic(i.kruskalWallis.H, c.H, "H");
        ExpectProbability(i.kruskalWallis.p, c.p, 0, "Kruskal-Wallis p");
    }
    ASSERT_EQ(i.groups.size(), static_cast<std::size_t>(c.set.k));
    EXPECT_EQ(i.groups[0].reason, c.group);
}

const TRefusal RefusalsCases[] = {
    // Each group constant: F has no finite value; the ranks still order the groups.
    {"ConstantWithinGroups",
     {{"1", "2", "3", "4", "5", "6"}, {"1", "1", "1", "5", "5", "5"}, 2},
     "the typed analysis failed",
     "the distances from the medians do not vary within any group",
     "y is constant within group 1",
     "",
     5,
     0.025347318677468304,
     ""},
    {"OnePairAGroup",
     {{"1", "2", "3"}, {"1", "2", "4"}, 3},
     "the typed analysis failed",
     "every group holds one pair",
     "group 1 holds one pair",
     "",
     2,
     0.36787944117144233,
     "group 1 holds one pair"},
    {"ConstantY",
     {{"1", "2", "3", "4"}, {"5", "5", "5", "5"}, 2},
     "the typed analysis failed",
     "the typed analysis failed",
     "the typed analysis failed",
     "the typed analysis failed",
     0,
     0,
     "the typed analysis failed"},
    // Two pairs a group: each pair lies as far from its median as the other.
    {"GroupsOfTwo",
     {{"1", "2", "3", "4"}, {"1", "2", "4", "7"}, 2},
     "",
     "the distances from the medians do not vary within any group",
     "",
     "",
     2.39999999999999858,
     0.12133525035848212,
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, Refusals, testing::ValuesIn(RefusalsCases),
                         [](const testing::TestParamInfo<TRefusal>& info) {
                             return info.param.name;
                         });

// A run's tests say why its values as typed give no groups, as the run does.
TEST(Inference, OfARunWithoutGroups) {
    const Lines x = {"0", "0.1", "1.00009999", "1.00009999", "2.9", "3"};
    const Lines y = {"1", "2", "3", "5", "4", "6"};
    const std::vector<std::string_view> xs(x.begin(), x.end()), ys(y.begin(), y.end());
    const TRunOutcome outcome = RunAnalysis(xs, ys, "3", '.');
    ASSERT_EQ(outcome.status, TRunStatus::Succeeded);
    const TInference i = Infer(*outcome.run);
    const std::string reason = "group 2 of 3, [1.0001, 2.0002), holds no pair";
    EXPECT_EQ(TypedFailureReason(*outcome.run), reason);
    for (const std::string* part :
         {&i.effectSizes.reason, &i.levene.reason, &i.welch.reason, &i.kruskalWallis.reason,
          &i.tukey.reason, &i.groups[1].reason}) {
        EXPECT_EQ(*part, reason);
    }
}

using Row = std::vector<std::string>;

TEST(InferenceTables, NamesAndCellsOfTheHouseExample) {
    const TInferred r = InferOf(DataSets().at("HouseExample"));
    const TTextTable effects = EffectSizeTable(r.inference, '.');
    EXPECT_EQ(effects.rows, (Row{"\xCE\xB7\xC2\xB2", "\xCF\x89\xC2\xB2", "\xCE\xB5\xC2\xB2"}));
    EXPECT_EQ(effects.columns, (Row{"Value", "95 % CI lower", "95 % CI upper"}));
    EXPECT_EQ(effects.cells, (std::vector<Row>{{"0.9036144578", "0.2944607879", "0.9493613904"},
                                               {"0.8588235294", "", ""},
                                               {"0.8795180723", "", ""}}));

    const TTextTable tests = TestTable(r.inference, '.');
    EXPECT_EQ(tests.rows, (Row{"Levene (median)", "Welch", "Kruskal\xE2\x80\x93Wallis"}));
    EXPECT_EQ(tests.columns, (Row{"Statistic", "Value", "df1", "df2", "p"}));
    // Equal groups of three, each one apart from its median on both sides: no scatter of the
    // distances between the groups, F = 0 and p = 1.
    EXPECT_EQ(tests.cells, (std::vector<Row>{{"F", "0", "1", "4", "1"},
                                             {"F", "37.5", "1", "4", "0.003602"},
                                             {"H", "3.857142857", "1", "", "0.04953"}}));

    const TTextTable tukey = TukeyTable(r.inference, 2, ',');
    EXPECT_EQ(tukey.rows, (Row{"2 \xE2\x88\x92 1"}));
    EXPECT_EQ(tukey.columns, (Row{"Difference", "95 % CI lower", "95 % CI upper", "p (adjusted)"}));
    EXPECT_EQ(tukey.cells, (std::vector<Row>{{"5", "2,733042064", "7,266957936", "0,003602"}}));

    const TTextTable means = MeanIntervalTable(r.inference, '.');
    EXPECT_EQ(means.rows, (Row{"1", "2"}));
    // One number of decimals a row: ten significant digits of the larger bound.
    EXPECT_EQ(means.cells,
              (std::vector<Row>{{"0.515862288", "5.484137712"}, {"5.51586229", "10.48413771"}}));
}

TEST(InferenceTables, ShowOnlyCertainDigits) {
    // Seven digits of a half of 0.1 at 1e12 ask for twenty: the wide format settles seventeen,
    // and the bounds show the four decimals that both give (R: 1000000000000.325664093665257
    // and 1000000000000.531478763477600).
    const TInferred offset = InferOf(DataSets().at("LargeOffset"));
    const TTextTable means = MeanIntervalTable(offset.inference, '.');
    EXPECT_EQ(means.cells[0], (Row{"1000000000000.3257", "1000000000000.5315"}));

    // Two groups of fifty a thousand apart with a scatter of thousandths: p far below the
    // studentized range's smallest tail shows as that bound.
    TDataSet apart{{}, {}, 2};
    for (int j = 0; j < 100; ++j) {
        apart.x.push_back(j < 50 ? "1" : "2");
        apart.y.push_back((j < 50 ? "0.00" : "1000.00") + std::to_string(j % 7));
    }
    const TInferred far = InferOf(apart);
    EXPECT_EQ(TukeyTable(far.inference, 2, '.').cells[0][3], "< 1e-270");
}

TEST(InferenceTables, PartsWithoutNumbersSayWhy) {
    const TInferred r = InferOf({{"1", "2", "3"}, {"1", "2", "4"}, 3});
    const std::string failed = "the typed analysis failed";
    EXPECT_EQ(EffectSizeTable(r.inference, '.').cells[1], (Row{failed, "", ""}));
    const TTextTable tests = TestTable(r.inference, '.');
    EXPECT_EQ(tests.cells[0], (Row{"every group holds one pair", "", "", "", ""}));
    EXPECT_EQ(tests.cells[1], (Row{"group 1 holds one pair", "", "", "", ""}));
    EXPECT_EQ(tests.cells[2], (Row{"H", "2", "2", "", "0.3679"}));
    const TTextTable tukey = TukeyTable(r.inference, 3, '.');
    EXPECT_EQ(tukey.rows, (Row{"2 \xE2\x88\x92 1", "3 \xE2\x88\x92 1", "3 \xE2\x88\x92 2"}));
    EXPECT_EQ(tukey.cells[2], (Row{failed, "", "", ""}));
    EXPECT_EQ(MeanIntervalTable(r.inference, '.').cells[2], (Row{"group 3 holds one pair", ""}));
}

} // namespace
} // namespace brenvale
