// The inhalation results of a consumer case worked by the test alone, as an assessor's hand check
// would: the two-zone mass balance of the product's emission solved exactly between the ten-second
// marks at which the person's exposure is counted, and the doses from their own formulas. Nothing
// of the program's model, keyword file or model input is used.
#pragma once

#include <string>

namespace consumer_stateful {

// The inputs of one case, in the units a person types them.
struct InhalationCase {
    std::string keyword;   // the product's emission kind, e.g. "appliedsurfacecleaner"
    bool chronic = false;  // the lifetime and daily averages apply (adult or User Defined)
    double years = 0, lifetime = 0, bodyWeight = 0, eventsPerYear = 0;
    double massCentral = 0, massHighEnd = 0;          // g
    double durationCentral = 0, durationHighEnd = 0;  // hours
    double airExchange = 0;                           // per hour
    double rateDuring = 0, rateAfter = 0;             // m3/hour
    double zone1Volume = 0, houseVolume = 0;          // m3
    double aerosolFraction = 0;
    int room = 0;
    int startHour = 0;
    std::string useDay, afterUseDay;  // 25 characters: hour 0 is character 24, hour i character i
    double molecularWeight = 0, vapourPressure = 0;
    double weightFractionMedian = 0, weightFraction90 = 0;
    double averagingYears = 0;  // the daily averages' averaging time
};

// The inhalation results of a run, in the order the program keeps them.
struct InhalationResults {
    double ladd = 0, ladc = 0, add = 0, adc = 0, highest24Hour = 0, peak = 0;
    double laddAt = 0, ladcAt = 0, addAt = 0, adcAt = 0, massInhaled = 0;
};

// The worked results, and how far a correct run may lie from each (relative) for the reasons
// given where it is worked out.
struct WorkedInhalation {
    InhalationResults results;
    double tolerance = 0;
    bool checkable = true;  // false when the inputs leave the mass balance undefined
};
WorkedInhalation WorkInhalation(const InhalationCase& in);

// The inputs as one line of name=value pairs, every number to its last digit.
std::string InhalationCaseText(const InhalationCase& in);

// Empty when the run's results are the worked ones within the tolerance; otherwise what differs.
std::string InhalationReferenceFault(const InhalationCase& in, const InhalationResults& run);

}  // namespace consumer_stateful
