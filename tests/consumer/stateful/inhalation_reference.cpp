// The two-zone mass balance of a consumer case solved by the test's own method, and the doses
// worked from it.
//
// The room of use (zone 1, volume V1) and the rest of the house (zone 2, V2 = house - V1) each
// exchange air with the outdoors (clean air) at the air exchange rate A, and with each other at
// the interzone flow q. The product's emission E(t) enters zone 1:
//   V1 C1' = E(t) - A V1 C1 - q C1 + q C2
//   V2 C2' =      - A V2 C2 - q C2 + q C1
// The system is linear with constant coefficients, and every emission the products give is, piece
// by piece, a constant plus a decaying exponential. So the concentrations are worked exactly in
// the eigenvectors of the system: over any interval each mode decays by exp(lambda t) and takes up
// the emission through integrals that have closed forms. The program integrates the same balance
// step by step; the two meet only in the results.
//
// The person's exposure is counted as the model counts it: every ten seconds, with the
// concentration at the end of the ten seconds in the zone where the person is at their start,
// the hour's doses summed into 24-hour sums.
#include "tests/consumer/stateful/inhalation_reference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace consumer_stateful {
namespace {

constexpr double kNotApplicable = -99;
constexpr double kStep = 1.0 / 8640;  // days: ten seconds
constexpr long kStepsPerHour = 360;
constexpr double kRunDays = 60;
constexpr double kDaysPerYear = 365.25;

// A number as the model input states it: six significant digits. The times at which the person
// moves and the run starts and ends are taken as stated there, so that a ten-second mark falls on
// the same side of an hour as in the run.
double SixDigits(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%g", value);
    return std::strtod(text, nullptr);
}

// One emission source in zone 1, times in days, rates in mg/day.
struct Source {
    bool constant = false;
    double start = 0;
    double end = 0;   // constant: end of the emission; applied over time: end of the application
    double rate = 0;  // constant: mg/day; applied over time: mass / application time
    double k = 0;     // per day: first-order release of what was applied
};

// The emission of a source over a stretch of time in one regime: alpha + beta exp(-k (t - ref)).
struct Piece {
    double alpha = 0, beta = 0, k = 0, ref = 0;
};

Piece PieceAt(const Source& s, double middle) {
    Piece p;
    p.k = s.k;
    if (middle < s.start)
        return p;
    if (s.constant) {
        if (middle < s.end)
            p.alpha = s.rate;
        return p;
    }
    // Applied evenly from start to end, each part released first-order from when it is applied.
    if (middle < s.end) {
        p.alpha = s.rate;
        p.beta = -s.rate;
        p.ref = s.start;
    } else {
        p.beta = s.rate * -std::expm1(-s.k * (s.end - s.start));
        p.ref = s.end;
    }
    return p;
}

// The first-order decay time (hours) of 90 % of a product film, from the chemical's volatility.
double T90Hours(const InhalationCase& in) {
    return 145 / std::pow(in.molecularWeight * in.vapourPressure, 0.9546);
}

// Where the run's steps see a constant emission end. The model input states the emission's
// length to six digits, so it rarely ends on a ten-second mark (a whole hour from a start on the
// hour ends 0.003 s past its 360th step). A fourth-order step weighs the emission at its start by a
// sixth, at its middle by four sixths and at its end by a sixth, each on or off as it is there; an
// emission is on from its start up to, not at, its end. So a step in which the emission ends counts
// it on for a sixth of the step when it ends before the middle, for five sixths when after; one
// that ends on a mark is off at the end of its last step, which counts it for five sixths too. The
// misplaced moments weigh most in the air right after the emission, where a fast balance (the
// car's) holds little else: up to a few per cent of an hour's dose there.
double SteppedEnd(double start, double length) {
    const double steps = SixDigits(length) / kStep;
    // A length of six digits that is not a whole number of steps lies at least a ten-billionth of
    // its steps from one; what lies nearer is that number, off by the division's rounding.
    const double nearest = std::round(steps);
    if (std::fabs(steps - nearest) <= 1e-12 * nearest)
        return nearest == 0 ? start : start + (nearest - 1 + 5.0 / 6) * kStep;
    const double whole = std::floor(steps);
    return start + (whole + (steps - whole <= 0.5 ? 1.0 / 6 : 5.0 / 6)) * kStep;
}

std::vector<Source> SourcesOf(const InhalationCase& in, double massGrams, double hours,
                              double weightFraction) {
    const double t0 = SixDigits(in.startHour / 24.0);
    const double d = hours / 24;
    const double mass = massGrams * 1000 * weightFraction;  // mg of the chemical
    const double kPerDay = std::log(10.0) / T90Hours(in) * 24;
    auto applied = [&](double m, double k) {
        return Source{false, t0, t0 + d, m / d, k};
    };
    std::vector<Source> sources;
    if (in.keyword == "appliedsurfacecleaner") {
        sources.push_back(applied(mass, kPerDay));
    } else if (in.keyword == "appliedsurfacepaint") {
        // A quarter of the paint's chemical leaves to the air: a tenth of that fast, from the
        // paint's surface, the rest slowly from the film.
        const double airborne = 0.25 * mass;
        sources.push_back(applied(0.1 * airborne, 233.25 * in.vapourPressure / 24));
        sources.push_back(applied(0.9 * airborne, 5.84e-05 * in.molecularWeight / 24));
    } else if (in.keyword == "sprayedsurface") {
        sources.push_back(Source{true, t0, SteppedEnd(t0, d), mass * in.aerosolFraction / d, 0});
        sources.push_back(applied(mass * (1 - in.aerosolFraction), kPerDay));
    } else if (in.keyword == "addedwater" || in.keyword == "placedenvironment") {
        const double t90Days = T90Hours(in) / 24;
        sources.push_back(
            Source{true, t0, SteppedEnd(t0, std::min(d, t90Days)), mass / t90Days, 0});
    }
    return sources;
}

// The two zones' balance in its eigenvectors: x = P y, each y_j' = lambda_j y_j + g_j E(t).
struct Modes {
    std::array<double, 2> lambda{};
    std::array<double, 2> g{};      // the modes' share of a unit emission into zone 1
    std::array<double, 4> p{}, pInverse{};
};

Modes ModesOf(double v1, double v2, double a, double q) {
    const double m11 = -(a * v1 + q) / v1, m12 = q / v1;
    const double m21 = q / v2, m22 = -(a * v2 + q) / v2;
    const double half = (m11 + m22) / 2;
    const double root = std::sqrt((m11 - m22) * (m11 - m22) / 4 + m12 * m21);
    Modes m;
    m.lambda = {half + root, half - root};
    // Eigenvectors (m12, lambda - m11).
    m.p = {m12, m12, m.lambda[0] - m11, m.lambda[1] - m11};
    const double det = m.p[0] * m.p[3] - m.p[1] * m.p[2];
    m.pInverse = {m.p[3] / det, -m.p[1] / det, -m.p[2] / det, m.p[0] / det};
    m.g = {m.pInverse[0] / v1, m.pInverse[2] / v1};
    return m;
}

// The volume the model gives the outdoors, m3.
constexpr double kOutdoorVolume = 1e60;

// Mass emitted over [0, w] at the rate alpha + phase exp(-k u).
double Emitted(double alpha, double phase, double k, double w) {
    return alpha * w + phase * (k == 0 ? w : -std::expm1(-k * w) / k);
}

// Integral over [0, w] of exp(lambda (w - u)).
double Uptake(double lambda, double w) {
    return lambda == 0 ? w : std::expm1(lambda * w) / lambda;
}

// Integral over [0, w] of exp(lambda (w - u)) exp(-k u).
double DecayingUptake(double lambda, double k, double w) {
    const double z = (lambda + k) * w;
    const double share = z == 0 ? 1 : -std::expm1(-z) / z;
    return std::exp(lambda * w) * w * share;
}

// The concentrations of the two zones, advanced exactly from mark to mark.
class Balance {
  public:
    Balance(const Modes& modes, std::vector<Source> sources, double csat, double v1, double v2)
        : modes_(modes), sources_(std::move(sources)), csat_(csat), volume_{v1, v2} {
        // A whole step without a change of regime inside is the common case: its factors once.
        for (int j = 0; j < 2; ++j)
            stepDecay_[j] = std::exp(modes_.lambda[j] * kStep);
        for (const Source& s : sources_) {
            std::array<double, 4> factors{};
            for (int j = 0; j < 2; ++j) {
                factors[2 * j] = Uptake(modes_.lambda[j], kStep);
                factors[2 * j + 1] = DecayingUptake(modes_.lambda[j], s.k, kStep);
            }
            stepUptake_.push_back(factors);
        }
    }

