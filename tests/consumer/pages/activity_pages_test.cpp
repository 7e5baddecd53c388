// The activity-pattern pages: the use period, the room of use and the volumes.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include "consumer/model/case_state.h"
#include "consumer/pages/activity_pages.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/consumer/pages/stored_rows.h"

namespace {

using namespace consumer;
using namespace consumer_test;

// Adult latex paint in the kitchen from noon, 1.5 hours of high-end use: hours 12 and 13.
void KitchenCase() {
    MakeLatexPaintCase(*CaseInputs);
    CaseInputs->ROOMOFUSE = 2;
    CaseInputs->STARTTIME = 12;
    CaseInputs->DurationHighEnd = 1.5;
    CaseInputs->ZONE1VOL = 36;
    CaseInputs->AIREXRATE = 0.45;
    std::string pattern = "1111111231542467422744411";
    pattern[12] = '2';
    pattern[13] = '2';
    CaseInputs->ActivityPattern = pattern;
}

TEST(DayOfUsePage, OutDuringUseIsRefusedAndAnotherRoomMovesTheUse) {
    KivFolder folder;
    KitchenCase();
    forms::ScriptedUi ui;
    TUserAct page;
    page.show();
    page.SetupWindow();
    EXPECT_EQ(page.UseHours(), 2);
    page.Hours().Hour(13)->setCurrentIndex(6);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "You can not be out of the Room of Use at this time.");
    EXPECT_EQ(page.Hours().Location(13), 2);

    ui.ClearShown();
    ui.AnswerNextBox(forms::mrYes);  // move the use to the living room
    ui.AnswerNextBox(forms::mrYes);  // take its default volume
    page.Hours().Hour(12)->setCurrentIndex(3);
    EXPECT_EQ(page.Hours().Location(12), 4);
    EXPECT_EQ(page.Hours().Location(13), 4);
    EXPECT_EQ(page.RoomList()->currentIndex(), 3);
    ASSERT_EQ(ui.Boxes().size(), 2u);
    page.StoreStep();
    EXPECT_EQ(CaseInputs->ROOMOFUSE, 4);
    EXPECT_EQ(CaseInputs->ZONE1VOL, 48);
    EXPECT_EQ(CaseInputs->AIREXRATE, 0.45);
    EXPECT_EQ(CaseInputs->ActivityPattern.substr(12, 2), "44");
    EXPECT_EQ(CaseInputs->ActivityPattern[0], '1');
}

TEST(DayOfUsePage, StartChangeMovesThePeriodAndKeepsTheAirExchangeRate) {
    KivFolder folder;
    KitchenCase();
    CaseInputs->ROOMOFUSE = 0;  // never set: the car
    forms::ScriptedUi ui;
    TUserAct page;
    page.show();
    page.SetupWindow();
    EXPECT_EQ(CaseInputs->AIREXRATE, 12.5);
    page.StartList()->setCurrentIndex(14);  // 3:00 pm
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(CaseInputs->AIREXRATE, 12.5);
    page.StoreStep();
    // Hours 12 and 13 back to the default day (kitchen, living room), 15 and 16 in the car.
    EXPECT_EQ(CaseInputs->ActivityPattern.substr(12, 5), "24666");
    EXPECT_EQ(CaseInputs->STARTTIME, 15);
}

TEST(DayOfUsePage, AUsePeriodPastMidnightStopsAtHour24) {
    KivFolder folder;
    KitchenCase();
    CaseInputs->DurationHighEnd = 5;
    forms::ScriptedUi ui;
    TUserAct page;
    page.show();
    page.SetupWindow();
    page.StartList()->setCurrentIndex(22);  // 11:00 pm
    page.Hours().Hour(24)->setCurrentIndex(6);
    page.StoreStep();
    EXPECT_EQ(CaseInputs->ActivityPattern.size(), 25u);
    EXPECT_EQ(CaseInputs->ActivityPattern.substr(23, 2), "22");
    EXPECT_EQ(CaseInputs->ActivityPattern.substr(1, 4), "1111");
}

TEST(DayOfUsePage, ChildAndAirFreshenerHoursAreNotChecked) {
    KivFolder folder;
    KitchenCase();
    CaseInputs->AgeGroup = 3;
    forms::ScriptedUi ui;
    TUserAct page;
    page.show();
    page.SetupWindow();
    page.Hours().Hour(13)->setCurrentIndex(6);
    EXPECT_TRUE(ui.Boxes().empty());
    page.StoreStep();
    EXPECT_EQ(CaseInputs->ActivityPattern[13], '7');
}

