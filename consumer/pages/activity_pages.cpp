// The activity-pattern pages: the day of use and the days after use, hour by hour.
#include "consumer/pages/activity_pages.h"

#include <cmath>

#include "consumer/model/case_state.h"
#include "consumer/model/result_format.h"
#include "consumer/model/use_day_pattern.h"
#include "consumer/pages/kiv_state.h"
#include "platform/forms/ui_service.h"

namespace consumer {
namespace {

// Each entry's number matches its index + 1 and is the location digit used by the patterns and by
// ROOMOFUSE. The room list takes only the first six, so "Out" is never a room.
const char* const kLocations[] = {"1. Bedroom",      "2. Kitchen", "3. Bathroom", "4. Living Room",
                                  "5. Utility Room", "6. Car",     "7. Out"};
constexpr int kOut = 7;
constexpr int kCar = 6;

// Index h - 1 gives hour h's location on an ordinary adult day. MoveUsePeriod restores these when
// the use period moves away.
const int kDefaultAdultDay[24] = {1, 1, 1, 1, 1, 1, 2, 3, 1, 5, 4, 2,
                                  4, 6, 7, 4, 2, 2, 7, 4, 4, 4, 1, 1};
// These are the zone 1 volumes of rooms 1 to 6 in order. The car's 2.4 matches the volume set for
// a case that has no room yet.
const double kZoneVolumes[6] = {36, 36, 18, 48, 36, 2.4};

// Hours 1 to 11 are AM and 13 to 23 are PM through h % 12, so 15 gives "3:00 PM". Hours 12 and 24
// are named outright.
std::string HourLabel(int h) {
    if (h == 12)
        return "12:00 NOON";
    if (h == 24)
        return "12:00 Midnight";
    return std::to_string(h % 12) + ":00 " + (h < 12 ? "AM" : "PM");
}

// The same scheme in lower case labels the start list. Hour 9 alone is written "9:00am", without
// the blank.
std::string StartLabel(int h) {
    if (h == 9)
        return "9:00am";
    if (h == 12)
        return "12:00 noon";
    if (h == 24)
        return "12:00 midnight";
    return std::to_string(h % 12) + ":00 " + (h < 12 ? "am" : "pm");
}

// A pattern keeps hour h's digit at index h, with index 0 unused, so it needs 25 characters. A
// shorter one is padded with '1' (bedroom); a longer one is left alone.
void EnsurePatternLength(std::string& pattern) {
    if (pattern.size() < 25)
        pattern.resize(25, '1');
}

bool IsAdultTimedUse(const ExposureInputs& in) {
    return in.AgeGroup == 1 && in.ScenarioKeyword != "placedenvironment";
}

// The car gets 12.5 and every other number, "Out" included, gets 0.45.
double RoomAirExchange(int room) {
    return room == kCar ? 12.5 : 0.45;
}

// A room brings its own air exchange rate only over a rate nobody chose: none yet, or the one
// the room left brought (with no room yet, any room's). Any other rate was typed by the person
// and stays with the case whatever room is chosen.
void TakeRoomAirExchange(ExposureInputs& in, int roomLeft, int roomChosen) {
    // Trace: a held 0.45 when leaving room 3 counts as the room's own, so choosing the car sets
    // 12.5. A held 1.0 stays whatever room is chosen. The test is exact, so a typed 0.45 or 12.5
    // also counts as a room's rate.
    const double held = in.AIREXRATE;
    const bool roomsOwn =
        held == 0 || (roomLeft >= 1 && roomLeft <= 6
                          ? held == RoomAirExchange(roomLeft)
                          : held == RoomAirExchange(kCar) || held == RoomAirExchange(1));
    if (roomsOwn)
        in.AIREXRATE = RoomAirExchange(roomChosen);
}

}  // namespace

// Any number outside 1 to 6, such as 7 (Out) or 0, gives 0.0.
double DefaultZoneVolume(int room) {
    return room >= 1 && room <= 6 ? kZoneVolumes[room - 1] : 0.0;
}

void HourLists::Build(TInputPage* page, QGridLayout* layout, int firstRow) {
    for (int h = 1; h <= 24; ++h) {
        auto* list = new QComboBox(page);
        for (const char* location : kLocations)
            list->addItem(location);
        // Hours 1 to 12 fill the first label/list column pair and 13 to 24 the second. Each column
        // takes 12 rows from firstRow, and list h is stored at lists_[h - 1].
        int column = (h - 1) / 12;
        int row = firstRow + (h - 1) % 12;
        layout->addWidget(new forms::TLabel(HourLabel(h), page), row, column * 2);
        layout->addWidget(list, row, column * 2 + 1);
        lists_[static_cast<size_t>(h - 1)] = list;
    }
}

void HourLists::SetLocation(int h, int location) const {
    QComboBox* list = Hour(h);
    // Blocking signals keeps a programmatic change from running HourChanged, which is how
    // HourChanged can put an hour back without re-entering itself.
    list->blockSignals(true);
    list->setCurrentIndex(location - 1);
    list->blockSignals(false);
}

void HourLists::Show(const std::string& pattern) const {
    for (int h = 1; h <= 24; ++h) {
        // A missing digit, or one outside 1 to 7 such as '0' or '8', shows as bedroom.
        int digit =
            static_cast<size_t>(h) < pattern.size() ? pattern[static_cast<size_t>(h)] - '0' : 1;
        SetLocation(h, digit >= 1 && digit <= 7 ? digit : 1);
    }
}

void HourLists::Store(std::string& pattern) const {
    EnsurePatternLength(pattern);
    for (int h = 1; h <= 24; ++h)
        pattern[static_cast<size_t>(h)] = static_cast<char>('0' + Location(h));
}

TUserAct::TUserAct(QWidget* parent) : TInputPage("Day of Use Data", 10, parent) {
    OmitButton(105);
    AddLabel(0, 0, "Scenario:", 4)->setObjectName("scenario");
    hours_.Build(this, Body(), 1);
    for (int h = 1; h <= 24; ++h) {
        // A user's change to any hour runs HourChanged, but changes made while settingUp_ is set
        // are ignored.
        connect(hours_.Hour(h), &QComboBox::currentIndexChanged, this, [this] {
            if (!settingUp_)
                HourChanged();
        });
    }
    AddLabel(13, 0, "Room of Use");
    room_ = new QComboBox(this);
    for (int i = 0; i < 6; ++i)
        room_->addItem(kLocations[i]);
    Body()->addWidget(room_, 13, 1);
    AddLabel(13, 2, "Start Time");
    start_ = new QComboBox(this);
    for (int h = 1; h <= 24; ++h)
        start_->addItem(QString::fromStdString(StartLabel(h)));
    Body()->addWidget(start_, 13, 3);
    connect(room_, &QComboBox::currentIndexChanged, this, [this] {
        if (!settingUp_)
            RoomChanged();
    });
    connect(start_, &QComboBox::currentIndexChanged, this, [this] {
        if (!settingUp_)
            StartChanged();
    });
    AddLabel(14, 0, "Zone 1 Volume");
    auto* zone = new NumberEdit(this);
    Body()->addWidget(zone, 14, 1);
    AddLabel(14, 2, "Whole House Volume");
    auto* house = new NumberEdit(this);
    Body()->addWidget(house, 14, 3);
    zone->setObjectName("edit129");
    house->setObjectName("edit130");
    zone->SetFieldName("Zone 1 Volume");
    house->SetFieldName("Whole House Volume");
    AddLabel(15, 0,
             "Note: Except for the Solid Air Freshener scenario, the user must be in the Room of "
             "Use for the selected Duration of Use.",
             4)
        ->setWordWrap(true);
    AddLabel(16, 0, "Note: Day of Use data is only applicable for the inhalation model.", 4);
}

void TUserAct::SetupWindow() {
    TInputPage::SetupWindow();
    // settingUp_ stays set while every list and edit is filled, so none of the change handlers run
    // during setup.
    settingUp_ = true;
    ExposureInputs& in = *CaseInputs;
    findChild<forms::TLabel*>("scenario")->SetText("Scenario: " + in.ScenarioName);
    // A case with no room yet starts in the car at noon with the car's zone volume. Its rate
    // passes through TakeRoomAirExchange with no room left, so a held 0, 0.45 or 12.5 becomes
    // 12.5.
    if (in.ROOMOFUSE == 0) {
        TakeRoomAirExchange(in, 0, kCar);
        in.ROOMOFUSE = kCar;
        in.ZONE1VOL = 2.4;
        in.STARTTIME = 12;
    }
    findChild<NumberEdit*>("edit129")->ShowNumber(in.ZONE1VOL);
    findChild<NumberEdit*>("edit130")->ShowNumber(in.HOUSEVOL);
    // The high-end duration sets how many hours the use period covers.
    useHours_ = UseHoursOf(in.DurationHighEnd);
    // Every age group sees the pattern this page stores.
    hours_.Show(in.ActivityPattern);
    // An out-of-range room shows bedroom, and an out-of-range start shows index 11, which is
    // "12:00 noon".
    room_->setCurrentIndex(in.ROOMOFUSE >= 1 && in.ROOMOFUSE <= 6 ? in.ROOMOFUSE - 1 : 0);
    start_->setCurrentIndex(in.STARTTIME >= 1 && in.STARTTIME <= 24 ? in.STARTTIME - 1 : 11);
    // These remember the period and room just shown. MoveUsePeriod clears the old period from
    // them, and TakeRoomAirExchange compares the held rate against the old room.
    previousStart_ = in.STARTTIME;
    previousRoom_ = room_->currentIndex() + 1;
    settingUp_ = false;
    EnablePathwayButtons();
    PageCode = '9';
}

// Only age group 1 outside "placedenvironment" has its use period enforced; other cases may set
// any hour freely.
bool TUserAct::ChecksUseHours() const {
    return IsAdultTimedUse(*CaseInputs);
}

// The period is clipped at midnight, never wrapped: a start of 20 with 6 use hours covers 20 to
// 24, which is five hours.
int TUserAct::LastUseHour(int start) const {
    return std::min(start + useHours_ - 1, 24);
}

void TUserAct::HourChanged() {
    if (!ChecksUseHours())
        return;
    int start = start_->currentIndex() + 1;
    int room = room_->currentIndex() + 1;
    int changedHour = 0;
    // The whole period is scanned, and if several hours differ from the room, the last one found
    // is the one handled.
    for (int h = start; h <= LastUseHour(start); ++h) {
        if (hours_.Location(h) != room)
            changedHour = h;
    }
    if (changedHour == 0)
        return;
    int location = hours_.Location(changedHour);
    // "Out" is refused during the use period and the hour goes back to the room.
    if (location == kOut) {
        forms::ShowMessage("You can not be out of the Room of Use at this time.", "Error",
                           forms::Icon::Error);
        hours_.SetLocation(changedHour, room);
        return;
    }
    int answer = forms::Ui().MessageBox(
        "You have changed a User Location for a time period when the User\nshould be in the Room "
        "of Use. If you continue, the Room of Use will\nbe changed. Do you wish to continue?",
        "Error", forms::Buttons::YesNo, forms::Icon::Question);
    if (answer != forms::mrYes) {
        hours_.SetLocation(changedHour, room);
        return;
    }
    // On yes, every hour of the period takes the new location and the room follows it. SetRoom
    // changes the room without signals, and RoomChanged is then called once directly, so the air
    // exchange and zone prompt run exactly once.
    for (int h = start; h <= LastUseHour(start); ++h)
        hours_.SetLocation(h, location);
    SetRoom(hours_.Location(start));
    RoomChanged();
}

void TUserAct::SetRoom(int room) {
    room_->blockSignals(true);
    room_->setCurrentIndex(room - 1);
    room_->blockSignals(false);
}

// The hours of the old period go back to the default day; the new period is in the room.
void TUserAct::MoveUsePeriod() {
    if (!ChecksUseHours())
        return;
    // The old period is reset to the default day before the new one is drawn. When only the room
    // changed, the start is the same, so the same hours are reset and then redrawn in the new
    // room.
    for (int h = std::max(previousStart_, 1); h <= LastUseHour(previousStart_); ++h)
        hours_.SetLocation(h, kDefaultAdultDay[h - 1]);
    int start = start_->currentIndex() + 1;
    previousStart_ = start;
    int room = room_->currentIndex() + 1;
    for (int h = start; h <= LastUseHour(start); ++h)
        hours_.SetLocation(h, room);
}

void TUserAct::StartChanged() {
    MoveUsePeriod();
}

// A new room brings its own air exchange rate unless the person typed one and, if wanted, its zone-1 volume; a new start
// hour alone changes neither.
void TUserAct::RoomChanged() {
    MoveUsePeriod();
    auto* zone = findChild<NumberEdit*>("edit129");
    int room = room_->currentIndex() + 1;
    TakeRoomAirExchange(*CaseInputs, previousRoom_, room);
    previousRoom_ = room;
    double volume = DefaultZoneVolume(room);
    // The prompt appears only when the zone value differs from the new room's default. On yes, the
    // default is put into the edit, and StoreStep saves it later.
    if (zone->Number() == volume)
        return;
    int answer = forms::Ui().MessageBox(
        "You have changed the Room of Use.\nDo you wish to use the default\nZone 1 volume for "
        "this Room of use?",
        "Message", forms::Buttons::YesNo, forms::Icon::Question);
    if (answer == forms::mrYes)
        zone->SetText(EditNumberText(volume));
}

// Hours 1 to 24 overwrite pattern indices 1 to 24, padding a short pattern first. Room and start
// are stored as list index + 1.
void TUserAct::StoreStep() {
    ExposureInputs& in = *CaseInputs;
    hours_.Store(in.ActivityPattern);
    in.ROOMOFUSE = room_->currentIndex() + 1;
    findChild<NumberEdit*>("edit130")->StoreNumber(in.HOUSEVOL);
    in.STARTTIME = start_->currentIndex() + 1;
    findChild<NumberEdit*>("edit129")->StoreNumber(in.ZONE1VOL);
}

void TUserAct::PageButtonClick(int id) {
    FollowPageButton(id);
}

TNUserAct::TNUserAct(QWidget* parent) : TInputPage("Day After Use Data", 11, parent) {
    OmitButton(106);
    PageButton(107)->setText("PChem Properties");
    AddLabel(0, 0, "Scenario:", 4)->setObjectName("scenario");
    hours_.Build(this, Body(), 1);
    AddLabel(13, 0, "Note: Day After Use data is only applicable for the inhalation model.", 4);
}

// This page connects no hour handlers, so any location, "Out" included, is accepted at every hour
// of the day after use.
void TNUserAct::SetupWindow() {
    TInputPage::SetupWindow();
    findChild<forms::TLabel*>("scenario")->SetText("Scenario: " + CaseInputs->ScenarioName);
    hours_.Show(CaseInputs->NonUseDayPattern);
    EnablePathwayButtons();
    PageCode = '9';
}

void TNUserAct::StoreStep() {
    hours_.Store(CaseInputs->NonUseDayPattern);
}

void TNUserAct::PageButtonClick(int id) {
    FollowPageButton(id);
}

}  // namespace consumer