    // Advances the concentrations from t over tau days.
    void Advance(double t, double tau) {
        // The moments inside the step at which a source starts or stops, between its ends: each
        // stretch between two of them has one regime of every source.
        cuts_.assign({0, tau});
        for (const Source& s : sources_) {
            for (double at : {s.start, s.end}) {
                if (at > t && at < t + tau)
                    cuts_.push_back(at - t);
            }
        }
        if (cuts_.size() == 2 && tau == kStep)
            AdvanceWholeStep(t);
        else
            AdvanceInPieces(t, tau);
        Saturate();
    }
    // Concentration of node 0 (outdoors), 1 or 2. The outdoors is a node of the model with a
    // volume of 1e60 m3: it holds whatever the house let out, the mass emitted less what the air
    // and the condensate of the house hold (what flows back from it is 1e-60 of that). A person
    // outside breathes that, however little.
    double Concentration(int zone) const {
        if (zone == 1)
            return modes_.p[0] * y_[0] + modes_.p[1] * y_[1];
        if (zone == 2)
            return modes_.p[2] * y_[0] + modes_.p[3] * y_[1];
        const double house = volume_[0] * Concentration(1) + volume_[1] * Concentration(2) +
                             condensed_[0] + condensed_[1];
        return std::max(0.0, emitted_ - house) / kOutdoorVolume;
    }

