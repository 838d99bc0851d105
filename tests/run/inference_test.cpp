#include "inference.h"
#include "run.h"
#include "table.h"

#include <cmath>
#include <functional>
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
        // Thirteen digits, the last four or five varying, in groups of unequal sizes and
        // spreads: Welch's F from doubles of the values is off by 5e-5, from doubles of the
        // values less 98765432 by 1.4e-6.
        {"ThirteenDigits",
         {Repeated({{"1", 4}, {"2", 7}, {"3", 5}, {"4", 9}}),
          Split("98765432.09997 98765432.09999 98765432.10001 98765432.10003 98765432.09971 "
                "98765432.10008 98765432.10045 98765432.10082 98765432.10119 98765432.09995 "
                "98765432.10032 98765432.09982 98765432.09988 98765432.09963 98765432.09969 "
                "98765432.09975 98765432.09753 98765432.09790 98765432.09827 98765432.09864 "
                "98765432.09901 98765432.09938 98765432.09975 98765432.10012 98765432.10049"),
          4}},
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
    const char* welchReason;       // why there is none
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

// A probability to a relative 1e-7.
void ExpectProbability(const TEstimate& got, double reference, const char* what) {
    EXPECT_NEAR(static_cast<double>(got.value), reference, 1e-7 * reference) << what;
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
    ExpectProbability(i.levene.p, c.levene[3], "Levene p");

    EXPECT_EQ(i.welch.reason, c.welchReason);
    if (*c.welchReason == '\0') {
        ExpectStatistic(i.welch.F, c.welch[0], "Welch F");
        EXPECT_EQ(i.welch.df1.value, c.welch[1]);
        ExpectStatistic(i.welch.df2, c.welch[2], "Welch df2");
        ExpectProbability(i.welch.p, c.welch[3], "Welch p");
    }

    ASSERT_EQ(i.kruskalWallis.reason, "");
    ExpectStatistic(i.kruskalWallis.H, c.kruskal[0], "H");
    EXPECT_EQ(i.kruskalWallis.df.value, set.k - 1);
    ExpectProbability(i.kruskalWallis.p, c.kruskal[1], "Kruskal-Wallis p");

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
        ExpectProbability(got.p, want.p, pair.c_str());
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
// its offset; the studentized range by SciPy's QUADPACK for Tukey's intervals and p; mpmath's
// noncentral F for the interval of eta^2. SciPy's levene, kruskal and f_oneway agree with R's.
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
     "",
     {3.85714285714285765, 0.04953461343562679},
     3.9264863229551152,
     {{0, 1, 5, 2.7330420644724827, 7.2669579355275173, 0.003602232609103989}},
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
     "",
     {7.98822874944371542, 0.01842375573147197},
     3.5064261233541543,
     {{0, 1, -0.37100000000000044, -1.0622160514028631, 0.32021605140286236, 0.39087114420210683},
      {0, 2, 0.49399999999999977, -0.19721605140286302, 1.1852160514028625, 0.1979959912995731},
      {1, 2, 0.86500000000000021, 0.17378394859713742, 1.5562160514028629, 0.012006423979493622}},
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
     "",
     {10.4962148962148908993, 0.0052574590036468015},
     3.7729289657270089,
     {{0, 1, 2.7333333333333352, -0.20509981938469046, 5.6717664860513608, 0.06918113603461605},
      {0, 2, 4.6857142857142859, 2.3297264046981057, 7.0417021667304667, 0.00050560859927836765},
      {1, 2, 1.9523809523809508, -0.82417739271882606, 4.7289392974807276, 0.18789161518521866}},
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
     "group 2 holds one pair",
     {5.833333333333335702, 0.054113766222821533},
     4.6017260543625671,
     {{0, 1, 4.2500000000000009, 2.6894787703684018, 5.8105212296316004, 0.0007157120115913445},
      {0, 2, 1.8000000000000007, 0.73396105271535217, 2.8660389472846495, 0.0063102133209327321},
      {1, 2, -2.4500000000000002, -4.0616993956710141, -0.83830060432898601,
       0.0098833223854261978}},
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
     "",
     {1.5295550351288071e+01, 4.7710442264120882e-04},
     3.6093038287065338,
     {{0, 1, 0.52857142857142891, 0.32813640953267875, 0.72900644761017908, 7.5100377928839254e-06},
      {0, 2, -0.18571428571428567, -0.38614930475303577, 0.014720733324464469, 0.07207337090158461},
      {1, 2, -0.71428571428571463, -0.9147207333244648, -0.51385069524696447,
       1.0927179186141887e-07}},
     {{"1000000000000.428571428571429", "1000000000000.325664093665257",
       "1000000000000.531478763477600", 0.10290733490617124},
      {"1000000000000.957142857142857", "1000000000000.817319322791716",
       "1000000000001.096966391493998", 0.13982353435114109},
      {"1000000000000.242857142857143", "1000000000000.083945578940842",
       "1000000000000.401768706773443", 0.15891156391630043}}},
    {"ThirteenDigits",
     0.43938285668423216,
     0.056401182989259967,
     0.60147061525520584,
     0.34995234645965284,
     0.35929469335340813,
     {7.0524051196084212023, 3.0000000000000000000, 21.0000000000000000000, 0.0018545064495544014},
     {11.8080215818752733981, 3.0000000000000000000, 9.8966241196597959373, 0.0013092910200151965},
     "",
     {10.26648344601403728, 0.01643159836800917},
     3.941877922764585,
     {{0, 1, 0.00035999999999997145, -0.0008355872303907148, 0.0015555872303906577,
       0.83519463415345063},
      {0, 2, -0.00024600000000002398, -0.0015255881155833593, 0.0010335881155833114,
       0.94929203474489543},
      {0, 3, -0.00099000000000003252, -0.0021362632443880868, 0.00015626324438802177,
       0.10640180944893873},
      {1, 2, -0.00060599999999999543, -0.0017229160758145741, 0.00051091607581458327,
       0.44819837298179827},
      {1, 3, -0.001350000000000004, -0.0023112883023869383, -0.00038871169761306988,
       0.0040988576624324605},
      {2, 3, -0.00074400000000000854, -0.0018079511832667942, 0.00031995118326677715,
       0.23869106039885446}},
     {{"98765432.10000000000000001", "98765432.099958914794864795", "98765432.10004108520513520",
       4.1085205135203695e-05},
      {"98765432.10036000000000000476", "98765432.09988552618825324858",
       "98765432.10083447381174674706", 0.00047447381174674924},
      {"98765432.099753999999999995", "98765432.099630268945771719", "98765432.099877731054228272",
       0.00012373105422827657},
      {"98765432.099010000000000001", "98765432.098231118869093234", "98765432.099788881130906754",
       0.00077888113090675976}}},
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
     "",
     {3.0880838323353282e+02, 3.5291171183586346e-61},
     4.4949163969377892,
     {{0, 1, 0.25899999999998258, -0.11178278731958968, 0.62978278731955484, 0.44427624037846924},
      {0, 2, 0.51800000000001134, 0.14721721268043908, 0.8887827873195836, 0.0004681119813130181},
      {0, 3, 0.73699999999999832, 0.36621721268042606, 1.1077827873195707, 2.6785944327456738e-08},
      {0, 4, 0.99599999999999689, 0.62521721268042463, 1.3667827873195693, 7.7880248276434861e-15},
      {0, 5, 1.2550000000000043, 0.88421721268043207, 1.6257827873195767, 1.0104529943255602e-22},
      {0, 6, 1.5140000000000047, 1.1432172126804323, 1.884782787319577, 1.1644679476524864e-31},
      {0, 7, 1.7730000000000068, 1.4022172126804344, 2.1437827873195792, 2.2942962626356974e-41},
      {0, 8, 2.0319999999999983, 1.6612172126804259, 2.4027827873195706, 1.3773684226178637e-51},
      {0, 9, 2.2910000000000004, 1.920217212680428, 2.6617827873195727, 4.0784281845989318e-62},
      {1, 2, 0.25900000000002876, -0.1117827873195435, 0.62978278731960102, 0.44427624037819963},
      {1, 3, 0.47800000000001575, 0.10721721268044349, 0.84878278731958801, 0.0019765123735595528},
      {1, 4, 0.73700000000001431, 0.36621721268044205, 1.1077827873195867, 2.6785944327434715e-08},
      {1, 5, 0.99600000000002176, 0.6252172126804495, 1.3667827873195941, 7.7880248276309906e-15},
      {1, 6, 1.2550000000000221, 0.88421721268044984, 1.6257827873195945, 1.0104529943241993e-22},
      {1, 7, 1.5140000000000242, 1.1432172126804518, 1.8847827873195966, 1.1644679476506053e-31},
      {1, 8, 1.7730000000000157, 1.4022172126804433, 2.143782787319588, 2.2942962626339228e-41},
      {1, 9, 2.0320000000000178, 1.6612172126804454, 2.4027827873195902, 1.377368422615375e-51},
      {2, 3, 0.21899999999998698, -0.15178278731958528, 0.58978278731955924, 0.68451348783247579},
      {2, 4, 0.47799999999998555, 0.10721721268041329, 0.84878278731955781, 0.0019765123735616288},
      {2, 5, 0.73699999999999299, 0.36621721268042073, 1.1077827873195654, 2.678594432746412e-08},
      {2, 6, 0.99599999999999334, 0.62521721268042107, 1.3667827873195657, 7.788024827645261e-15},
      {2, 7, 1.2549999999999955, 0.88421721268042319, 1.6257827873195678, 1.0104529943262303e-22},
      {2, 8, 1.5139999999999869, 1.1432172126804145, 1.8847827873195593, 1.1644679476542089e-31},
      {2, 9, 1.772999999999989, 1.4022172126804167, 2.1437827873195614, 2.2942962626393602e-41},
      {3, 4, 0.25899999999999856, -0.1117827873195737, 0.62978278731957082, 0.44427624037837876},
      {3, 5, 0.51800000000000601, 0.14721721268043375, 0.88878278731957827, 0.00046811198131311443},
      {3, 6, 0.77700000000000635, 0.40621721268043409, 1.1477827873195787, 3.3002787513786e-09},
      {3, 7, 1.0360000000000085, 0.66521721268043621, 1.4067827873195808, 5.6758193803837172e-16},
      {3, 8, 1.2949999999999999, 0.92421721268042767, 1.6657827873195723, 4.8449764492170492e-24},
      {3, 9, 1.554000000000002, 1.1832172126804297, 1.9247827873195744, 4.0788710272815505e-33},
      {4, 5, 0.25900000000000745, -0.11178278731956481, 0.62978278731957971, 0.44427624037832741},
      {4, 6, 0.51800000000000779, 0.14721721268043553, 0.88878278731958005, 0.00046811198131308478},
      {4, 7, 0.7770000000000099, 0.40621721268043764, 1.1477827873195823, 3.300278751378009e-09},
      {4, 8, 1.0360000000000014, 0.6652172126804291, 1.4067827873195737, 5.6758193803864151e-16},
      {4, 9, 1.2950000000000035, 0.92421721268043122, 1.6657827873195759, 4.8449764492157649e-24},
      {5, 6, 0.25900000000000034, -0.11178278731957192, 0.6297827873195726, 0.44427624037836849},
      {5, 7, 0.51800000000000246, 0.1472172126804302, 0.88878278731957472, 0.00046811198131317612},
      {5, 8, 0.77699999999999392, 0.40621721268042166, 1.1477827873195663, 3.3002787513808189e-09},
      {5, 9, 1.035999999999996, 0.66521721268042378, 1.4067827873195684, 5.6758193803884238e-16},
      {6, 7, 0.25900000000000212, -0.11178278731957014, 0.62978278731957438, 0.444276240378357},
      {6, 8, 0.51799999999999358, 0.14721721268042132, 0.88878278731956584, 0.00046811198131333068},
      {6, 9, 0.77699999999999569, 0.40621721268042343, 1.1477827873195681, 3.3002787513804901e-09},
      {7, 8, 0.25899999999999146, -0.1117827873195808, 0.62978278731956372, 0.44427624037841668},
      {7, 9, 0.51799999999999358, 0.14721721268042132, 0.88878278731956584, 0.00046811198131333068},
      {8, 9, 0.25900000000000212, -0.11178278731957014, 0.62978278731957438, 0.444276240378357}},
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
        ExpectProbability(i.kruskalWallis.p, c.p, "Kruskal-Wallis p");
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

