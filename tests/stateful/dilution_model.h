// The test's own working of the probabilistic dilution model: the share of the release days on
// which the stream below a discharge holds more than a concentration of concern, at one facility
// (from the percentile flows of its reach's gaging station, or from its reach's mean and low
// flows) or over the facilities of an industry category, worked from the shipped facility, reach
// and station tables read with the test's own reader.
#pragma once

#include <string>
#include <vector>

namespace stateful {

// The fraction of time (0..1) a load (kg/day) in a stream of lognormally varying flow exceeds the
// concentration of concern (ug/L): the hydrologic region and subregion give the stream flow's
// variability, mean and low (7Q10) flows and the plant's effluent flow are in MLD.
double AnalyticExceedance(int region, int subregion, double meanFlow, double lowFlow,
                          double plantFlow, double load, double coc);
// The fraction of a station's 100 percentile flows (MLD) at which the load exceeds the
// concentration of concern.
double GageExceedance(double load, double coc, const std::vector<double>& flows);

// A gaging station of a reach: its id, period and number of observations, and its 100
// percentile flows (F1..F100).
struct GageStation {
    std::string id, firstDay, lastDay;
    double observations = 0;
    std::vector<double> flows;
};
// The stations of a reach in the station table's order; a station without a full set of flows
// ends the list.
std::vector<GageStation> StationsOfReach(const std::string& reach);
// The demonstration facility's reach.
const std::string& DemonstrationReach();

// What a dilution page shows for one concentration of concern: the percent of the year and the
// days per year exceeded.
struct DaysExceeded {
    double percent = 0, days = 0;
};
// At the demonstration facility, with the station of that position on its reach (its flows when
// the station has them, else the reach's mean and low flows), for the release after treatment
// (kg/day) on its days per year.
DaysExceeded SiteDaysExceeded(int station, double postTreat, double coc, double releaseDays);
// Over the facilities of an industry category (1..36): the mean fraction, or the mean of the top
// tenth (at least the largest) for the high-end analysis.
DaysExceeded CategoryDaysExceeded(int category, bool highEnd, double postTreat, double coc,
                                  double releaseDays);

}  // namespace stateful