  private:
    void AdvanceWholeStep(double t) {
        for (int j = 0; j < 2; ++j)
            y_[j] *= stepDecay_[j];
        for (size_t i = 0; i < sources_.size(); ++i) {
            const Piece piece = PieceAt(sources_[i], t + kStep / 2);
            if (piece.alpha == 0 && piece.beta == 0)
                continue;
            const double phase = piece.beta * std::exp(-piece.k * (t - piece.ref));
            emitted_ += Emitted(piece.alpha, phase, piece.k, kStep);
            for (int j = 0; j < 2; ++j)
                y_[j] += modes_.g[j] * (piece.alpha * stepUptake_[i][2 * j] +
                                        phase * stepUptake_[i][2 * j + 1]);
        }
    }

    void AdvanceInPieces(double t, double tau) {
        std::sort(cuts_.begin(), cuts_.end());
        for (int j = 0; j < 2; ++j)
            y_[j] *= std::exp(modes_.lambda[j] * tau);
        for (size_t c = 0; c + 1 < cuts_.size(); ++c) {
            const double ua = cuts_[c], ub = cuts_[c + 1], w = ub - ua;
            if (w <= 0)
                continue;
            for (const Source& s : sources_) {
                const Piece piece = PieceAt(s, t + (ua + ub) / 2);
                if (piece.alpha == 0 && piece.beta == 0)
                    continue;
                const double phase = piece.beta * std::exp(-piece.k * (t + ua - piece.ref));
                emitted_ += Emitted(piece.alpha, phase, piece.k, w);
                for (int j = 0; j < 2; ++j) {
                    const double lambda = modes_.lambda[j];
                    const double taken = piece.alpha * Uptake(lambda, w) +
                                         phase * DecayingUptake(lambda, piece.k, w);
                    y_[j] += modes_.g[j] * std::exp(lambda * (tau - ub)) * taken;
                }
            }
        }
    }