// What the fast estimates cannot settle, the exact values do: F exactly 1 gives omega^2 and
// epsilon^2 of exactly 0 and a lower bound of eta^2 of 0; bounds a millionth apart at a million
// show the digits where they differ (R's TukeyHSD: 999998.99999773339 and 999999.0000022673).
TEST(InferenceTables, ShowExactZerosAndNarrowBounds) {
    const TInferred one =
        InferOf({Split("0 1 2 3 4 5 6 7 8 9 10 11"), Split("5 5 5 5 5 5 5 5 5 5 5 6"), 3});
    ASSERT_EQ(one.typed.lines[3], "Relation of deviathes :  1.000");
    EXPECT_EQ(
        EffectSizeTable(one.inference, '.').cells,
        (std::vector<Row>{{"0.1818181818", "0", "0.4625442912"}, {"0", "", ""}, {"0", "", ""}}));

    const TInferred narrow = InferOf({Split("1 1 1 2 2 2"),
                                      Split("1 1.000001 1.000002 1000000 1000000.000001 "
                                            "1000000.000002"),
                                      2});
    EXPECT_EQ(TukeyTable(narrow.inference, 2, '.').cells[0],
              (Row{"999999", "999998.99999773", "999999.00000227", "2.667e-48"}));
}

// Whatever the data, each row of the tests' tables holds numbers or says why it has none: no
// NaN, no infinity, no dash for a number that could not be settled.
class EveryCell : public testing::TestWithParam<std::pair<const char*, TDataSet>> {};

