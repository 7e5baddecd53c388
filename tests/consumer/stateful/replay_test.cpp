// Short sequences of a person's actions replayed as they stand: the faults the random test once
// shrank to, and the paths that reach every output.
#include <gtest/gtest.h>

#include "tests/consumer/stateful/actions.h"
#include "tests/consumer/stateful/person.h"

namespace consumer_stateful {
namespace {

struct Replay {
    const char* name;
    std::vector<Action> actions;
};

void PrintTo(const Replay& replay, std::ostream* out) {
    *out << replay.name;
}

// clang-format off
const Replay kReplays[] = {
    // A chemical-id case run, then given the id of a case stored earlier and run again: that
    // row takes the case, wherever the table writes its new copy, and no other row changes.
    {"ACaseRunUnderAnotherStoredId", {
        {Kind::StartPirat, 0, 0, ""},
        {Kind::CloseBox, 0, 0, ""},
        {Kind::StartChemical, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::TypeId, 0, 0, "DEMO-0001,1"},
        {Kind::Submit, 0, 0, ""},
    }},
    // A run case given another product and its own back: no change to ask about at the exit.
    {"ProductChosenAwayAndBack", {
        {Kind::StartLinked, 19, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::ChooseProduct, 0, 0, ""},
        {Kind::ChooseProduct, 6, 0, ""},
    }},
    // A linked case run, then given another product whose defaults are taken: the printout and
    // the document are refused until the new product is run, never showing cleared doses.
    {"NoOutputOfClearedResultsAfterAProductChange", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::ChooseProduct, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::ChooseProduct, 1, 0, ""},
        {Kind::Print, 0, 0, ""},
        {Kind::Document, 1, 0, ""},
    }},
    // A linked case given another product before its first defaults, a frequency typed, the
    // Scenario page visited again: no question of a changed scenario brings the defaults back
    // over the value typed.
    {"TypedValueKeptAfterTheFirstDefaults", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::ChooseProduct, 2, 0, ""},
        {Kind::TypeNumber, 0, 0, "2.5"},
        {Kind::ChooseProduct, 2, 0, ""},
    }},
    // An id the table cannot hold, typed in a linked start: the exit refuses it until corrected.
    {"LinkedIdTheTableCannotHold", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::TypeId, 0, 0, "\316\251mega-\342\202\254"},
    }},
    // A new case given an id the table cannot hold, refused at Submit, then closed with a save:
    // the Introduction page shown again keeps the id typed, which the exit refuses in turn until
    // it is corrected; the case is never stored as "Unknown".
    {"ANewCaseIdRefusedAtSubmitIsKeptForTheExit", {
        {Kind::StartNew, 0, 0, ""},
        {Kind::TypeId, 0, 0, "\316\251mega-\342\202\254"},
        {Kind::Submit, 0, 0, ""},
        {Kind::CloseBox, 1, 0, ""},
    }},
    // A chemical-id case run, then changed: the exit keeps the stored run and says the change
    // was not saved.
    {"ChemicalIdChangeAfterTheRun", {
        {Kind::StartChemical, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::TypeNumber, 0, 0, "0"},
    }},
    // Open Existing cancelled, then Submit from the menu: the person works on the case the start
    // screen left; the change typed is saved or asked for at the exit.
    {"ChangeAfterACancelledOpen", {
        {Kind::StartOpen, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::TypeNumber, 11, 0, "2.5"},
    }},
    // A frequency typed, then a text that is no number over it, then the close box: the person
    // corrects the refused text to 1, which the dermal frequency takes too (the model once kept
    // the earlier value there).
    {"ARefusedFrequencyCorrectedAtTheCloseBox", {
        {Kind::StartChemical, 0, 0, ""},
        {Kind::TypeNumber, 0, 0, "12.26"},
        {Kind::TypeNumber, 0, 0, "2,5"},
    }},
    // A linked case run, its id typed away and back, then closed: the case is the one stored, so
    // no question is owed at the exit (the model once counted the typing as a change).
    {"AnIdTypedAwayAndBackIsNoChange", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::ChooseProduct, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::TypeId, 0, 0, "A123456789B123456789C123456789"},
        {Kind::TypeId, 0, 0, "DEMO-0001,1"},
        {Kind::CloseBox, 0, 0, ""},
    }},
    // A "pirat" case run, a text that is no number typed into one of its numbers and refused,
    // then corrected to the value the case held all along: the case is the one run, so the exit
    // owes no question (the model once took the refused text's 0 for the value before).
    {"ARefusedNumberCorrectedToTheHeldValueIsNoChange", {
        {Kind::StartPirat, 0, 0, ""},
        {Kind::ChooseProduct, 4, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::TypeNumber, 4, 0, "1e"},
        {Kind::TypeNumber, 0, 0, "1"},
        {Kind::CloseBox, 0, 0, ""},
    }},
    // The same, corrected to another value: a change the exit saves or asks about, by the close
    // box and by the menu.
    {"ARefusedNumberCorrectedToAnotherValueAtTheCloseBox", {
        {Kind::StartPirat, 0, 0, ""},
        {Kind::ChooseProduct, 4, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::TypeNumber, 4, 0, "1e"},
        {Kind::TypeNumber, 0, 0, "3"},
        {Kind::CloseBox, 0, 0, ""},
    }},
    {"ARefusedNumberCorrectedToAnotherValueAtTheExitMenu", {
        {Kind::StartPirat, 0, 0, ""},
        {Kind::ChooseProduct, 4, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::TypeNumber, 4, 0, "1e"},
        {Kind::TypeNumber, 0, 0, "3"},
        {Kind::ExitMenu, 0, 0, ""},
    }},
    // A linked case run, printed and documented; the collecting table opened stand-alone, a
    // frequency typed, run, saved into a table of the person's, printed and documented.
    {"LinkedRunPrintedAndDocumented", {
        {Kind::StartLinked, 2, 0, ""},
        {Kind::GoToPage, 102, 0, ""},
        {Kind::GoToPage, 101, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::Print, 0, 0, ""},
        {Kind::Document, 1, 0, ""},
        {Kind::ExitMenu, 0, 0, ""},
        {Kind::StartOpen, 2, 0, ""},
        {Kind::TypeNumber, 12, 0, "104"},
        {Kind::Submit, 1, 0, ""},
        {Kind::Print, 0, 0, ""},
        {Kind::Document, 1, 0, ""},
    }},
    // A new case saved and opened again, its product name typed and then emptied, which stores
    // "Unknown" as it held: no change to ask about at the exit.
    {"ProductNameTypedAwayAndBack", {
        {Kind::StartNew, 0, 0, ""},
        {Kind::ExitMenu, 1, 0, ""},
        {Kind::StartOpen, 0, 0, ""},
        {Kind::TypeProduct, 0, 0, "Kitchen cleaner"},
        {Kind::TypeProduct, 0, 0, ""},
    }},
    // A new case run and saved, then a product name typed and emptied again: the saved row holds
    // "Unknown" as the emptied edit does, so the exit owes no question (the model once counted
    // the name as changed because none was typed when the row was saved).
    {"AnUntypedProductNameTypedAwayAndBackAfterTheRunsSave", {
        {Kind::StartNew, 0, 0, ""},
        {Kind::ChooseProduct, 15, 0, ""},
        {Kind::WeightFractions, 1, 0, ""},
        {Kind::Submit, 1, 0, ""},
        {Kind::TypeProduct, 0, 0, "Wall paint"},
        {Kind::TypeProduct, 0, 0, ""},
    }},
    // A linked case run and saved, another product chosen and a number typed for it, then the
    // stored product chosen again with its defaults, and run: the case is again the stored one,
    // so the exit owes no question (the model once held the other product's number as a change
    // that stayed after the defaults undid it).
    {"AnotherProductsNumberUndoneByTheStoredProductsDefaults", {
        {Kind::StartLinked, 27, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::ChooseProduct, 0, 0, ""},
        {Kind::TypeNumber, 0, 0, "25"},
        {Kind::ChooseProduct, 24, 0, ""},
        {Kind::Submit, 0, 0, ""},
    }},
    // A linked run, another product chosen after it: the document, like the printout, is
    // refused until the new product is run.
    {"NoDocumentOfAnotherProductsDoses", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::GoToPage, 102, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::ChooseProduct, 2, 0, ""},
        {Kind::Document, 1, 3, ""},
    }},
    // A linked adult run whose request asks for Word-format documents, a weight-fraction line
    // chosen and an hour of each day's activity pattern moved: the inhalation results on the
    // page, the printout and the document.
    {"LinkedWordDocumentWithInhalationResults", {
        {Kind::StartLinked, 8, 0, ""},
        {Kind::GoToPage, 102, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::WeightFractions, 2, 0, ""},
        {Kind::ChooseLocation, 20, 0, "Down"},
        {Kind::ChooseLocation, 31, 0, "Up"},
        {Kind::Submit, 0, 0, ""},
        {Kind::Print, 0, 0, ""},
        {Kind::Document, 1, 0, ""},
    }},
    // A linked Bar Soap case run with the product's hands ratio over the one sent: the ratio
    // the case was run with goes back to the main program.
    {"LinkedBarSoapSendsItsHandsRatioBack", {
        {Kind::StartLinked, 3, 0, ""},
        {Kind::GoToPage, 102, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::ExitMenu, 0, 0, ""},
    }},
    // A linked case run, then turned User Defined (a sprayed product) keeping its values:
    // chronic results for the inhalation route, checked against the test's own balance.
    {"UserDefinedSprayedProduct", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::GoToPage, 102, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::ChooseProduct, 26, 0, ""},
        {Kind::Submit, 0, 1, ""},
        {Kind::Print, 0, 0, ""},
    }},
    // A linked start left by the menu (its case stored without a product's defaults), a second
    // linked start whose request names another product, Submit twice: the question about the
    // changed product, answered Yes, once put the product's 57 years over the 15 the request
    // sent, without the question that names the values sent.
    {"ASecondSubmitKeepsTheRequestsValue", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::ExitMenu, 0, 0, ""},
        {Kind::StartLinked, 27, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
    }},
    // The test's fault, not the program's: a child's linked latex case given a weight-fraction
    // line and an air exchange rate of 12.26, run: the box below the table shows the peak
    // concentration 0.0563 mg/m3 with three decimals, 0.056, which the test held to three
    // significant digits.
    {"ThePeakBoxShowsThreeDecimals", {
        {Kind::StartLinked, 21, 0, ""},
        {Kind::WeightFractions, 15, 0, ""},
        {Kind::TypeNumber, 6, 0, "12.26"},
        {Kind::Submit, 0, 0, ""},
    }},
    // Found by a long run; the model's fault, not the program's: the run's 1 h typed over with 25,
    // then "2,5" refused and corrected to 1 at the close box. The case is again the one run and
    // saved, so the exit rightly asks nothing; the model kept the 25 as a change (a flag set once)
    // and now judges a typed number against the value stored.
    {"AValueTypedBackToTheStoredOneIsNoChange", {
        {Kind::StartChemical, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::TypeNumber, 5, 0, "25"},
        {Kind::TypeNumber, 5, 0, "2,5"},
    }},
    // Found by a long run; the program's fault: after a linked run, another product chosen and its
    // defaults declined at Print's question, the printout showed the new product's inputs beside
    // the old product's inhalation doses, without a dermal page. Output of doses that the case's
    // present inputs did not give is now refused until the case is run again.
    {"NoPrintoutOfAnotherProductsDoses", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::ChooseProduct, 2, 0, ""},
        {Kind::Print, 0, 127, ""},
    }},
    // Found by a long run; the program's fault: a stored case saved before it had its defaults
    // opened, 25 typed into its first number, the Scenario page visited, Exit saving: the visit
    // loaded the first defaults over the typed 25 (the row held 104). A case gets its first
    // defaults only before a scenario was chosen, when no number page could be reached yet.
    {"ANumberTypedBeforeAScenarioVisitIsSaved", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::CloseBox, 0, 0, ""},
        {Kind::StartOpen, 20, 0, ""},
        {Kind::TypeNumber, 0, 0, "25"},
        {Kind::GoToPage, 102, 0, ""},
        {Kind::ExitMenu, 1, 0, ""},
    }},
    // Found by a long run; the model's fault, not the program's: Latex Paint chosen, then a room
    // chosen on the Day of Use page, and the product's defaults taken at Submit's question. The
    // program rightly keeps the room the person chose after the product; the model took the
    // defaults' room.
    {"ARoomChosenAfterTheProductStandsOverItsDefaults", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::ChooseProduct, 0, 0, ""},
        {Kind::TypeProduct, 0, 0, "Kitchen cleaner"},
        {Kind::ChooseProduct, 1, 0, ""},
        {Kind::ChooseLocation, 0, 0, "room"},
        {Kind::Submit, 0, 0, ""},
    }},
    // Found by a long run; the model's fault, not the program's: a linked laundry case run with its
    // defaults, then the car chosen as the room of use: the car's air exchange rate (12.5 per hour)
    // rightly replaces the product's 0.45; the model held the run to the product's.
    //
    // Replayed alone it showed the program's fault: with the car (2.4 m3, 12.5 air changes per
    // hour) the interzone flow of a 492 m3 house takes the car's air about 2.85 times per
    // ten-second step, past what one Runge-Kutta step can follow; the run ended in doses that were
    // no number. Such a step is now taken in sub-steps.
    {"TheCarAsRoomOfUseBringsItsAirExchange", {
        {Kind::StartPirat, 36, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::ChooseLocation, 0, 0, "room"},
        {Kind::Submit, 0, 0, ""},
    }},
    // Found by a long run: a linked case run, 104 typed as its air exchange rate, then another room
    // of use chosen: the room's change set the rate back to 0.45 over the value the person typed,
    // and the exit saved 0.45.
    {"ATypedAirExchangeRateOutlivesARoomChosen", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::TypeNumber, 6, 0, "104"},
        {Kind::ChooseLocation, 0, 0, "room"},
    }},
    // Found by a long run; the test's fault, not the program's: Aerosol Paint's defaults taken, 12
    // typed as its events per year, Solid Air Freshener chosen with its defaults declined, the car
    // chosen as the room of use (its 12.5 air changes per hour), Submit. The central emission is
    // stated to last 0.0104167 days, 0.003 s past its 90th ten-second step, which the fixed step
    // counts on for a sixth of the step, at the time that weighs most in the car's air an hour
    // later: the run's LADD, 3.95665e-10, lies 0.6 % above the emission ending where stated
    // (3.93284e-10), within what the worked check allowed then, but the pages were held to the
    // worked value without that allowance. The worked check now ends a constant emission where the
    // steps see it end (3.95672e-10), and the pages are held to it within its tolerance.
    {"ATypedNumberAndAnotherProductBeforeARoomChosen", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::ChooseProduct, 21, 0, ""},
        {Kind::TypeNumber, 0, 0, "12"},
        {Kind::ChooseProduct, 23, 0, ""},
        {Kind::ChooseLocation, 0, 91, "room"},
        {Kind::Submit, 0, 0, ""},
    }},
    // Found by a long run; the test's fault, not the program's: the car chosen for a product
    // added to water, 75 m3 an hour typed as the rate after use, Submit. The central emission is
    // stated to last 0.0416667 days, 0.003 s past its 360th ten-second step, which the fixed step
    // counts on for a sixth of the step; the person breathes hard in the car right after it, where
    // that sixth weighs most: the run's LADD 0.0231054 lies 0.9 % above the emission ending where
    // stated (0.0228920). The worked check now ends a constant emission where the steps see it end
    // (0.0231083).
    {"ABreathHeavyHourInTheCarRightAfterTheEmission", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::ChooseProduct, 4, 0, ""},
        {Kind::ChooseLocation, 0, 42, "room"},
        {Kind::TypeNumber, 7, 0, "75"},
        {Kind::Submit, 0, 0, ""},
    }},
    // Found by the final long run; the test's fault, not the program's: a spray used in the car,
    // the person never in it, so outside all day. The model's outdoors is a node of 1e60 m3 that
    // takes what leaves the house: the person breathes 6e-56 mg/m3 there, and the run's highest
    // 24-hour dose is 1.00278e-56 mg/kg where the worked check, taking the outdoors as clean air,
    // had 0.
    {"APersonOutsideWhileTheProductIsUsedInTheCar", {
        {Kind::StartLinked, 21, 0, ""},
        {Kind::ChooseProduct, 3, 0, ""},
        {Kind::ChooseLocation, 0, 186, "room"},
        {Kind::Submit, 0, 0, ""},
    }},
    // Found by a long run; the model's fault, not the program's: a chemical-id case run, then a
    // weight-fraction line of other fractions chosen and the stored case's own line chosen again.
    // The case is the one stored, so the exit rightly asks nothing; the model judged each line
    // against the fractions held before it and kept the first as a change.
    {"WeightFractionsChosenAwayAndBackAreNoChange", {
        {Kind::StartChemical, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::WeightFractions, 2, 0, ""},
        {Kind::WeightFractions, 3, 0, ""},
        {Kind::CloseBox, 0, 0, ""},
    }},
    // Found by a long run; the model's fault, not the program's: a "pirat" start after one left by
    // the menu, for a child's request, User Defined chosen and then General Purpose Cleaner, 3 typed
    // as the years of use, the Scenario page visited again, the window closed. The question about
    // the changed scenario counts the page's stores and comes only at the close box; Yes rightly
    // sets the product's defaults, its 5 years among them, over the years typed, and the case goes
    // back to the main program so. The model held the answer file to the typed years.
    {"TheScenarioQuestionAtTheCloseBoxTakesTheDefaults", {
        {Kind::StartPirat, 0, 0, ""},
        {Kind::ExitMenu, 0, 0, ""},
        {Kind::StartPirat, 7, 0, ""},
        {Kind::ChooseProduct, 26, 0, ""},
        {Kind::ChooseProduct, 0, 0, ""},
        {Kind::TypeNumber, 1, 0, "3"},
        {Kind::ChooseProduct, 0, 0, ""},
    }},
    // Found by a long run; the model's fault, not the program's: a linked case run, 0 typed as its
    // air exchange rate, another room of use chosen. A rate of 0 reads as none chosen, so the
    // room's own 0.45 rightly replaces it; the model held the save to the 0.
    {"ATypedAirExchangeRateOf0TakesTheRoomsRate", {
        {Kind::StartLinked, 0, 0, ""},
        {Kind::Submit, 0, 0, ""},
        {Kind::TypeNumber, 6, 0, "0"},
        {Kind::ChooseLocation, 0, 0, "room"},
    }},
    // Found by a long run; the test's fault, not the program's: a chemical-id case of Solid Air
    // Freshener with an air exchange rate of 0.0007, run. Its emission ends on a ten-second mark,
    // where the step that ends it counts it on for five sixths of the step (off at the step's
    // end); the worked check counted the whole step, and its peak concentration, 1.01162555, lay
    // 6.8e-5 from the run's 1.01155682 where 4e-5 is allowed.
    {"AnEmissionEndingOnATenSecondMark", {
        {Kind::StartChemical, 1, 0, ""},
        {Kind::ChooseProduct, 5, 0, ""},
        {Kind::TypeNumber, 6, 0, "0.0007"},
        {Kind::Submit, 0, 0, ""},
    }},
};
// clang-format on

class ConsumerReplay : public ::testing::TestWithParam<Replay> {};

TEST_P(ConsumerReplay, HoldsEveryCheck) {
    const Outcome outcome = RunActions(GetParam().actions);
    EXPECT_EQ(outcome.fault, "") << ReplayText(GetParam().actions);
}

INSTANTIATE_TEST_SUITE_P(Found, ConsumerReplay, ::testing::ValuesIn(kReplays),
                         [](const ::testing::TestParamInfo<Replay>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace consumer_stateful