    // Air cannot hold more than its saturation concentration: the excess condenses and comes
    // back as the air falls below it.
    void Saturate() {
        std::array<double, 2> c = {Concentration(1), Concentration(2)};
        bool changed = false;
        for (size_t zone = 0; zone < 2; ++zone) {
            const double v = volume_[zone];
            if (c[zone] > csat_) {
                condensed_[zone] += (c[zone] - csat_) * v;
                c[zone] = csat_;
                changed = true;
            } else if (condensed_[zone] > 0) {
                const double room = (csat_ - c[zone]) * v;
                if (room < condensed_[zone]) {
                    condensed_[zone] -= room;
                    c[zone] = csat_;
                } else {
                    c[zone] += condensed_[zone] / v;
                    condensed_[zone] = 0;
                }
                changed = true;
            }
        }
        if (changed) {
            y_[0] = modes_.pInverse[0] * c[0] + modes_.pInverse[1] * c[1];
            y_[1] = modes_.pInverse[2] * c[0] + modes_.pInverse[3] * c[1];
        }
    }

    Modes modes_;
    std::vector<Source> sources_;
    double csat_;
    std::array<double, 2> volume_;
    std::array<double, 2> y_{};
    std::array<double, 2> condensed_{};
    double emitted_ = 0;  // mg released into the house so far
    std::array<double, 2> stepDecay_{};
    std::vector<std::array<double, 4>> stepUptake_;
    // The stretches of the step under way, kept between steps so that a step allocates nothing.
    std::vector<double> cuts_;
};

int LocationOfHour(const std::string& pattern, int hour) {
    const size_t at = hour == 0 ? 24 : static_cast<size_t>(hour);
    return at < pattern.size() ? pattern[at] - '0' : 0;
}

// Where the person is and how fast they breathe (m3/day) in an hour of the day of use or after.
struct Place {
    int zone = 0;
    double rate = 0;
};

Place PlaceOf(const InhalationCase& in, int location, bool useDay, int hour, double hours) {
    const double after = in.rateAfter * 24;
    if (location > 6)
        return {0, after};
    if (location == in.room) {
        const bool using_ = useDay && in.startHour <= hour && hour < in.startHour + hours;
        return {1, using_ ? in.rateDuring * 24 : after};
    }
    return {in.room == 6 || location == 6 ? 0 : 2, after};
}

// The hours of the day as the model input states them.
const std::array<double, 25>& HourStarts() {
    static const std::array<double, 25> starts = [] {
        std::array<double, 25> hours{};
        for (int i = 0; i <= 24; ++i)
            hours[static_cast<size_t>(i)] = SixDigits(i / 24.0);
        return hours;
    }();
    return starts;
}

// The hour whose pattern holds at time t (days): on the day of use the first hour whose stated
// start and end enclose t, later the last hour of the day begun by then.
Place PersonAt(const InhalationCase& in, double t, double hours) {
    const std::array<double, 25>& starts = HourStarts();
    if (t <= starts[24]) {
        for (int i = 0; i < 24; ++i) {
            if (starts[static_cast<size_t>(i)] <= t && t <= starts[static_cast<size_t>(i) + 1])
                return PlaceOf(in, LocationOfHour(in.useDay, i), true, i, hours);
        }
    }
    const double week = std::floor(t / 7);
    const double inWeek = t - 7 * week;
    const double timeOfDay = inWeek - std::floor(inWeek);
    int hour = 0;
    for (int i = 0; i < 24; ++i) {
        if (starts[static_cast<size_t>(i)] <= timeOfDay)
            hour = i;
    }
    return PlaceOf(in, LocationOfHour(in.afterUseDay, hour), false, hour, hours);
}

struct PassTotals {
    double massInhaled = 0, integrated = 0, peak = 0, highest24Hour = 0;
};

PassTotals RunPass(const InhalationCase& in, const Modes& modes, double mass, double hours,
                   double weightFraction) {
    Balance balance(modes, SourcesOf(in, mass, hours, weightFraction),
                    in.vapourPressure * in.molecularWeight * 0.05381 * 1000, in.zone1Volume,
                    in.houseVolume - in.zone1Volume);
    const double t0 = SixDigits(in.startHour / 24.0);
    const double end = SixDigits(t0 + kRunDays);
    PassTotals totals;
    std::array<double, 24> sums{};
    int rolling = 0;
    long mark = 0;
    double hourDose = 0;
    for (long n = 0;; ++n) {
        const double t = t0 + static_cast<double>(n) * kStep;
        if (!(t < end))
            break;
        const double next = t0 + static_cast<double>(n + 1) * kStep;
        const double h = next < end ? kStep : end - t;
        balance.Advance(t, h);
        const Place place = PersonAt(in, t, hours);
        const double c = balance.Concentration(place.zone);
        totals.integrated += h * c;
        totals.massInhaled += place.rate * h * c;
        hourDose += place.rate * h * c / in.bodyWeight;
        totals.peak = std::max(totals.peak, c);
        if (n - mark >= kStepsPerHour) {
            for (double& sum : sums)
                sum += hourDose;
            mark = n;
            totals.highest24Hour = std::max(totals.highest24Hour, sums[rolling]);
            sums[rolling] = 0;
            rolling = (rolling + 1) % 24;
            hourDose = 0;
        }
    }
    return totals;
}

// How far a ten-second fourth-order Runge-Kutta step lets a mode that decays at rate lambda
// (per day) drift from the exact decay: the relative error of the decay rate it follows.
double StepDrift(double lambda) {
    const double z = -std::fabs(lambda) * kStep;
    const double r = 1 + z + z * z / 2 + z * z * z / 6 + z * z * z * z / 24;
    if (r <= 0 || z == 0)
        return z == 0 ? 0 : 1;
    return std::fabs(std::log(r) / z - 1);
}

// How far the step in which a constant emission ends takes up that emission, against the on-time
// SteppedEnd grants it, for a mode that decays at rate lambda (per day), relative to what an
// emission of that length puts into the mode. With z = lambda h, the step takes up h/6 (1 + z +
// z^2/2 + z^3/4) of a unit emission seen on at its start only, and h/6 (5 + 3z + z^2 + z^3/4) seen
// on at its start and middle; the on-time of h/6 and 5h/6 from the step's start gives
// h e^z (1 - e^(-z/6)) / z and h e^z (1 - e^(-5z/6)) / z.
double SwitchError(double lambda, double length) {
    const double z = -std::fabs(lambda) * kStep;
    if (z == 0)
        return 0;
    const double first =
        (1 + z + z * z / 2 + z * z * z / 4) / 6 - std::exp(z) * -std::expm1(-z / 6) / z;
    const double middle =
        (5 + 3 * z + z * z + z * z * z / 4) / 6 - std::exp(z) * -std::expm1(-5 * z / 6) / z;
    // An emission of the length puts h (1 - e^(z n)) / |z| into the mode, n its steps.
    const double taken = -std::expm1(z * length / kStep) / -z;
    return std::max(std::fabs(first), std::fabs(middle)) / taken;
}

// How far a correct run may lie from the exact solution, relative:
// - the run works from a model input that states every number to six significant digits, and a
//   result is a product or quotient of at most eight of them: 8 x 5e-6;
// - its steps follow each decay (air exchange, interzone flow, release of the product) with the
//   relative drift of StepDrift, twice over for the concentration and its integral;
// - a step evaluates the emission at its start, middle and end only: where a constant emission
//   stops inside a step, SteppedEnd places its end as the step sees it, and the step takes it up
//   within SwitchError of that; where an applied product's emission bends, the error is of the
//   order (h / duration)^2.
double ToleranceOf(const InhalationCase& in, const Modes& modes, double hours) {
    double tolerance = 8 * 5e-6;
    double drift = std::max(StepDrift(modes.lambda[0]), StepDrift(modes.lambda[1]));
    for (const Source& s : SourcesOf(in, 1, hours, 1)) {
        drift = std::max(drift, StepDrift(s.k));
        const double share = kStep / (s.end - s.start);
        tolerance += s.constant ? std::max(SwitchError(modes.lambda[0], s.end - s.start),
                                           SwitchError(modes.lambda[1], s.end - s.start))
                                : share * share;
    }
    return tolerance + 2 * drift;
}

bool Defined(const InhalationCase& in) {
    const double positives[] = {in.zone1Volume, in.houseVolume - in.zone1Volume, in.bodyWeight,
                                in.durationHighEnd, in.molecularWeight, in.vapourPressure,
                                in.lifetime};
    for (double value : positives) {
        if (!(value > 0) || !std::isfinite(value))
            return false;
    }
    return !in.chronic || in.durationCentral > 0;
}

std::string Differs(const char* what, double run, double worked, double tolerance) {
    const double gap = std::fabs(run - worked);
    if (gap <= tolerance * std::fabs(worked) + 1e-300 || (run == worked))
        return "";
    char text[240];
    std::snprintf(text, sizeof text,
                  "inhalation %s %.9g where the worked value is %.9g (%.2g apart, %.2g allowed)",
                  what, run, worked, gap / std::max(std::fabs(worked), 1e-300), tolerance);
    return text;
}

WorkedInhalation WorkOut(const InhalationCase& in);

}  // namespace