TEST_P(EveryCell, IsANumberOrAReason) {
    const TInferred r = InferOf(GetParam().second);
    const TInference& i = r.inference;
    for (const TTextTable& table :
         {EffectSizeTable(i, '.'), TestTable(i, '.'), TukeyTable(i, GetParam().second.k, '.'),
          MeanIntervalTable(i, '.')}) {
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            const Row& cells = table.cells[row];
            const std::size_t from = std::min(table.ReasonFrom(row), cells.size());
            if (from < cells.size()) {
                EXPECT_FALSE(cells[from].empty()) << table.caption << " " << table.rows[row];
            }
            for (std::size_t c = 0; c < from; ++c) {
                const std::string& cell = cells[c];
                const std::string what = table.caption + " " + table.rows[row] + ": " + cell;
                EXPECT_NE(cell, NoNumber) << what;
                EXPECT_EQ(cell.find("nan"), std::string::npos) << what;
                EXPECT_EQ(cell.find("inf"), std::string::npos) << what;
            }
        }
    }
}

TDataSet Generated(int n, int k, const std::function<std::string(int)>& y) {
    TDataSet set{{}, {}, k};
    for (int j = 0; j < n; ++j) {
        set.x.push_back(std::to_string(j % k + 1));
        set.y.push_back(y(j));
    }
    return set;
}