struct RoomAfterRate {
    const char* name;
    const char* typed;  // typed over the air exchange rate first; nullptr: left as stored
    Qt::Key key;        // moves the room of use from the paint's bedroom
    bool zoneAsked;     // the new room's default volume differs from the bedroom's
    double rate;        // on the page and in the case saved at Exit
};

const RoomAfterRate kRoomsAfterRates[] = {
    {"typed, then the kitchen", "104", Qt::Key_Down, false, 104},
    {"typed, then the car", "104", Qt::Key_End, true, 104},
    {"as stored, then the kitchen", nullptr, Qt::Key_Down, false, 0.45},
    {"as stored, then the car", nullptr, Qt::Key_End, true, 12.5},
};

// A stored paint case opened, its air exchange rate typed (or not) on the Inhalation page, the
// room of use chosen on the Day of Use page, the Inhalation page seen again, File > Exit saving
// the case not run: a rate the person typed stays whatever the room; a rate nobody typed is the
// new room's own.
TEST(DayOfUsePage, ARoomChosenKeepsATypedAirExchangeRate) {
    for (const RoomAfterRate& c : kRoomsAfterRates) {
        SCOPED_TRACE(c.name);
        KivFolder folder;
        forms::ScriptedUi ui;
        {
            KIVFrame first;
            RunProductCase(first, folder, ui, {"Latex Paint", 2, "appliedsurfacepaint", 2});
            ASSERT_TRUE(ResultsReady);
        }
        ResetProgramState();
        WorkingFolder = folder.Kiv();
        ui.ClearShown();
        KIVFrame frame;
        OpenStoredCases(frame, folder, ui);
        auto page = [&] { return frame.Client()->OpenPage(); };
        Click(page()->PageButton(103));
        Settle();
        if (c.typed) {
            auto* rate = page()->findChild<NumberEdit*>("edit125");
            ASSERT_NE(rate, nullptr);
            Click(rate);
            rate->selectAll();
            QTest::keyClicks(rate, c.typed);
            QTest::keyClick(rate, Qt::Key_Tab);
            Settle();
        }
        Click(page()->PageButton(105));
        Settle();
        auto* dayOfUse = dynamic_cast<TUserAct*>(page());
        ASSERT_NE(dayOfUse, nullptr);
        ASSERT_EQ(dayOfUse->RoomList()->currentIndex(), 0);
        if (c.zoneAsked)
            ui.AnswerNextBox(forms::mrNo);
        Click(dayOfUse->RoomList());
        Settle();
        // The click opens the list; Escape closes it, then the key moves the choice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(dayOfUse->RoomList(), c.key);
        QTest::keyClick(dayOfUse->RoomList(), Qt::Key_Tab);
        Settle();
        EXPECT_EQ(dayOfUse->RoomList()->currentIndex(), c.key == Qt::Key_End ? 5 : 1);
        EXPECT_EQ(CountShown(ui, "box"), c.zoneAsked ? 1 : 0);
        Click(page()->PageButton(103));
        Settle();
        auto* rate = page()->findChild<NumberEdit*>("edit125");
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->Text(), c.typed ? c.typed : (c.rate == 12.5 ? "12.5" : "0.45"));
        // Not run, the changed case goes to another table than the run it came from.
        ui.AnswerNextDialog(folder.Data() + "cases");
        ui.AnswerNextDialog(folder.Data() + "changed");
        frame.Command(25)->trigger();
        Settle();
        ASSERT_TRUE(frame.Client()->Exited());
        const std::vector<StoredRow> saved =
            StoredRowsOf(folder.Data() + "changed.dbf", "P-01-0001");
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(NumberOf(saved[0], "AIREXRATE"), c.rate);
        EXPECT_EQ(NumberOf(saved[0], "ROOMOFUSE"), c.key == Qt::Key_End ? 6 : 2);
    }
}

TEST(DaysAfterUsePage, StoresItsPattern) {
    KivFolder folder;
    CaseInputs->NonUseDayPattern = "1111111132442477422744411";
    TNUserAct page;
    page.show();
    page.SetupWindow();
    EXPECT_EQ(page.PageButton(107)->text(), "PChem Properties");
    page.Hours().Hour(1)->setCurrentIndex(4);
    page.StoreStep();
    EXPECT_EQ(CaseInputs->NonUseDayPattern, "1511111132442477422744411");
}

}  // namespace
