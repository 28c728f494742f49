/*
 * Shows the events of the current map as a list, keeps one of them selected and writes edits of
 * its name, trigger kind, countries, sides and flags straight into the shared Event. Selecting an
 * event copies its values into the panel's observed fields, then refreshes the action rows and the
 * list. Dropdowns hand over positions, so the order of the trigger kinds and of the country list
 * filled in OnShow decides what a choice means. Edits of the name, kind, group or master player
 * rebuild the list, which also reorders the map's own events.
 */
#include "editor/events/event_panel.h"

#include "editor/events/side_choices.h"
#include "editor/map_editor.h"
#include "engine/containers.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/tile.h"

#include <QCollator>

namespace {

// A position here is the dropdown's value: OnShow lists the names in this order,
// RefreshSelectedEventInfos turns a kind into its position and SetEventCheckType turns it back, so
// choice 2 is DATE. A kind left out could not be chosen and would show as position 0.
constexpr CheckTypes kCheckTypesInOrder[] = {
    CheckTypes::NONE,          CheckTypes::TURN_COUNT,        CheckTypes::DATE,
    CheckTypes::VP_LOSS,       CheckTypes::VPS_LOSSES,        CheckTypes::WAR_DECLARATION,
    CheckTypes::ALLIANCE_MADE, CheckTypes::VPS_LOSSES_ONE_OF, CheckTypes::UNIT_DESTROYED,
};

// What the details show for each kind of trigger.
struct TriggerFields {
    CheckTypes kind;
    QStringList fields;
};

// Looked up by kind, so the order of the rows is free; a kind without a row would show no fields.
const TriggerFields kTriggerFields[] = {
    {CheckTypes::NONE, {}},
    {CheckTypes::TURN_COUNT, {"turn"}},
    {CheckTypes::DATE, {"date"}},
    {CheckTypes::VP_LOSS, {"coordinates", "notBeforeTurn"}},
    {CheckTypes::VPS_LOSSES, {"vpList", "coordinates", "notBeforeTurn"}},
    {CheckTypes::WAR_DECLARATION, {"players", "notBeforeTurn"}},
    {CheckTypes::ALLIANCE_MADE, {"players", "notBeforeTurn"}},
    {CheckTypes::VPS_LOSSES_ONE_OF, {"vpList", "coordinates", "notBeforeTurn"}},
    {CheckTypes::UNIT_DESTROYED, {"unitId", "notBeforeTurn"}},
};

// Both kinds keep their hexes in VPsToBeLost, whereas VP_LOSS uses the event's single pair of
// coordinates.
bool IsListOfVPs(CheckTypes p_kind)
{
    return p_kind == CheckTypes::VPS_LOSSES || p_kind == CheckTypes::VPS_LOSSES_ONE_OF;
}

// A value that is not in the list gives 0, the same as the first entry, so a stored country that
// no side has any more shows as none while the event still keeps it.
int IndexIn(const std::vector<QString>& p_list, const QString& p_value)
{
    const auto found = std::ranges::find(p_list, p_value);
    return found == p_list.end() ? 0 : int(found - p_list.begin());
}

bool IsReadyWithoutActions(const Event& p_event)
{
    return p_event.IsEventReady(false);
}

// Sorts the given vector in place: events that are not ready first, then the ready ones, and
// within each part grouped events before ungrouped ones, then by group and by name.
// RefreshEventList needs this order to put each heading right above its events. Positions change
// here, so the panel's methods name an event by its ID.
void OrderEvents(std::vector<std::shared_ptr<Event>>& o_events)
{
    const QCollator collator;
    // The sort is stable, so events that compare equal keep their order from one refresh to the
    // next.
    std::ranges::stable_sort(o_events, [&](const auto& p_a, const auto& p_b) {
        const bool isReadyA = IsReadyWithoutActions(*p_a);
        // With A not ready and B ready this returns true, and with the two swapped false, so the
        // event that is not ready goes first.
        if (isReadyA != IsReadyWithoutActions(*p_b))
            return !isReadyA;
        const bool isUngroupedA = p_a->Group == kNoEventGroup;
        if (isUngroupedA != (p_b->Group == kNoEventGroup))
            return !isUngroupedA;
        if (const int byGroup = collator.compare(p_a->Group, p_b->Group); byGroup != 0)
            return byGroup < 0;
        return collator.compare(p_a->Name, p_b->Name) < 0;
    });
}

} // namespace

