// The test's own working of the dilution model, from its equations.
#include "tests/stateful/dilution_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include "tests/stateful/case_model.h"
#include "tests/stateful/dbf_rows.h"

namespace stateful {

namespace {

// Used as a coefficient of variation: log(1 + 0.24²) is the log-space variance it adds to the
// dilution ratio, and it also raises the ratio's log mean by half of that.
constexpr double kPlantFlowCv = 0.24;
// Used as the effluent concentration's coefficient of variation: log(1 + 0.85²) ≈ 0.543 is its log
// variance, and sqrt(1 + 0.85²) ≈ 1.3125 divides the low-flow factor to get the log-space
// location.
constexpr double kConcCv = 0.85;

// The stream flow variability's regression pairs (A / B) by region, each line the subregions
// (a single one or a span) with their pair.
const char* const kRegionPairs[18] = {
    "1: 0.582 / 3.474; 2: 0.422 / 1.918; 3: 0.459 / 2.936; 4: 0.516 / 2.354; 5: 0.261 / 3.186; 6: "
    "0.477 / 2.192; 7: 0.588 / 5.214; 8: 0.483 / 2.189; 9-10: 0.486 / 3.228; 11: 0.579 / 3.366; "
    "12-30: 0.458 / 2.385",
    "1: 0.414 / 1.514; 2: 0.343 / 1.614; 3: 0.4 / 3.053; 4: 0.55 / 1.834; 5: 0.578 / 2.207; 6: "
    "0.883 / 2.57; 7-8: 0.739 / 2.358; 9-30: 0.695 / 2.9",
    "1-3: 0.759 / 2.265; 4: 0.595 / 2.624; 5: 0.881 / 3.338; 6: 0.489 / 2.054; 7: 0.717 / 2.623; "
    "8: 0.617 / 2.605; 9: 0.53 / 3.296; 10: 0.71 / 3.082; 11: 0.602 / 3.046; 12: 0.698 / 2.727; "
    "13: 0.712 / 3.218; 14: 0.672 / 2.396; 15: 1.007 / 4.606; 16-18: 0.756 / 1.578; 19-30: 0.709 / "
    "2.652",
    "1: 0.886 / 6.2; 2-3: 0.141 / 0; 4: 0.605 / 1.847; 5: 0.436 / 3.334; 6: 0.522 / 2.634; 7: "
    "0.502 / 2.805; 8: 0.61 / 2.181; 9: 0.827 / 5.923; 10: 0.8 / 5.992; 11: 0.925 / 7.488; 12: "
    "0.761 / 3.759; 13: 0.531 / 2.984; 14-15: 0.165 / 0; 16-30: 0.549 / 2.704",
    "1: 0.423 / 2.951; 2: 0.525 / 5.175; 3: 0.601 / 3.268; 4: 0.458 / 1.556; 5: 0.446 / 1.928; 6: "
    "0.853 / 6.102; 7: 0.757 / 4.95; 8: 0.856 / 3.187; 9: 0.96 / 9.284; 10: 0.822 / 6.717; 11: "
    "0.859 / 6.957; 12: 0.895 / 4.988; 13-14: 0.859 / 6.957; 15-30: 0.755 / 4.177",
    "1: 0.62 / 2.963; 2: 0.928 / 5.373; 3: 0.968 / 4.059; 4: 1.129 / 3.266; 5-30: 0.823 / 3.883",
    "1: 0.354 / 3.242; 2: 1.004 / 13.995; 3-5: 0.422 / 0; 6: 1.038 / 4.7; 7: 0.422 / 0; 8: 0.853 / "
    "5.762; 9: 0.831 / 4.29; 10: 0.888 / 10.719; 11: 1.278 / 0; 12: 0.668 / 3.498; 13: 0.88 / "
    "6.074; 14: 1.038 / 4.377; 15-30: 0.856 / 3.924",
    "1: 0.827 / 0; 2: 0.49 / 0; 3: 1.287 / 15.782; 4: 0.836 / 0; 5: 0.651 / 11.921; 6: 0.955 / 0; "
    "7: 1.27 / 2.496; 8-9: 0.388 / 0; 10-30: 0.81 / 1.239",
    "1: 1.262 / 0; 2: 1.347 / 11.856; 3: 0.63 / 3.902; 4-30: 1.271 / 8.348",
    "1-11: 0.766 / 3.623; 12: 1.134 / 3.563; 13: 1.711 / 7.105; 14: 1.827 / 8.263; 15-17: 1.233 / "
    "4.305; 18: 0.615 / 3.091; 19-22: 0.938 / 4.227; 23: 1.166 / 12.378; 24: 1.296 / 13.104; "
    "25-27: 1.356 / 4.805; 28: 1.312 / 67.065; 29: 1.055 / 3.485; 30: 1.233 / 13.624",
    "1: 1.089 / 3.627; 2: 1.174 / 5.675; 3: 1.516 / 9.357; 4: 2.403 / 5.027; 5-6: 1.389 / 0; 7: "
    "1.147 / 5.535; 8-14: 1.307 / 4.12; 15-30: 1.31 / 4.715",
    "1: 1.13 / 15.286; 2: 0.847 / 0; 3: 1.384 / 11.811; 4: 1.311 / 0; 5: 2.02 / 0; 6: 1.925 / 0; "
    "7: 1.414 / 7.88; 8: 2.043 / 0; 9: 1.857 / 11.016; 10: 1.66 / 5.017; 11: 2.138 / 0; 12-30: "
    "1.596 / 5.991",
    "1: 1.345 / 0; 2: 0.819 / 3.465; 3-7: 1.345 / 0; 8-30: 1.12 / 2.939",
    "1: 0.667 / 2.014; 2: 0.498 / 2.268; 3: 0.669 / 2.129; 4: 0.793 / 4.072; 5: 0.632 / 2.533; 6: "
    "0.735 / 2.506; 7: 0.852 / 3.476; 8: 0.577 / 2.624; 9-30: 0.701 / 2.651",
    "1: 0.987 / 2.923; 2: 1.445 / 0; 3: 0.347 / 3.298; 4-5: 1.573 / 2.576; 6: 1.164 / 0; 7: 0.599 "
    "/ 0; 8: 2.091 / 0; 9-30: 1.049 / 3.434",
    "1: 0.439 / 2.094; 2: 0.143 / 0; 3: 0.464 / 1.328; 4: 0.682 / 0; 5: 0.457 / 2.216; 6: 0.741 / "
    "2.01; 7-30: 0.351 / 0.092",
    "1: 0.448 / 2.356; 2-3: 0.578 / 3.408; 4: 0.371 / 2.612; 5: 0.456 / 2.379; 6: 0.557 / 2.303; "
    "7: 0.442 / 2.345; 8: 0.413 / 3.002; 9: 0.438 / 2.388; 10: 0.499 / 2.12; 11: 0.228 / 1.861; "
    "12-30: 0.467 / 2.742",
    "1: 0.583 / 2.473; 2: 0.72 / 3.807; 3-8: 1.247 / 5.488; 9-30: 0.96 / 4.673",
};

// A region's A and B coefficients; both stay zero for any slot the text table does not fill.
struct Pair {
    double a = 0, b = 0;
};

// Parses the text table once into a 19 by 31 grid indexed directly by region and subregion, so row
// 0 and column 0 are never filled; callers must pass region 1..18 and subregion 1..30.
Pair RegionPair(int region, int subregion) {
    static const auto table = [] {
        // One spare row and column so that the one-based numbers in the text can be used as
        // indexes without subtracting one.
        std::vector<std::vector<Pair>> pairs(19, std::vector<Pair>(31));
        for (int r = 1; r <= 18; ++r) {
            // Each line is split on ';', and each piece is parsed in place with strtol and strtod,
            // which skip the leading space that follows every ';'.
            std::istringstream line(kRegionPairs[r - 1]);
            std::string entry;
            while (std::getline(line, entry, ';')) {
                int from = 0, to = 0;
                double a = 0, b = 0;
                char* at = nullptr;
                from = int(std::strtol(entry.c_str(), &at, 10));
                // For "9-10: 0.486 / 3.228", strtol stops at '-', so the span runs from 9 to 10; a
                // piece without '-' stops at ':' and covers its single subregion.
                to = *at == '-' ? int(std::strtol(at + 1, &at, 10)) : from;
                // `at` sits on the ':' here, and strtod skips the space after it, so a = 0.486 and
                // `at` is left on " / 3.228".
                a = std::strtod(at + 1, &at);  // past the colon
                // Steps over the separator so that strtod starts on B's first digit.
                while (*at == ' ' || *at == '/')
                    ++at;
                b = std::strtod(at, nullptr);
                // Every subregion of the span gets the same pair; a later piece that names the
                // same subregion overwrites it.
                for (int s = from; s <= to; ++s)
                    pairs[size_t(r)][size_t(s)] = {a, b};
            }
        }
        return pairs;
    }();
    // No bounds check is made here; AnalyticExceedance clamps both numbers before calling.
    return table[size_t(region)][size_t(subregion)];
}

// The two 16-point rules, worked here by Newton's method on their polynomials.
struct Rule {
    // Parallel arrays; a weight belongs to the node at the same index.
    std::vector<double> nodes, weights;
};

// The nodes and weights are found once, on first use, and shared after that.
const Rule& Legendre16() {
    static const Rule rule = [] {
        Rule r;
        const int n = 16;
        for (int i = 1; i <= n; ++i) {
            // The starting guess near the i-th root, counting from the largest, which is close to
            // 1.
            double x = std::cos(M_PI * (i - 0.25) / (n + 0.5));
            double dp = 0;
            for (int it = 0; it < 100; ++it) {
                double p0 = 1, p1 = x;
                for (int k = 2; k <= n; ++k) {
                    // The three-term recurrence builds P_k from P_{k-1} and P_{k-2}, so p1 ends as
                    // P_16(x) and p0 as P_15(x).
                    const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                // The derivative of P_n found from P_n and P_{n-1}; the Newton step below divides
                // by it, and the weight uses its value at the converged root.
                dp = n * (x * p1 - p0) / (x * x - 1);
                const double dx = p1 / dp;
                x -= dx;
                if (std::fabs(dx) < 1e-16)
                    break;
            }
            r.nodes.push_back(x);
            // The usual Gauss-Legendre weight on [-1, 1]; the nodes come in ± pairs with equal
            // weights, which AnalyticExceedance relies on.
            r.weights.push_back(2 / ((1 - x * x) * dp * dp));
        }
        return r;
    }();
    return rule;
}

// Roots of L_16 on [0, ∞), found in increasing order, so that each guess after the second can
// extrapolate from the two roots before it.
const Rule& Laguerre16() {
    static const Rule rule = [] {
        Rule r;
        const int n = 16;
        double z = 0;
        for (int i = 0; i < n; ++i) {
            // Starting guesses for the ordered roots, then Newton on L_n.
            if (i == 0)
                z = 3.0 / (1 + 2.4 * n);
            else if (i == 1)
                z += 15.0 / (1 + 2.5 * n);
            else
                z += (1 + 2.55 * (i - 1)) / (1.9 * (i - 1)) * (z - r.nodes[size_t(i) - 2]);
            // dp has to outlive the loop, because the weight is formed from the derivative at the
            // root that was found last.
            double p1 = 0, p2 = 0, dp = 0;
            for (int it = 0; it < 200; ++it) {
                p1 = 1;
                p2 = 0;
                for (int k = 1; k <= n; ++k) {
                    const double p3 = p2;
                    p2 = p1;
                    // The Laguerre recurrence with L_0 = 1 and L_1 = 1 - z; at the end p1 holds
                    // L_16(z) and p2 holds L_15(z).
                    p1 = ((2 * k - 1 - z) * p2 - (k - 1) * p3) / k;
                }
                // The derivative identity z L'_n = n (L_n - L_{n-1}); z is never 0 here, because
                // every starting guess is positive.
                dp = n * (p1 - p2) / z;
                const double dz = p1 / dp;
                z -= dz;
                // A relative stopping test, since the roots grow large (the last of them is above
                // 50).
                if (std::fabs(dz) <= 1e-15 * std::fabs(z))
                    break;
            }
            r.nodes.push_back(z);
            // w = 1 / (z L'_n(z)^2) for the weight function e^-t.
            r.weights.push_back(1 / (z * dp * dp));
        }
        return r;
    }();
    return rule;
}

// A rational approximation of the inverse standard normal CDF: a central polynomial ratio in (p -
// 0.5)², and a tail form in sqrt(-2 ln p) below 0.02425 and above 1 - 0.02425.
double InverseNormal(double p) {
    static const double a[] = {-39.69683028665376, 220.9460984245205,  -275.9285104469687,
                               138.357751867269,   -30.66479806614716, 2.506628277459239};
    static const double b[] = {-54.47609879822406, 161.5858368580409, -155.6989798598866,
                               66.80131188771972, -13.28068155288572};
    static const double c[] = {-0.007784894002430293, -0.3223964580411365, -2.400758277161838,
                               -2.549732539343734,    4.374664141464968,   2.938163982698783};
    static const double d[] = {0.007784695709041462, 0.3224671290700398, 2.445134137142996,
                               3.754408661907416};
    const double low = 0.02425;
    auto tail = [&](double q) {
        return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    };
    if (p < low)
        return tail(std::sqrt(-2 * std::log(p)));
    // The upper tail uses the lower-tail formula on 1 - p and negates it, because the inverse CDF
    // is odd about 0.5.
    if (p > 1 - low)
        return -tail(std::sqrt(-2 * std::log(1 - p)));
    const double q = p - 0.5, r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

// A polynomial approximation of the standard normal CDF: it works out the upper area for |x| and
// reflects it when x is negative.
double NormalProbability(double x) {
    // NaN counts as probability 0, so a NaN standardized value in AnalyticExceedance yields an
    // exceedance of 1 at that quantile.
    if (std::isnan(x))
        return 0;
    // Beyond ±6 the CDF is saturated to exactly 1 or 0 instead of being evaluated.
    if (x > 6)
        return 1;
    if (x < -6)
        return 0;
    const double k = 1 / (1 + 0.2316419 * std::fabs(x));
    const double phi = 0.3989423 * std::exp(-x * x / 2);
    const double p =
        1 - phi *
                ((((1.330274429 * k - 1.821255978) * k + 1.781477937) * k - 0.356563782) * k +
                 0.31938153) *
                k;
    // For x = -1, p is Φ(1) ≈ 0.841, and the value returned is 0.159.
    return x < 0 ? 1 - p : p;
}

// Keeps inputs in [1e-15, 1e15], so that logs and divisions stay finite: NaN, zero and negatives
// become 1e-15, and +∞ or anything of 1e15 or more becomes 1e15.
double Clamped(double x) {
    if (!(x < 1e15))
        x = x > 0 ? 1e15 : (std::isnan(x) ? 1e-15 : x);
    return std::isnan(x) || x < 1e-15 ? 1e-15 : x;
}

// The nearest row at or after the key of a table sorted by a text field.
const DbfRow* Nearest(const std::vector<const DbfRow*>& sorted, const std::string& field,
                      const std::string& key) {
    // Binary search for the first row whose field is not less than the key; the vector must be
    // sorted by that field, as SortedBy returns it.
    auto at = std::lower_bound(
        sorted.begin(), sorted.end(), key,
        [&](const DbfRow* row, const std::string& k) { return row->at(field) < k; });
    // A key above every row falls back to the last row, not to nothing, so a missing reach still
    // gets flows; only an empty table yields null.
    return at == sorted.end() ? (sorted.empty() ? nullptr : sorted.back()) : *at;
}

// A missing table gives an empty vector; the pointers stay valid because the shipped tables are
// held for the whole run.
std::vector<const DbfRow*> SortedBy(const std::optional<DbfTable>& table,
                                    const std::string& field) {
    std::vector<const DbfRow*> rows;
    if (table) {
        for (const DbfRow& row : table->rows)
            rows.push_back(&row);
    }
    // A stable sort keeps rows with equal keys in file order, so Nearest returns the first of the
    // duplicates.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const DbfRow* a, const DbfRow* b) { return a->at(field) < b->at(field); });
    return rows;
}

// An absent or unreadable number counts as 0, which the callers treat as "no flow".
double Number(const DbfRow& row, const std::string& field) {
    return FieldNumber(row, field).value_or(0);
}

struct ReachFlows {
    double mean = 0, low = 0;
};

// The reach's mean and low flows; a reach without either takes its routing link's.
ReachFlows FlowsOfReach(const std::string& reach, const std::string& routing) {
    // Loaded and sorted once for all calls; any reach key is matched to the nearest row by
    // Nearest.
    static const std::vector<const DbfRow*> reaches =
        SortedBy(ShippedTable("rscan/reach.dbf"), "REACH");
    auto flows = [&](const std::string& key) {
        const DbfRow* row = Nearest(reaches, "REACH", key);
        return row ? ReachFlows{Number(*row, "MEAN_FLOW"), Number(*row, "LOW_FLOW")} : ReachFlows{};
    };
    ReachFlows f = flows(reach);
    // The routing link is looked up only when both of the reach's own flows read zero.
    if (f.mean == 0 && f.low == 0 && !routing.empty())
        f = flows(routing);
    return f;
}

// atoi reads 0 from non-digits or from a short key; AnalyticExceedance then clamps that 0 to
// region or subregion 1.
int TwoDigits(const std::string& text, size_t at) {
    return std::atoi(text.substr(at, 2).c_str());
}

// The facilities of a category as the walk over the facility table finds them: their SIC codes
// in the spans of the category (treatment works of SIC 4952 only for category 24).
struct Span {
    int low, high;
};

// Indexed by category number 0..36 with inclusive SIC spans; entry 0 is never used, and entry 24
// is left empty because CategoryFractions builds its span itself.
const std::vector<std::vector<Span>>& CategorySpans() {
    static const std::vector<std::vector<Span>> spans = {
        {},
        {{2891, 2891}},
        {{7211, 7211}, {7213, 7219}, {7542, 7542}},
        {{3411, 3411}},
        {{2865, 2865}},
        {{3674, 3674}, {3679, 3679}},
        {{3471, 3471}},
        {{3320, 3329}, {3360, 3369}},
        {{2893, 2893}},
        {{2810, 2819}},
        {{3631, 3633}, {3639, 3639}, {3431, 3431}, {3469, 3469}},
        {{3111, 3111}},
        {{2911, 2911}, {2992, 2992}},
        {{3411, 3462},
         {3465, 3471},
         {3482, 3599},
         {3613, 3623},
         {3629, 3629},
         {3634, 3636},
         {3643, 3651},
         {3661, 3671},
         {3673, 3673},
         {3676, 3678},
         {3693, 3694},
         {3699, 3699},
         {3711, 3841},
         {3851, 3851},
         {3873, 3999}},
        {{3711, 3711}, {3713, 3713}},
        {{2865, 2865}, {2869, 2869}},
        {{1010, 1099}},
        {{2851, 2851}},
        {{2621, 2621}, {2631, 2631}, {2661, 2661}},
        {{2621, 2621}},
        {{2631, 2631}},
        {{2819, 2819}, {2869, 2869}, {2879, 2879}},
        {{2911, 2911}},
        {{2821, 2821}, {2823, 2824}},
        {},  // 24: the treatment works of SIC 4952
        {{4952, 4952}},
        {{3315, 3317}, {3351, 3357}, {3463, 3463}, {3497, 3497}},
        {{2710, 2779}},
        {{2611, 2611}},
        {{3011, 3011}, {3021, 3021}, {3031, 3031}, {3041, 3041}},
        {{2841, 2844}},
        {{4911, 4911}},
        {{2250, 2292}},
        {{2231, 2231}},
        {{2261, 2262}, {2269, 2269}},
        {{2231, 2231}, {2250, 2260}, {2269, 2269}, {2292, 2292}},
        {{2281, 2284}},
    };
    return spans;
}

// A facility the category's run models: a direct discharger or treatment works with a reach
// key of at least 11 characters, a plant flow, reach flows, and a river or stream to go to.
bool Modelled(const DbfRow& row, const ReachFlows& flows, bool treatmentOnly) {
    // Any nonzero IPOTW marks the facility as treatment works, which category 24 requires.
    const bool works = Number(row, "IPOTW") != 0;
    if (treatmentOnly && !works)
        return false;
    // The reach key needs at least 11 characters; keys shorter than that are excluded.
    if (row.at("REACH").size() < 11)
        return false;
    if (flows.mean == 0 && flows.low == 0)
        return false;
    if (Number(row, "PLANTFLOW") == 0)
        return false;
    const std::string water = row.at("WB_TYPE");
    // An empty water-body type passes; otherwise a type whose first letter is any of C, G, I, L or
    // N is excluded.
    return water.empty() || std::string("CGILN").find(water[0]) == std::string::npos;
}

// One analytic exceedance fraction per modelled facility of the category; the result is empty for
// categories outside 1..36 or when no facility qualifies.
std::vector<double> CategoryFractions(int category, double load, double coc) {
    std::vector<double> fractions;
    if (category < 1 || category > 36)
        return fractions;
    // The facility table is sorted by SIC text once and reused by every category.
    static const std::vector<const DbfRow*> facilities =
        SortedBy(ShippedTable("duriviz/sids2004.dbf"), "SIC");
    std::vector<Span> spans = CategorySpans()[size_t(category)];
    const bool treatmentOnly = category == 24;
    // Category 24 uses only the 4952 span, and Modelled further requires the IPOTW flag for it.
    if (treatmentOnly)
        spans = {{4952, 4952}};
    // The outer loop is over spans, so the fractions come out grouped by span, and within a span
    // in SIC text order; a facility is visited once for each span that holds its SIC.
    for (const Span& span : spans) {
        for (const DbfRow* row : facilities) {
            const int sic = std::atoi(row->at("SIC").c_str());
            if (sic < span.low || sic > span.high)
                continue;
            // A reach with no flows of its own borrows them from the row's ROUTLINK reach.
            const ReachFlows flows = FlowsOfReach(row->at("REACH"), row->at("ROUTLINK"));
            if (!Modelled(*row, flows, treatmentOnly))
                continue;
            const std::string& reach = row->at("REACH");
            // The first two digits of the reach key are used as the region and the next two as the
            // subregion.
            fractions.push_back(AnalyticExceedance(TwoDigits(reach, 0), TwoDigits(reach, 2),
                                                   flows.mean, flows.low, Number(*row, "PLANTFLOW"),
                                                   load, coc));
        }
    }
    return fractions;
}

// For fraction 0.5 over 73 release days: percent = 0.5 × 100 × 73 / 365 = 10, and days = 10 / 100
// × 365 = 36.5, which is simply fraction × releaseDays.
DaysExceeded OfRelease(double fraction, double releaseDays) {
    const double percent = fraction * 100 * releaseDays / 365;
    return {percent, percent / 100 * 365};
}

}  // namespace

double AnalyticExceedance(int region, int subregion, double meanFlow, double lowFlow,
                          double plantFlow, double load, double coc) {
    // Out-of-range hydrologic numbers are clamped to the nearest valid ones, so RegionPair is
    // always indexed inside its table.
    region = std::clamp(region, 1, 18);
    subregion = std::clamp(subregion, 1, 30);
    double mean = Clamped(meanFlow), low = Clamped(lowFlow), plant = Clamped(plantFlow);
    load = Clamped(load);
    coc = Clamped(coc);
    // No stream carries less than the plant discharges into it.
    mean = std::max(mean, plant);
    low = std::max(low, plant);
    const Pair pair = RegionPair(region, subregion);
    // Stream variability comes from the region's regression, exp(A - B × low/mean): with A = 0.5,
    // B = 2 and low/mean = 0.25 this gives exp(0) = 1. The power law is used only when both
    // coefficients are zero.
    const double streamCv = pair.a == 0 && pair.b == 0 ? 0.4457 * std::pow(low / mean, -0.3953)
                                                       : std::exp(pair.a - pair.b * low / mean);
    // The dilution ratio of upstream to effluent flow and the effluent concentration are
    // lognormal; the concentrations are scaled by the low-flow concentration.
    const double upstream = mean - plant;
    // The median dilution ratio is upstream flow over plant flow: for mean 10 and plant 2 it is 8
    // / 2 = 4. When the stream carries only the plant's flow, upstream is 0 and mean/plant is used
    // instead, which keeps the log finite.
    const double ratioMedian = (std::fabs(upstream) < 1e-15 ? mean : upstream) / plant;
    const double concLogVariance = std::log(1 + kConcCv * kConcCv);
    // The concentration's log location comes from the low-flow dilution factor 1 + low/plant,
    // divided by sqrt(1 + CV²), so its arithmetic mean equals that factor.
    const double concLogMean = std::log((1 + low / plant) / std::sqrt(1 + kConcCv * kConcCv));
    // The log mean of the ratio shifts the median by the two variabilities: it is raised by the
    // plant flow's and lowered by the stream's.
    const double ratioLogMean = std::log(ratioMedian) +
                                0.5 * std::log(1 + kPlantFlowCv * kPlantFlowCv) -
                                0.5 * std::log(1 + streamCv * streamCv);
    // The two log variances add, because the stream and plant flows are treated as independent.
    const double ratioLogSd =
        std::sqrt(std::log(1 + streamCv * streamCv) + std::log(1 + kPlantFlowCv * kPlantFlowCv));
    // The concentration of concern is expressed on the scale of the low-flow concentration: coc 5,
    // low 4 and load 2 give 5 × 4 / 2000 = 0.01.
    const double cocScaled = coc * low / (load * 1000);
    // The probability that the concentration exceeds the scaled threshold once it is diluted by
    // the ratio at quantile p; the result averages this over p in (0, 1).
    auto exceeds = [&](double p) {
        const double ratio = std::exp(InverseNormal(p) * ratioLogSd + ratioLogMean);
        const double y =
            (std::log(cocScaled) + std::log(1 + ratio) - concLogMean) / std::sqrt(concLogVariance);
        return 1 - NormalProbability(y);
    };
    // Two estimates of the same integral of `exceeds` over (0, 1) are each given half weight, and
    // their sum is their average.
    double sum = 0;
    const Rule& legendre = Legendre16();
    // Gauss-Legendre is mapped from [-1, 1] to (0, 1) by p = (1 + x) / 2, which brings a factor of
    // 1/2, and then halved again for the average; that is why the weight is divided by 4.
    for (size_t k = 0; k < legendre.nodes.size(); ++k) {
        const double x = std::fabs(legendre.nodes[k]);
        if (legendre.nodes[k] < 0)
            continue;  // each positive node stands for its pair
        // Handling a positive node x together with its mirror -x covers all 16 nodes, because the
        // two share one weight.
        sum += legendre.weights[k] / 4 * (exceeds((1 - x) / 2) + exceeds((1 + x) / 2));
    }
    const Rule& laguerre = Laguerre16();
    // Substituting p = e^-t turns the integral over (0, 1) into ∫ e^-t f(e^-t) dt over [0, ∞),
    // which is the Gauss-Laguerre form; dividing by 2 gives the second half of the average.
    for (size_t k = 0; k < laguerre.nodes.size(); ++k)
        sum += laguerre.weights[k] / 2 * exceeds(std::exp(-laguerre.nodes[k]));
    return sum;
}

// Each flow counts as exceeding when the load diluted by that flow, load × 1000 / flow, is above
// the concentration of concern; each hit adds 0.01, so 50 hits out of 100 flows give 0.5.
double GageExceedance(double load, double coc, const std::vector<double>& flows) {
    load = Clamped(load);
    coc = Clamped(coc);
    int count = 0;
    for (double flow : flows) {
        // A zero or negative flow is clamped to 1e-15 and therefore always counts as exceeding.
        if (load * 1000 / Clamped(flow) > coc)
            ++count;
    }
    return count * 0.01;
}

// The station table is scanned in file order, comparing reach keys by exact equality.
std::vector<GageStation> StationsOfReach(const std::string& reach) {
    std::vector<GageStation> stations;
    const std::optional<DbfTable>& table = ShippedTable("pdm/actflow.dbf");
    // An empty reach or a missing table returns no stations, so SiteDaysExceeded falls back to the
    // analytic model.
    if (!table || reach.empty())
        return stations;
    for (const DbfRow& row : table->rows) {
        if (row.at("REACH") != reach)
            continue;
        GageStation station;
        station.id = row.at("STA_ID");
        station.firstDay = row.at("FIRSTDAY");
        station.lastDay = row.at("LASTDAY");
        station.observations = Number(row, "NUMFLWVALS");
        // F1..F100 are read into positions 0..99, with missing fields read as 0.
        for (int i = 1; i <= 100; ++i)
            station.flows.push_back(Number(row, "F" + std::to_string(i)));
        // Position 98 holds F99; the first station of the reach whose F99 reads 0 stops the scan,
        // and the reach's rows after it are not returned.
        if (station.flows[98] == 0)
            break;
        stations.push_back(station);
    }
    return stations;
}

// Worked out once; the first facility row with the demonstration permit decides it, and the reach
// is empty when there is no such row or no table.
const std::string& DemonstrationReach() {
    static const std::string reach = [] {
        if (const std::optional<DbfTable>& sids = ShippedTable("duriviz/sids2004.dbf")) {
            for (const DbfRow& row : sids->rows) {
                if (row.at("NPDES") == kDemonstrationPermit)
                    return row.at("REACH");
            }
        }
        return std::string();
    }();
    return reach;
}

// A station index inside the reach's list selects the gage path; a negative or too large index
// selects the analytic path with the demonstration facility's plant flow.
DaysExceeded SiteDaysExceeded(int station, double postTreat, double coc, double releaseDays) {
    const std::vector<GageStation> stations = StationsOfReach(DemonstrationReach());
    double fraction = 0;
    if (station >= 0 && size_t(station) < stations.size()) {
        fraction = GageExceedance(postTreat, coc, stations[size_t(station)].flows);
    } else {
        const std::string& reach = DemonstrationReach();
        // No routing link is passed, so only the reach's own row, or the nearest one to it,
        // supplies the flows.
        const ReachFlows flows = FlowsOfReach(reach, "");
        fraction = AnalyticExceedance(TwoDigits(reach, 0), TwoDigits(reach, 2), flows.mean,
                                      flows.low, DemonstrationFacility().plant, postTreat, coc);
    }
    return OfRelease(fraction, releaseDays);
}

DaysExceeded CategoryDaysExceeded(int category, bool highEnd, double postTreat, double coc,
                                  double releaseDays) {
    // The release after treatment is the load given to each facility's analytic model.
    std::vector<double> fractions = CategoryFractions(category, postTreat, coc);
    if (fractions.empty())
        return {};
    // Sorted in descending order, so that the first `top` entries are the largest fractions.
    std::sort(fractions.begin(), fractions.end(), std::greater<double>());
    // The high end takes the top tenth, rounded down but at least 1: 25 facilities give 2 and 5
    // give 1. The average analysis takes all of them.
    const size_t top = highEnd ? std::max<size_t>(1, fractions.size() / 10) : fractions.size();
    double sum = 0;
    for (size_t i = 0; i < top; ++i)
        sum += fractions[i];
    // With no qualifying facility, the function has already returned zero percent and zero days.
    return OfRelease(sum / double(top), releaseDays);
}

}  // namespace stateful
