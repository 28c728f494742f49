/*
 * Takes the typed values of an event's trigger, corrects them to their allowed range and stores
 * them in the selected event. Most setters parse the text, store a value only if it is an entry,
 * and then echo the stored value, so a refused entry disappears from the field. Dates change one
 * part at a time against the stored date. For a list of victory points the coordinate fields only
 * hold the next hex, which AddEventVPLosses reads back from their text.
 */
#include "editor/events/entries.h"
#include "editor/events/event_panel.h"
#include "engine/containers.h"
#include "localisation/localization_manager.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"

#include <algorithm>

namespace {

constexpr int kAlways = 100;
constexpr float kToastSeconds = 2;
// These values index kFallbackOfPart as well as the parts and fields arrays in SetDate, so all of
// them must keep the order year, month, day.
enum DatePart { YEAR, MONTH, DAY };
// What a part of the date becomes when the typed one gives no date.
constexpr int kFallbackOfPart[] = {1939, 1, 1};

void Toast(const char* p_key)
{
    emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate(p_key), kToastSeconds);
}

// The field first shows what was typed, so that the stored value always replaces it on the screen.
void Echo(Observed<QString>& o_field, const QString& p_typed, const QString& p_stored)
{
    // With 100 stored and "150" typed as a chance, the field goes to "150" and then back to "100".
    o_field = p_typed;
    o_field = p_stored;
}

// A hex of the map, or the toast and the nearest one.
std::optional<int16_t> OnTheMap(const QString& p_text, int p_size, bool& o_isCorrected)
{
    // Text that is no number, or one too wide for 16 bits such as 40000, gives nothing, shows no
    // toast and leaves o_isCorrected as it was.
    const std::optional<int16_t> typed = ParseEntry<int16_t>(p_text);
    if (!typed)
        return std::nullopt;
    // On a map 30 wide, 45 becomes 29 and -3 becomes 0. The size must be at least 1, as std::clamp
    // needs a lower bound that is not above the upper one.
    const auto kept = int16_t(std::clamp<int>(*typed, 0, p_size - 1));
    o_isCorrected = kept != *typed;
    if (o_isCorrected)
        Toast("error-tile does not exist");
    return kept;
}

bool IsListOfVPs(CheckTypes p_kind)
{
    return p_kind == CheckTypes::VPS_LOSSES || p_kind == CheckTypes::VPS_LOSSES_ONE_OF;
}

// Negative counts are kept at 0.
std::optional<int16_t> TurnEntry(const QString& p_text)
{
    const std::optional<int16_t> typed = ParseEntry<int16_t>(p_text);
    return typed ? std::optional(std::max<int16_t>(*typed, 0)) : std::nullopt;
}

} // namespace

void EventPanelGO::SetEventChance(const QString& p_text)
{
    PlayClick();
    if (!_selectedEvent)
        return;
    // A typed 250 is stored as 100 and -5 as 0; text that is no entry keeps the old chance.
    if (const std::optional<int32_t> typed = ParseEntry<int32_t>(p_text))
        _selectedEvent->Chance = std::clamp(*typed, 0, kAlways);
    Echo(chanceText, p_text, QString::number(_selectedEvent->Chance));
}

void EventPanelGO::SetEventMaxExecutions(const QString& p_text)
{
    PlayClick();
    if (!_selectedEvent)
        return;
    // The count is at least 1, so a typed 0 is stored as 1.
    if (const std::optional<int32_t> typed = ParseEntry<int32_t>(p_text))
        _selectedEvent->MaxExecutions = std::max(*typed, 1);
    Echo(executionsText, p_text, QString::number(_selectedEvent->MaxExecutions));
}

void EventPanelGO::SetEventCheckTurn(const QString& p_text)
{
    PlayClick();
    if (!_selectedEvent)
        return;
    if (const std::optional<int16_t> turn = TurnEntry(p_text))
        _selectedEvent->CheckTurnCount = *turn;
    Echo(turnText, p_text, QString::number(_selectedEvent->CheckTurnCount));
}

void EventPanelGO::SetEventNotBeforeTurn(const QString& p_text)
{
    PlayClick();
    if (!_selectedEvent)
        return;
    if (const std::optional<int16_t> turn = TurnEntry(p_text))
        _selectedEvent->DontCheckBeforeTurnCount = *turn;
    Echo(notBeforeTurnText, p_text, QString::number(_selectedEvent->DontCheckBeforeTurnCount));
}

void EventPanelGO::SetEventCheckUnitID(const QString& p_text)
{
    PlayClick();
    if (!_selectedEvent)
        return;
    // Here text that is no entry stores 0 and does not keep the old ID.
    _selectedEvent->CheckUnitID = ParseEntry<int32_t>(p_text).value_or(0);
    Echo(unitIdText, p_text, QString::number(_selectedEvent->CheckUnitID));
}

void EventPanelGO::SetEventCheckYear(const QString& p_text)
{
    SetDate(&Event::CheckDate, YEAR, p_text);
}

void EventPanelGO::SetEventCheckMonth(const QString& p_text)
{
    SetDate(&Event::CheckDate, MONTH, p_text);
}

void EventPanelGO::SetEventCheckDay(const QString& p_text)
{
    SetDate(&Event::CheckDate, DAY, p_text);
}

void EventPanelGO::SetEventNotBeforeDateYear(const QString& p_text)
{
    SetDate(&Event::DontCheckBeforeDate, YEAR, p_text);
}

void EventPanelGO::SetEventNotBeforeDateMonth(const QString& p_text)
{
    SetDate(&Event::DontCheckBeforeDate, MONTH, p_text);
}

void EventPanelGO::SetEventNotBeforeDateDay(const QString& p_text)
{
    SetDate(&Event::DontCheckBeforeDate, DAY, p_text);
}