std::string InhalationCaseText(const InhalationCase& in) {
    std::string text =
        "keyword=" + in.keyword + " useDay=" + in.useDay + " afterUseDay=" + in.afterUseDay;
    const std::pair<const char*, double> numbers[] = {
        {"chronic", in.chronic},
        {"years", in.years},
        {"lifetime", in.lifetime},
        {"bodyWeight", in.bodyWeight},
        {"eventsPerYear", in.eventsPerYear},
        {"massCentral", in.massCentral},
        {"massHighEnd", in.massHighEnd},
        {"durationCentral", in.durationCentral},
        {"durationHighEnd", in.durationHighEnd},
        {"airExchange", in.airExchange},
        {"rateDuring", in.rateDuring},
        {"rateAfter", in.rateAfter},
        {"zone1Volume", in.zone1Volume},
        {"houseVolume", in.houseVolume},
        {"aerosolFraction", in.aerosolFraction},
        {"room", in.room},
        {"startHour", in.startHour},
        {"molecularWeight", in.molecularWeight},
        {"vapourPressure", in.vapourPressure},
        {"weightFractionMedian", in.weightFractionMedian},
        {"weightFraction90", in.weightFraction90},
        {"averagingYears", in.averagingYears}};
    for (const auto& [name, value] : numbers) {
        char cell[64];
        std::snprintf(cell, sizeof cell, " %s=%.17g", name, value);
        text += cell;
    }
    return text;
}