void EventPanelGO::OnCreate()
{
    instance = this;
}

void EventPanelGO::OnRemove()
{
    instance = nullptr;
}

void EventPanelGO::Open()
{
    SetShown(true);
}

void EventPanelGO::Close()
{
    // Dropping the selection here makes the panel open again with no event selected.
    _selectedEvent.reset();
    hasSelection = false;
    actions.Clear();
    SetShown(false);
}

void EventPanelGO::OnShow()
{
    // The countries must be in place before SelectEvent runs below, as it looks up the positions
    // of the event's group and master player in them. Reading them at each showing picks up sides
    // that changed in the meantime.
    _availableScenariosCountries = SideChoices::Countries();
    QStringList kinds;
    for (const CheckTypes kind : kCheckTypesInOrder)
        kinds << Event::TranslateEventCheck(kind);
    checkTypeNames = kinds;

    const auto& events = CurrentMap().Events;
    // The map's events may have changed since the last showing, so the selection survives only if
    // the event is still among them.
    if (_selectedEvent && Contains(events, _selectedEvent))
        SelectEvent(_selectedEvent->ID);
    else {
        _selectedEvent.reset();
        hasSelection = false;
        actions.Clear();
    }
    RefreshEventList();
}

std::shared_ptr<Event> EventPanelGO::FindEvent(int p_eventId) const
{
    for (const auto& event : CurrentMap().Events) {
        if (event->ID == p_eventId)
            return event;
    }
    return nullptr;
}

// Builds the rows in a local vector and hands them over in one assignment, so the view does not
// see a half-built list. The row of _selectedEvent is marked, so the selection must be set or
// dropped before this call.
void EventPanelGO::RefreshEventList()
{
    auto& events = CurrentMap().Events;
    OrderEvents(events);

    std::vector<EventListSlot> rows;
    std::vector<QString> headed;
    bool isSetUpHeaded = false;
    for (const auto& event : events) {
        const bool isReady = IsReadyWithoutActions(*event);
        // The first ready event of a group puts the heading above itself; an event with a null
        // group adds none.
        if (isReady && !event->Group.isNull() && !Contains(headed, event->Group)) {
            headed.push_back(event->Group);
            rows.push_back({.isHeading = true, .title = StaticClass::GetLocalizedCountry(event->Group)});
        }
        // The exchange runs only for an event that is not ready and returns the old flag: false
        // for the first, which adds the heading, and true for the later ones, which add none.
        if (!isReady && !std::exchange(isSetUpHeaded, true))
            rows.push_back({.isHeading = true, .title = LocalizationManager::Translate("txt-events need set up")});
        // The mark asks IsEventReady with true, while the order and the headings ask with false,
        // so the two answers may differ for one event.
        rows.push_back({.title = event->Name,
                        .eventId = event->ID,
                        .needsSetUp = !event->IsEventReady(true),
                        .isSelected = event == _selectedEvent});
    }
    eventRows = std::move(rows);
}

// An unknown ID leaves the current selection as it is. The selection is set before the refreshes
// because the details and the marked row are read from it.
void EventPanelGO::SelectEvent(int p_eventId)
{
    std::shared_ptr<Event> event = FindEvent(p_eventId);
    if (!event)
        return;
    _selectedEvent = std::move(event);
    hasSelection = true;
    RefreshSelectedEventInfos();
    RefreshActions();
    RefreshEventList();
}