// A part that gives no date falls back to its first value; when even that gives none, the date stays.
void EventPanelGO::SetDate(DateTime Event::*p_date, int p_part, const QString& p_text)
{
    PlayClick();
    if (!_selectedEvent)
        return;
    DateTime& date = (*_selectedEvent).*p_date;
    // Tries a date that differs from the stored one in a single part, without changing the stored
    // one yet.
    const auto dateWith = [&](int p_value) {
        int parts[] = {date.Year(), date.Month(), date.Day()};
        parts[p_part] = p_value;
        return DateTime::FromDate(parts[YEAR], parts[MONTH], parts[DAY]);
    };
    const std::optional<int32_t> typed = ParseEntry<int32_t>(p_text);
    // With 29 February 1940 stored and 1941 typed, if FromDate gives no such date the year 1939 is
    // tried; if that gives none either, 1940 stays.
    if (std::optional<DateTime> chosen = typed ? dateWith(*typed) : std::nullopt)
        date = *chosen;
    else if (std::optional<DateTime> fallback = dateWith(kFallbackOfPart[p_part]))
        date = *fallback;
    // Comparing the member pointers tells which of the two dates is edited, and so which three
    // fields belong to it.
    const bool isCheckDate = p_date == &Event::CheckDate;
    Observed<QString>* fields[] = {isCheckDate ? &yearText : &notBeforeYearText,
                                   isCheckDate ? &monthText : &notBeforeMonthText,
                                   isCheckDate ? &dayText : &notBeforeDayText};
    *fields[p_part] = p_text;
    // The field holds the typed text at this point; writing all three parts replaces it with the
    // date that was kept.
    ShowDate(p_date);
}

// Needs a selected event, which both callers check first. Any member other than CheckDate is shown
// in the "not before" fields.
void EventPanelGO::ShowDate(DateTime Event::*p_date)
{
    const DateTime& date = (*_selectedEvent).*p_date;
    const bool isCheckDate = p_date == &Event::CheckDate;
    (isCheckDate ? yearText : notBeforeYearText) = QString::number(date.Year());
    (isCheckDate ? monthText : notBeforeMonthText) = QString::number(date.Month());
    (isCheckDate ? dayText : notBeforeDayText) = QString::number(date.Day());
}

void EventPanelGO::SetEventCheckPosXSpawnUnitVPLoss(const QString& p_text)
{
    SetEventCheckCoordinate(true, p_text);
}

void EventPanelGO::SetEventCheckPosYSpawnUnitVPLoss(const QString& p_text)
{
    SetEventCheckCoordinate(false, p_text);
}

// The single hex counts only for the loss of one victory point: for a list it is only the hex to add next.
void EventPanelGO::SetEventCheckCoordinate(bool p_isX, const QString& p_text)
{
    PlayClick();
    if (!_selectedEvent)
        return;
    const Map& map = CurrentMap();
    Observed<QString>& field = p_isX ? posXText : posYText;
    bool isCorrected = false;
    const std::optional<int16_t> place = OnTheMap(p_text, p_isX ? map.SizeX : map.SizeY, isCorrected);
    // Text that is no entry stays in the field and stores nothing; AddEventVPLosses will refuse it
    // too.
    if (!place) {
        field = p_text;
        return;
    }
    Echo(field, p_text, QString::number(*place));
    if (_selectedEvent->CheckType == CheckTypes::VP_LOSS)
        (p_isX ? _selectedEvent->CheckTileCoordinateX : _selectedEvent->CheckTileCoordinateY) = *place;
}

void EventPanelGO::AddEventVPLosses()
{
    PlayClick();
    if (!_selectedEvent || !IsListOfVPs(_selectedEvent->CheckType))
        return;
    const Map& map = CurrentMap();
    bool isCorrected = false;
    // The hex is checked again because the fields may still hold text that is no entry.
    const std::optional<int16_t> x = OnTheMap(posXText, map.SizeX, isCorrected);
    if (x && isCorrected)
        posXText = QString::number(*x);
    // The row is checked only when the column needed no correction, so one press shows at most one
    // toast and the flag of the column is not overwritten.
    const std::optional<int16_t> y = x && !isCorrected ? OnTheMap(posYText, map.SizeY, isCorrected) : std::nullopt;
    if (y && isCorrected)
        posYText = QString::number(*y);
    // A corrected hex is shown but not added: with "45" typed on a map 30 wide the field turns to
    // 29, and the next press adds it if the rest is valid.
    if (!x || !y || isCorrected)
        return;

    auto& places = _selectedEvent->VPsToBeLost;
    const Coordinates place(*x, *y);
    if (Contains(places, place)) {
        Toast("error-tile already added");
        return;
    }
    places.Create();
    places.push_back(place);
    RefreshVPsToBeLostDropdown();
    // The refresh has just set the choice to 0, so the new place, which is the last, is chosen
    // only afterwards.
    vpChoice = int(places.size()) - 1;
}

void EventPanelGO::RemoveEventVPLosses()
{
    PlayClick();
    if (!_selectedEvent)
        return;
    auto& places = _selectedEvent->VPsToBeLost;
    if (places.empty() || vpChoice < 0 || vpChoice >= int(places.size()))
        return;
    // The checks above keep the iterator inside the list. The refresh then sets the choice back to
    // 0.
    places.erase(places.begin() + vpChoice);
    RefreshVPsToBeLostDropdown();
}

void EventPanelGO::ChooseVPToBeLost(int p_choice)
{
    // The bound is the stored list, so the line shown for an empty list cannot be chosen.
    if (_selectedEvent && p_choice >= 0 && p_choice < int(_selectedEvent->VPsToBeLost.size()))
        vpChoice = p_choice;
}