// A sequence runs the same case many times: each is worked once, known by its inputs' text.
WorkedInhalation WorkInhalation(const InhalationCase& in) {
    static std::map<std::string, WorkedInhalation> worked;
    const std::string key = InhalationCaseText(in);
    auto it = worked.find(key);
    if (it == worked.end())
        it = worked.emplace(key, WorkOut(in)).first;
    return it->second;
}

namespace {

WorkedInhalation WorkOut(const InhalationCase& in) {
    WorkedInhalation worked;
    InhalationResults& r = worked.results;
    if (!Defined(in)) {
        worked.checkable = false;
        return worked;
    }
    const double a = in.airExchange * 24;  // per day
    const double interzone = (in.room == 1 || in.room == 3 ? 0.31 * in.airExchange + 0.078
                                                           : 0.39 * in.airExchange + 0.046) *
                             in.houseVolume * 24;
    const Modes modes = ModesOf(in.zone1Volume, in.houseVolume - in.zone1Volume, a, interzone);
    worked.tolerance = ToleranceOf(in, modes, in.durationHighEnd);
    if (in.chronic) {
        worked.tolerance = std::max(worked.tolerance, ToleranceOf(in, modes, in.durationCentral));
        const PassTotals central = RunPass(in, modes, in.massCentral, in.durationCentral,
                                           in.weightFractionMedian);
        const double lifetimeDays = in.lifetime * kDaysPerYear;
        r.massInhaled = central.massInhaled;
        r.ladd = central.massInhaled * in.eventsPerYear / in.bodyWeight * in.years / lifetimeDays;
        r.ladc = central.integrated * in.eventsPerYear * in.years / lifetimeDays;
        r.add = central.massInhaled * in.eventsPerYear / (kDaysPerYear * in.bodyWeight);
        r.adc = central.integrated * in.eventsPerYear / kDaysPerYear;
        r.laddAt = r.ladcAt = in.lifetime * 365;
        r.addAt = r.adcAt = in.averagingYears * 365;
    } else {
        r.ladd = r.ladc = r.add = r.adc = kNotApplicable;
        r.laddAt = r.ladcAt = r.addAt = r.adcAt = kNotApplicable;
    }
    const PassTotals high =
        RunPass(in, modes, in.massHighEnd, in.durationHighEnd, in.weightFraction90);
    r.peak = high.peak;
    r.highest24Hour = high.highest24Hour;
    // Past a few per cent the run's steps no longer follow the balance: nothing to hold it to.
    worked.checkable = worked.tolerance < 0.02;
    return worked;
}

}  // namespace