void EventPanelGO::RefreshSelectedEventInfos()
{
    const Event* event = _selectedEvent.get();
    if (!event)
        return;
    eventName = event->Name;
    chanceText = QString::number(event->Chance);
    executionsText = QString::number(event->MaxExecutions);
    unitIdText = QString::number(event->CheckUnitID);
    isHistoricalFocusOnly = event->HistoricalFocusOnly;
    isForcedOnHumans = event->ForceHumanApplyEvent;
    isAIOnly = event->AIonly;
    isHumansOnly = event->HumansOnly;

    const auto kind = std::ranges::find(kCheckTypesInOrder, event->CheckType);
    checkType = kind == std::end(kCheckTypesInOrder) ? 0 : int(kind - std::begin(kCheckTypesInOrder));

    QStringList groups;
    for (const QString& country : _availableScenariosCountries)
        groups << StaticClass::GetLocalizedCountry(country);
    groupNames = groups;
    group = IndexIn(_availableScenariosCountries, event->Group);
    master = IndexIn(_availableScenariosCountries, event->MasterPlayer);

    // Labels and ChoiceOf both keep position 0 for no side, so the positions below fit these
    // names.
    playerNames = SideChoices::Labels("txt-no player selected");
    player1 = SideChoices::ChoiceOf(event->Player1Check);
    player2 = SideChoices::ChoiceOf(event->Player2Check);
    RefreshVPsToBeLostDropdown();

    const auto shown = std::ranges::find(kTriggerFields, event->CheckType, &TriggerFields::kind);
    triggerFields = shown == std::end(kTriggerFields) ? QStringList() : shown->fields;
    turnText = QString::number(event->CheckTurnCount);
    ShowDate(&Event::CheckDate);
    ShowDate(&Event::DontCheckBeforeDate);
    notBeforeTurnText = QString::number(event->DontCheckBeforeTurnCount);
    // The two coordinate fields serve both sorts of trigger: they show the single hex, or the
    // first hex of the list, or nothing when the list is empty. Other kinds leave the texts alone,
    // as their fields do not include the coordinates.
    if (event->CheckType == CheckTypes::VP_LOSS) {
        posXText = QString::number(event->CheckTileCoordinateX);
        posYText = QString::number(event->CheckTileCoordinateY);
    } else if (IsListOfVPs(event->CheckType)) {
        const bool isEmpty = event->VPsToBeLost.empty();
        posXText = isEmpty ? QString() : QString::number(event->VPsToBeLost.front().posX);
        posYText = isEmpty ? QString() : QString::number(event->VPsToBeLost.front().posY);
    }
}

// Needs a selected event. The names stand in the order of VPsToBeLost, so vpChoice is also an
// index into that list. A hex at 12 and 7 reads "12 : 7", followed by its city's name or, without
// a city, by the tile's display name.
void EventPanelGO::RefreshVPsToBeLostDropdown()
{
    const Map& map = CurrentMap();
    QStringList names;
    for (const Coordinates place : _selectedEvent->VPsToBeLost) {
        QString name = QString::number(place.posX) + " : " + QString::number(place.posY);
        // A list from an older or a resized map may name hexes that are no longer there.
        if (const Tile* tile = map.FindTile(place.posX, place.posY))
            name += ", " + (tile->CityName.isEmpty() ? tile->GetLocalizedDisplayName() : tile->CityName);
        names << name;
    }
    // An empty list still gets one line of text at choice 0, so a choice has to be checked against
    // VPsToBeLost and not against vpNames.
    if (names.isEmpty())
        names << LocalizationManager::Translate("drpdwn-no vps added");
    vpNames = names;
    vpChoice = 0;
}

void EventPanelGO::AddEvent_Button()
{
    PlayClick();
    Map& map = CurrentMap();
    map.Events.Create();
    map.Events.push_back(std::make_shared<Event>(map.GetNewEventID()));
    // The new event is not selected and the old selection goes too; the refresh then sorts the
    // event into its place.
    _selectedEvent.reset();
    hasSelection = false;
    actions.Clear();
    RefreshEventList();
}

void EventPanelGO::CloneEvent_Button(int p_eventId)
{
    PlayClick();
    // FindEvent returns the pointer by value, so it stays valid when push_back moves the storage
    // of the vector. The selection stays where it was.
    const std::shared_ptr<Event> event = FindEvent(p_eventId);
    if (!event)
        return;
    CurrentMap().Events.push_back(event->Clone());
    RefreshEventList();
}

void EventPanelGO::CloneEvent()
{
    if (_selectedEvent)
        CloneEvent_Button(_selectedEvent->ID);
}

void EventPanelGO::DeleteEvent_Button(int p_eventId)
{
    PlayClick();
    CurrentMap().RemoveEvent(p_eventId);
    // The selection is dropped whichever event was removed, and before the list is rebuilt, so the
    // setters cannot go on editing an event that has left the map.
    _selectedEvent.reset();
    hasSelection = false;
    actions.Clear();
    RefreshEventList();
}

void EventPanelGO::DeleteEvent()
{
    if (_selectedEvent)
        DeleteEvent_Button(_selectedEvent->ID);
}