INSTANTIATE_TEST_SUITE_P(
    Data, EveryCell,
    testing::Values(
        // Groups a thousand apart with a scatter of thousandths: F of 6e12, every p tiny.
        std::pair{"FarApart", Generated(100, 2,
                                        [](int j) {
                                            return (j % 2 ? "1000.00" : "0.00") +
                                                   std::to_string(j % 7);
                                        })},
        // Three values of y in 500 pairs: ties everywhere.
        std::pair{"Ties", Generated(500, 10, [](int j) { return std::to_string(j * 7 % 3); })},
        // y of 1e-300: the analysis on its digits alone.
        std::pair{"Tiny",
                  Generated(30, 3, [](int j) { return std::to_string(j * 7 % 10 + 1) + "e-300"; })},
        // y about 1e300, beyond the singles.
        std::pair{"Huge",
                  Generated(30, 3, [](int j) { return std::to_string(j * 7 % 10 + 1) + "e300"; })},
        // F exactly 1.
        std::pair{"RatioOfOne", TDataSet{Split("0 1 2 3 4 5 6 7 8 9 10 11"),
                                         Split("5 5 5 5 5 5 5 5 5 5 5 6"), 3}},
        // Thirteen digits of which the last varies, in ten groups.
        std::pair{"ThirteenDigits", Generated(200, 10,
                                              [](int j) {
                                                  return "987654321012." +
                                                         std::to_string(j * 7919 % 10);
                                              })}),
    [](const testing::TestParamInfo<std::pair<const char*, TDataSet>>& info) {
        return info.param.first;
    });

TEST(InferenceTables, PartsWithoutNumbersSayWhy) {
    const TInferred r = InferOf({{"1", "2", "3"}, {"1", "2", "4"}, 3});
    const std::string failed = "the typed analysis failed";
    const TTextTable effects = EffectSizeTable(r.inference, '.');
    EXPECT_EQ(effects.cells[1], (Row{failed, "", ""}));
    const TTextTable tests = TestTable(r.inference, '.');
    EXPECT_EQ(tests.cells[0], (Row{"every group holds one pair", "", "", "", ""}));
    EXPECT_EQ(tests.cells[1], (Row{"group 1 holds one pair", "", "", "", ""}));
    EXPECT_EQ(tests.cells[2], (Row{"H", "2", "2", "", "0.3679"}));
    const TTextTable tukey = TukeyTable(r.inference, 3, '.');
    EXPECT_EQ(tukey.rows, (Row{"2 \xE2\x88\x92 1", "3 \xE2\x88\x92 1", "3 \xE2\x88\x92 2"}));
    EXPECT_EQ(tukey.cells[2], (Row{failed, "", "", ""}));
    const TTextTable means = MeanIntervalTable(r.inference, '.');
    EXPECT_EQ(means.cells[2], (Row{"group 3 holds one pair", ""}));
    // Each reason stands for its row's cells from the first on, which a view may span; the row
    // of Kruskal-Wallis' numbers has none.
    constexpr std::size_t none = TTextTable::NoReason;
    for (const TTextTable* table : {&effects, &tukey, &means}) {
        for (std::size_t row = 0; row < table->rows.size(); ++row) {
            EXPECT_EQ(table->ReasonFrom(row), 0u) << table->caption << " " << row;
        }
    }
    EXPECT_EQ((std::vector{tests.ReasonFrom(0), tests.ReasonFrom(1), tests.ReasonFrom(2)}),
              (std::vector<std::size_t>{0, 0, none}));
    EXPECT_EQ(TestTable(InferOf(DataSets().at("HouseExample")).inference, '.').ReasonFrom(1), none);
}

} // namespace
} // namespace brenvale