std::string InhalationReferenceFault(const InhalationCase& in, const InhalationResults& run) {
    const WorkedInhalation worked = WorkInhalation(in);
    const InhalationResults& w = worked.results;
    // The averaging times are plain products: they hold to the last digit whatever the balance.
    const double exact = 1e-12;
    const std::pair<const char*, std::array<double, 2>> times[] = {
        {"LADD averaging time", {run.laddAt, in.chronic ? in.lifetime * 365 : kNotApplicable}},
        {"LADC averaging time", {run.ladcAt, in.chronic ? in.lifetime * 365 : kNotApplicable}},
        {"ADD averaging time", {run.addAt, in.chronic ? in.averagingYears * 365 : kNotApplicable}},
        {"ADC averaging time", {run.adcAt, in.chronic ? in.averagingYears * 365 : kNotApplicable}},
    };
    for (const auto& [what, pair] : times) {
        std::string fault = Differs(what, pair[0], pair[1], exact);
        if (!fault.empty())
            return fault;
    }
    // A dose that is no number is never a result, whatever the inputs.
    for (double value : {run.ladd, run.ladc, run.add, run.adc, run.highest24Hour, run.peak}) {
        if (!std::isfinite(value))
            return "inhalation results that are no number (" + std::to_string(value) + ")";
    }
    if (!worked.checkable)
        return "";
    const double tol = worked.tolerance;
    const std::pair<const char*, std::array<double, 2>> doses[] = {
        {"LADD", {run.ladd, w.ladd}},
        {"LADC", {run.ladc, w.ladc}},
        {"ADD", {run.add, w.add}},
        {"ADC", {run.adc, w.adc}},
        {"highest 24-hour dose", {run.highest24Hour, w.highest24Hour}},
        {"peak concentration", {run.peak, w.peak}},
    };
    for (const auto& [what, pair] : doses) {
        std::string fault = Differs(what, pair[0], pair[1], tol);
        if (!fault.empty())
            return fault;
    }
    if (in.chronic)
        return Differs("mass inhaled per event", run.massInhaled, w.massInhaled, tol);
    return "";
}

}  // namespace consumer_stateful