void EventPanelGO::SetEventName(const QString& p_text)
{
    PlayClick();
    if (!_selectedEvent)
        return;
    _selectedEvent->Name = p_text;
    eventName = p_text;
    RefreshEventList();
}

void EventPanelGO::SetEventCheckType(int p_kind)
{
    PlayClick();
    if (!_selectedEvent || p_kind < 0 || p_kind >= int(std::size(kCheckTypesInOrder)))
        return;
    // The details are read again because the kind decides which fields show and what the
    // coordinates hold, and the list because it is ordered by readiness.
    _selectedEvent->SetCheckType(kCheckTypesInOrder[p_kind]);
    RefreshSelectedEventInfos();
    RefreshEventList();
}

void EventPanelGO::SetEventGroup(int p_choice)
{
    SetCountryOfEvent(&Event::Group, group, p_choice);
}

void EventPanelGO::SetEventMasterPlayer(int p_choice)
{
    SetCountryOfEvent(&Event::MasterPlayer, master, p_choice);
}

// Does the work for both country fields: p_field picks the string in the event and o_shown the
// dropdown that goes with it. The event stores the country and not its position, so the value
// still holds when the list of countries changes.
void EventPanelGO::SetCountryOfEvent(QString Event::*p_field, Observed<int>& o_shown, int p_choice)
{
    PlayClick();
    if (!_selectedEvent || p_choice < 0 || p_choice >= int(_availableScenariosCountries.size()))
        return;
    (*_selectedEvent).*p_field = _availableScenariosCountries[size_t(p_choice)];
    o_shown = p_choice;
    RefreshEventList();
}

void EventPanelGO::SetEventPlayer1ActionCheck(int p_choice)
{
    SetSideOfTrigger(&Event::Player1Check, player1, p_choice);
}

void EventPanelGO::SetEventPlayer2ActionCheck(int p_choice)
{
    SetSideOfTrigger(&Event::Player2Check, player2, p_choice);
}

// "No player selected" keeps the side that was chosen.
void EventPanelGO::SetSideOfTrigger(QString Event::*p_field, Observed<int>& o_shown, int p_choice)
{
    PlayClick();
    // SideAt gives null for choice 0 and for one out of range, and both leave the event and
    // o_shown untouched. The side is stored by name, which ChoiceOf later turns back into a
    // position.
    const Player* side = SideChoices::SideAt(p_choice);
    if (!_selectedEvent || !side)
        return;
    (*_selectedEvent).*p_field = side->Name;
    o_shown = p_choice;
}

void EventPanelGO::SetEventHistoricalFocusOnly()
{
    PlayClick();
    if (!_selectedEvent)
        return;
    _selectedEvent->HistoricalFocusOnly = !_selectedEvent->HistoricalFocusOnly;
    isHistoricalFocusOnly = _selectedEvent->HistoricalFocusOnly;
}

void EventPanelGO::SetForceHumanApplyEvent()
{
    PlayClick();
    if (!_selectedEvent)
        return;
    _selectedEvent->ForceHumanApplyEvent = !_selectedEvent->ForceHumanApplyEvent;
    isForcedOnHumans = _selectedEvent->ForceHumanApplyEvent;
}

void EventPanelGO::SetAIOnlyEvent()
{
    PlayClick();
    if (!_selectedEvent)
        return;
    Event& event = *_selectedEvent;
    event.AIonly = !event.AIonly;
    // The two flags exclude each other: turning this one on turns the other off, but turning it
    // off leaves the other off, so both can be off. Both shown values are set again because either
    // may have changed.
    if (event.AIonly)
        event.HumansOnly = false;
    isAIOnly = event.AIonly;
    isHumansOnly = event.HumansOnly;
}

void EventPanelGO::SetHumanOnlyEvent()
{
    PlayClick();
    if (!_selectedEvent)
        return;
    Event& event = *_selectedEvent;
    event.HumansOnly = !event.HumansOnly;
    if (event.HumansOnly)
        event.AIonly = false;
    isAIOnly = event.AIonly;
    isHumansOnly = event.HumansOnly;
}

void MapEditorGO::ManageEventsPanel_Button()
{
    PlayClick();
    // OnCreate sets the instance and OnRemove clears it, so outside that span the button only
    // clicks.
    if (!EventPanelGO::instance)
        return;
    if (EventPanelGO::instance->IsShown())
        EventPanelGO::instance->Close();
    else
        EventPanelGO::instance->Open();
}
