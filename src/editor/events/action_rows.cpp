/*
 * Shows the actions of the selected event as rows and lets the player edit them. SlotOf turns an
 * action into the values of a row; the setters find the action with ActionAt, change it and have
 * the row built anew from it, so the event decides what is shown. Dropdown choices arrive as
 * indexes, so a setter must use the same list, in the same order, that SlotOf numbered. Adding,
 * cloning or deleting an action rebuilds all rows, while a setter for a single value replaces only
 * its own.
 */
#include "content/databases.h"
#include "editor/events/entries.h"
#include "editor/events/event_panel.h"
#include "editor/events/side_choices.h"
#include "editor/map_editor.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/terrain_setup.h"
#include "model/tile.h"
#include "model/tile_kinds.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "ui/battle/store/store.h"

#include <QCollator>
#include <algorithm>

namespace {

using enum ActionTypes;

// The kinds that the list offers, in the order of their values. Adding or removing a side is left to the game itself.
constexpr int kOfferedKinds = 24;
constexpr float kToastSeconds = 2;
// The range to which a unit's level is held, whether it is typed or comes with a unit from the
// store.
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 5;
// Lengths of the entered text in characters, not limits on its value.
constexpr int kShortAmount = 3;
constexpr int kLongAmount = 5;
// What an action starts with when it becomes SET_TILE, together with the summer season. SlotOf
// looks for it among the tiles of that season and shows choice 0 if it isn't there.
constexpr QLatin1StringView kNewTile{"Airport"};

// What the row shows for each kind. The first target stands first wherever the kind has one.
struct ActionFields {
    // SlotOf searches by this value, so the order of the table doesn't matter. A kind without an
    // entry would show no fields.
    ActionTypes kind;
    QStringList fields;
};

// clang-format off
const ActionFields kActionFields[] = {
    {NONE,                 {"target1"}},
    {ADD_MONEY,            {"target1", "amount"}},
    {ADD_HQ_POINTS,        {"target1", "hqPoints"}},
    {CAPITULATION,         {"target1"}},
    {SPAWN_UNIT,           {"target1", "unitButton", "unitCountry", "unit", "unitName", "level", "x", "y"}},
    {MAKE_PEACE,           {"target1", "target2"}},
    {MAKE_ALLIANCE,        {"target1", "target2"}},
    {FACTION_CHANGE,       {"target1", "faction"}},
    {DECLARE_WAR,          {"target1", "target2"}},
    {ADD_UNIT_RESERVE,     {"target1", "unitButton", "unitCountry", "unit", "unitName", "level"}},
    {CHANGE_VP_OWNERSHIP,  {"target1", "x", "y", "originalOwner"}},
    {SHOW_MESSAGE,         {"target1", "message"}},
    {MAKE_PEACE_FACTION,   {"target1", "faction"}},
    {DESTROY_TILE,         {"x", "y"}},
    {COUNTRY_CHANGE,       {"target1", "countryText"}},
    {RESET_INCOME,         {"target1"}},
    {SET_FIXED_INCOME,     {"target1", "amount"}},
    {SET_FIXED_INCOME_PERCENT, {"target1", "amount"}},
    {SET_FIXED_INCOME_FROM_BASE_INCOME_PERCENT, {"target1", "amount"}},
    {ADD_FIXED_INCOME,     {"target1", "amount"}},
    {SET_TILE,             {"season", "tile", "x", "y"}},
    {ADD_VP,               {"target1", "x", "y"}},
    // The side is what the removal is set up and carried out by.
    {REMOVE_VP,            {"target1", "x", "y"}},
    {SET_TILE_NAME,        {"city", "x", "y"}},
    {ADD_PLAYER,           {"countries", "playerIndex", "faction", "ideology"}},
    {REMOVE_PLAYER,        {"target1"}},
};
// clang-format on

int AmountLength(ActionTypes p_kind)
{
    // For a percentage 100 fits and 1000 doesn't, while the other kinds take up to 99999. SlotOf
    // passes the length to the row, and SetMoneyAmount applies the same limit to what arrives.
    return p_kind == SET_FIXED_INCOME_PERCENT || p_kind == SET_FIXED_INCOME_FROM_BASE_INCOME_PERCENT ? kShortAmount
                                                                                                     : kLongAmount;
}

// The caller chooses the result for a missing value: 0 falls on the first choice, while -1 stands
// for no choice or, with 1 added, for the "None" in front of the unit countries.
int IndexIn(const std::vector<QString>& p_list, const QString& p_value, int p_absent)
{
    const auto found = std::ranges::find(p_list, p_value);
    return found == p_list.end() ? p_absent : int(found - p_list.begin());
}

// A tile offered by its name in the player's language, as the battle names a tile. Where several tiles go by one
// name, as the roads of every shape do, the tile's own name, in the player's language too, tells them apart.
struct TileChoice {
    // The key that an action stores. The label serves only for showing and sorting.
    QString name;
    QString label;
};

// The order of this list gives the tile dropdown its numbers, so SlotOf and SetEventTile both have
// to draw on it.
std::vector<TileChoice> TileChoicesOfSeason(const QString& p_season)
{
    std::vector<TileChoice> choices;
    for (const auto& tile : StaticClass::GetAllTiles()) {
        if (tile->Season == p_season)
            choices.push_back({tile->Name, tile->GetLocalizedDisplayName()});
    }
    // Labels are changed in a copy while the counting uses the untouched list. With a single list
    // and two tiles labelled Road, the first would be renamed and the second, now counted once,
    // would stay bare.
    std::vector<TileChoice> labelled = choices;
    for (TileChoice& choice : labelled) {
        const bool isShared = std::ranges::count(choices, choice.label, &TileChoice::label) > 1;
        const QString own = StaticClass::GetLocalizedTileName(choice.name);
        // For the shared label Road, the own name "Road bend" replaces it, while "Bend" gives
        // "Road (Bend)". An own name equal to the label would tell nothing apart and is left out.
        if (isShared && own != choice.label)
            choice.label = own.startsWith(choice.label) ? own : choice.label + " (" + own + ')';
    }
    const QCollator collator;
    // The collator orders by the rules of the locale and not by character codes. Tiles with equal
    // labels keep the order of GetAllTiles, so repeated calls number them alike.
    std::ranges::stable_sort(labelled, [&](const TileChoice& p_a, const TileChoice& p_b) {
        return collator.compare(p_a.label, p_b.label) < 0;
    });
    return labelled;
}

// Keeps the order of the labels, so the index of a choice finds the matching name.
std::vector<QString> TileNamesOfSeason(const QString& p_season)
{
    std::vector<QString> names;
    for (const TileChoice& choice : TileChoicesOfSeason(p_season))
        names.push_back(choice.name);
    return names;
}

// No country gives no names. A name that several units of the country share is offered once, since
// the action stores only the name.
std::vector<QString> UnitNamesOfCountry(const QString& p_country)
{
    std::vector<QString> names;
    if (p_country.isEmpty())
        return names;
    for (const auto& unit : StaticClass::GetAllUnits()) {
        if (unit->Country == p_country && !Contains(names, unit->Name))
            names.push_back(unit->Name);
    }
    const QCollator collator;
    std::ranges::stable_sort(names,
                             [&](const QString& p_a, const QString& p_b) { return collator.compare(p_a, p_b) < 0; });
    return names;
}

// Keeps order and length, so the index of a text is also that of the raw name. The seasons go
// through the same lookup as the countries.
QStringList Translated(const std::vector<QString>& p_names)
{
    QStringList texts;
    for (const QString& name : p_names)
        texts << StaticClass::GetLocalizedCountry(name);
    return texts;
}

void Toast(const char* p_key)
{
    emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate(p_key), kToastSeconds);
}

} // namespace

// Null without a selected event or for a row outside its list, so a caller that gets an action may
// use _selectedEvent without a test of its own. The event keeps the action; the pointer isn't
// meant to outlast the call.
EventAction* EventPanelGO::ActionAt(int p_row) const
{
    if (!_selectedEvent || p_row < 0 || p_row >= int(_selectedEvent->EventActions.size()))
        return nullptr;
    return _selectedEvent->EventActions[size_t(p_row)].get();
}

// Renews the choices along with the rows. Without a selected event the rows are emptied, but the
// choices are filled all the same.
void EventPanelGO::RefreshActions()
{
    QStringList kinds;
    for (int kind = 0; kind < kOfferedKinds; ++kind)
        kinds << EventAction::TranslateEventAction(ActionTypes(kind));
    actionTypeNames = kinds;
    targetNames = SideChoices::Labels("None");
    seasonNames = Translated(MenuState::listOfAllSeasons);
    countryNames = Translated(MenuState::listOfAllCountries);
    // Uses the countryNames set just above and puts one entry in front, so a country stands one
    // place further back here than in listOfAllCountries. SlotOf and SetEventUnitCountry allow for
    // that.
    unitCountryNames = QStringList{LocalizationManager::Translate("None")} + countryNames();

    std::vector<EventActionSlot> rows;
    if (_selectedEvent) {
        for (const auto& action : _selectedEvent->EventActions)
            rows.push_back(SlotOf(*action));
    }
    actions = std::move(rows);
}

void EventPanelGO::RefreshAction(int p_row)
{
    if (const EventAction* action = ActionAt(p_row); action && actions.Has(p_row))
        actions.Set(p_row, SlotOf(*action));
}

// Puts the text as typed into the row, ahead of the RefreshAction that replaces it with the stored
// value. With level 5 stored and 9 typed, the row goes from 5 to 9 and back to 5, so it does
// change although the stored value doesn't.
void EventPanelGO::EchoInRow(int p_row, QString EventActionSlot::*p_field, const QString& p_text)
{
    if (!actions.Has(p_row))
        return;
    EventActionSlot typed = actions[p_row];
    typed.*p_field = p_text;
    actions.Set(p_row, std::move(typed));
}

EventActionSlot EventPanelGO::SlotOf(const EventAction& p_action) const
{
    const auto shown = std::ranges::find(kActionFields, p_action.Type, &ActionFields::kind);
    const std::vector<TileChoice> tileChoices = TileChoicesOfSeason(p_action.TileSeason);
    std::vector<QString> tiles;
    QStringList tileNames;
    for (const TileChoice& choice : tileChoices) {
        tiles.push_back(choice.name);
        tileNames << choice.label;
    }
    const std::vector<QString> units = UnitNamesOfCountry(p_action.UnitCountry);
    QStringList unitNames;
    for (const QString& name : units)
        unitNames << name;
    // A kind outside the offered ones has no place in the list and shows as choice 0, though its
    // fields, found above, still follow the real kind.
    const int kind = int(p_action.Type);
    // Values missing from their lists show as choice 0, but a missing unit gives -1, no choice.
    // The action itself isn't touched. A unit picked in the store supplies the picture, and its
    // name goes before UnitName.
    return {
        .kind = kind >= 0 && kind < kOfferedKinds ? kind : 0,
        .fields = shown == std::end(kActionFields) ? QStringList() : shown->fields,
        .isSetUp = p_action.IsActionSetup(),
        .target1 = SideChoices::ChoiceOf(p_action.TargetPlayerName1),
        .target2 = SideChoices::ChoiceOf(p_action.TargetPlayerName2),
        .season = IndexIn(MenuState::listOfAllSeasons, p_action.TileSeason, 0),
        .tileNames = tileNames,
        .tile = IndexIn(tiles, p_action.TileName, 0),
        .country = IndexIn(MenuState::listOfAllCountries, p_action.TargetCountryName, 0),
        .unitCountry = IndexIn(MenuState::listOfAllCountries, p_action.UnitCountry, -1) + 1,
        .unitNames = unitNames,
        .unit = IndexIn(units, p_action.UnitName, -1),
        .unitPicture = p_action.Unit ? StaticClass::GetUnitSprite(*p_action.Unit) : QString(),
        .amountLength = AmountLength(p_action.Type),
        .message = p_action.MessageText,
        .city = p_action.CityName,
        .faction = p_action.TargetFactionName,
        .ideology = p_action.TargetIdeology,
        .countryText = p_action.TargetCountryName,
        .amount = QString::number(p_action.MoneyAmount),
        .hqPoints = QString::number(p_action.HQPointsAmount),
        .posX = QString::number(p_action.PosX),
        .posY = QString::number(p_action.PosY),
        .level = QString::number(p_action.UnitLevel),
        .playerIndex = QString::number(p_action.PlayerIndex),
        .unitName = p_action.Unit ? p_action.Unit->Name : p_action.UnitName,
        .isOriginalOwnerOnly = p_action.OriginalOwnerOnly,
    };
}

void EventPanelGO::AddAction_Button()
{
    PlayClick();
    if (!_selectedEvent)
        return;
    auto action = std::make_shared<EventAction>();
    const QString& group = _selectedEvent->Group;
    // An event that belongs to a side starts its action with that side as first target and its
    // country as unit country. For other events both keep their defaults.
    if (!group.isEmpty() && group != kNoEventGroup) {
        if (const Player* side = GameData::GetInstance().FindPlayerByCountry(group)) {
            action->TargetPlayerName1 = side->Name;
            action->UnitCountry = side->Country;
        }
    }
    _selectedEvent->EventActions.Create();
    _selectedEvent->EventActions.push_back(std::move(action));
    RefreshEventList();
    RefreshActions();
}

void EventPanelGO::SetActionType(int p_row, int p_kind)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    if (!action || p_kind < 0 || p_kind >= kOfferedKinds)
        return;
    // Set first, since the steps below go by it. Amounts, position, message and second target
    // stay, so trying another kind doesn't lose them.
    action->Type = ActionTypes(p_kind);
    if (action->Type == SET_TILE) {
        action->TileName = kNewTile;
        action->TileSeason = Seasons::kSummer;
    } else {
        action->TileName = action->TileSeason = QString();
    }
    // Replaces a target chosen earlier, but only when the event's group is the country of a
    // player.
    if (action->Type == SPAWN_UNIT) {
        if (const Player* side = GameData::GetInstance().FindPlayerByCountry(_selectedEvent->Group))
            action->TargetPlayerName1 = side->Name;
    }
    // Emptied for all kinds, which also drops the country that AddAction_Button filled in.
    action->UnitCountry = action->UnitName = QString();
    RefreshAction(p_row);
    RefreshEventList();
}

void EventPanelGO::SetPlayerTarget1(int p_row, int p_choice)
{
    SetTarget(p_row, p_choice, &EventAction::TargetPlayerName1);
}

void EventPanelGO::SetPlayerTarget2(int p_row, int p_choice)
{
    SetTarget(p_row, p_choice, &EventAction::TargetPlayerName2);
}

// The first choice is none.
void EventPanelGO::SetTarget(int p_row, int p_choice, QString EventAction::*p_field)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    const Player* side = SideChoices::SideAt(p_choice);
    // Choice 0 clears the target, so a missing side is accepted for that choice alone.
    if (!action || (p_choice != 0 && !side))
        return;
    action->*p_field = side ? side->Name : QString();
    RefreshAction(p_row);
    RefreshEventList();
}

// The tile keeps its name where the new season has a tile of it; elsewhere it becomes the first that the list shows.
void EventPanelGO::SetEventSeason(int p_row, int p_choice)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    const auto& seasons = MenuState::listOfAllSeasons;
    if (!action || p_choice < 0 || p_choice >= int(seasons.size()))
        return;
    action->TileSeason = seasons[size_t(p_choice)];
    const std::vector<QString> tiles = TileNamesOfSeason(action->TileSeason);
    // A season without tiles leaves the old name standing, as there is no first tile to take.
    if (!tiles.empty() && !Contains(tiles, action->TileName))
        action->TileName = tiles.front();
    RefreshAction(p_row);
    RefreshEventList();
}

void EventPanelGO::SetEventTile(int p_row, int p_choice)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    if (!action)
        return;
    // Built again from the season stored in the action, which gives the order that the row was
    // numbered by.
    const std::vector<QString> tiles = TileNamesOfSeason(action->TileSeason);
    if (p_choice < 0 || p_choice >= int(tiles.size()))
        return;
    action->TileName = tiles[size_t(p_choice)];
    RefreshAction(p_row);
    RefreshEventList();
}

void EventPanelGO::SetNewPlayerCountry(int p_row, int p_choice)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    const auto& countries = MenuState::listOfAllCountries;
    if (!action || p_choice < 0 || p_choice >= int(countries.size()))
        return;
    // SetTargetCountry writes the same member as free text, and SlotOf shows it both as a list
    // choice and as text.
    action->TargetCountryName = countries[size_t(p_choice)];
    RefreshAction(p_row);
    RefreshEventList();
}

void EventPanelGO::SetCheckOriginalOwner(int p_row)
{
    PlayClick();
    if (EventAction* action = ActionAt(p_row)) {
        action->OriginalOwnerOnly = !action->OriginalOwnerOnly;
        RefreshAction(p_row);
    }
}

void EventPanelGO::SetTextMessage(int p_row, const QString& p_text)
{
    SetActionText(p_row, &EventAction::MessageText, p_text, false);
}

void EventPanelGO::SetCityName(int p_row, const QString& p_text)
{
    SetActionText(p_row, &EventAction::CityName, p_text, false);
}

void EventPanelGO::SetTargetFaction(int p_row, const QString& p_text)
{
    SetActionText(p_row, &EventAction::TargetFactionName, p_text, true);
}

void EventPanelGO::SetTargetIdeology(int p_row, const QString& p_text)
{
    SetActionText(p_row, &EventAction::TargetIdeology, p_text, true);
}

void EventPanelGO::SetTargetCountry(int p_row, const QString& p_text)
{
    SetActionText(p_row, &EventAction::TargetCountryName, p_text, true);
}

// Serves the text setters. With p_isReadiness the event list is refreshed too; a message or city
// name changes only its row.
void EventPanelGO::SetActionText(int p_row, QString EventAction::*p_field, const QString& p_text, bool p_isReadiness)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    if (!action)
        return;
    action->*p_field = p_text;
    RefreshAction(p_row);
    if (p_isReadiness)
        RefreshEventList();
}

// At most as many characters as the kind allows: three for a percentage, five for money.
void EventPanelGO::SetMoneyAmount(int p_row, const QString& p_text)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    if (!action)
        return;
    // Blanks around the number don't count towards its length. An entry that is too long or
    // unreadable leaves the amount alone, and the old number returns to the row.
    const std::optional<int32_t> amount = ParseEntry<int32_t>(p_text);
    if (amount && p_text.trimmed().size() <= AmountLength(action->Type))
        action->MoneyAmount = *amount;
    EchoInRow(p_row, &EventActionSlot::amount, p_text);
    RefreshAction(p_row);
}

void EventPanelGO::SetHQpointsAmount(int p_row, const QString& p_text)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    if (!action)
        return;
    if (const std::optional<int16_t> points = ParseEntry<int16_t>(p_text))
        action->HQPointsAmount = *points;
    EchoInRow(p_row, &EventActionSlot::hqPoints, p_text);
    RefreshAction(p_row);
}

void EventPanelGO::SetUnitLevel(int p_row, const QString& p_text)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    if (!action)
        return;
    // Held to the range while still 32 bits wide. Narrowed first, 260 would turn into 4 and pass
    // for a valid level; this way it becomes 5.
    if (const std::optional<int32_t> level = ParseEntry<int32_t>(p_text))
        action->UnitLevel = uint8_t(std::clamp(*level, kLowestLevel, kHighestLevel));
    EchoInRow(p_row, &EventActionSlot::level, p_text);
    RefreshAction(p_row);
}

void EventPanelGO::SetEventPosXSpawnUnit(int p_row, const QString& p_text)
{
    SetActionCoordinate(p_row, true, p_text);
}

void EventPanelGO::SetEventPosYSpawnUnit(int p_row, const QString& p_text)
{
    SetActionCoordinate(p_row, false, p_text);
}

void EventPanelGO::SetActionCoordinate(int p_row, bool p_isX, const QString& p_text)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    if (!action)
        return;
    const Map& map = CurrentMap();
    if (const std::optional<int32_t> typed = ParseEntry<int32_t>(p_text)) {
        // On a map 40 tiles wide, 40 becomes 39 and the toast appears, while 39 passes in silence.
        // The size must be at least 1, since std::clamp needs a lower bound that isn't above the
        // upper one.
        const int kept = std::clamp(*typed, 0, (p_isX ? map.SizeX : map.SizeY) - 1);
        if (kept != *typed)
            Toast("error-tile does not exist");
        (p_isX ? action->PosX : action->PosY) = kept;
    }
    EchoInRow(p_row, p_isX ? &EventActionSlot::posX : &EventActionSlot::posY, p_text);
    RefreshAction(p_row);
}

void EventPanelGO::SetPlayerIndex(int p_row, const QString& p_text)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    if (!action)
        return;
    const std::optional<uint8_t> index = ParseEntry<uint8_t>(p_text);
    const auto sides = int(GameData::GetInstance().listOfPlayers.size());
    // Unlike the other number fields, an unreadable entry sets 0 here and doesn't keep the old
    // value. With four sides 9 becomes 4, so the place after the last side can still be given.
    action->PlayerIndex = index ? uint8_t(std::min<int>(*index, sides)) : 0;
    EchoInRow(p_row, &EventActionSlot::playerIndex, p_text);
    RefreshAction(p_row);
    RefreshEventList();
}

// The unit is picked in the store, as the side that is to have it.
void EventPanelGO::SetUnit(int p_row)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    if (!action)
        return;
    Player* side = GameData::GetInstance().FindPlayerByName(action->TargetPlayerName1);
    if (!side || !StoreGO::instance)
        return;
    // Set before the store opens, and the editor's player slots are refreshed to follow the new
    // current player.
    TurnState::currPlayer = side;
    if (MapEditorGO::instance)
        MapEditorGO::instance->RefreshListOfPlayerSlots();
    // The callback may run after the action has been deleted. A weak pointer lets it notice that,
    // which the raw pointer from ActionAt couldn't.
    const std::weak_ptr<EventAction> picking = _selectedEvent->EventActions[size_t(p_row)];
    StoreGO::instance->OpenPanelInEventMode([picking](std::shared_ptr<Unit> p_unit) {
        const std::shared_ptr<EventAction> action = picking.lock();
        if (!action || !p_unit)
            return;
        // Stored even when the panel is gone, and ahead of OnBoughtUnit, which reads the unit from
        // the action.
        action->Unit = std::move(p_unit);
        if (instance)
            instance->OnBoughtUnit(*action);
    });
    RefreshEventList();
}

// Needs o_action.Unit to be set. It gets the action without a row number, so it rebuilds all rows.
void EventPanelGO::OnBoughtUnit(EventAction& o_action)
{
    o_action.UnitLevel = uint8_t(std::clamp<int>(o_action.Unit->Lvl, kLowestLevel, kHighestLevel));
    RefreshActions();
    RefreshEventList();
}

void EventPanelGO::SetEventUnitCountry(int p_row, int p_choice)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    const auto& countries = MenuState::listOfAllCountries;
    // Choice 0 is "None", so the last valid choice equals the number of countries, hence > and not
    // >=.
    if (!action || p_choice < 0 || p_choice > int(countries.size()))
        return;
    // Choice 3 stores entry 2, which SlotOf turns back into 3. The unit name is emptied with it,
    // as it was chosen from the former country's list.
    action->UnitCountry = p_choice == 0 ? QString() : countries[size_t(p_choice - 1)];
    action->UnitName = QString();
    RefreshAction(p_row);
    RefreshEventList();
}

void EventPanelGO::SetEventUnit(int p_row, int p_choice)
{
    PlayClick();
    EventAction* action = ActionAt(p_row);
    if (!action)
        return;
    const std::vector<QString> units = UnitNamesOfCountry(action->UnitCountry);
    // Emptied before the choice is checked, so an index outside the list means no name, and a unit
    // from the store then stays.
    action->UnitName = QString();
    // A unit chosen by name takes the place of one picked in the store, which would otherwise be the one spawned.
    if (p_choice >= 0 && p_choice < int(units.size())) {
        action->UnitName = units[size_t(p_choice)];
        action->Unit.reset();
    }
    RefreshAction(p_row);
    RefreshEventList();
}

void EventPanelGO::CloneAction_Button(int p_row)
{
    PlayClick();
    const EventAction* action = ActionAt(p_row);
    if (!action)
        return;
    // The copy goes to the end of the list and not next to its original.
    _selectedEvent->EventActions.push_back(action->Clone());
    RefreshEventList();
    RefreshActions();
}

void EventPanelGO::DeleteAction_Button(int p_row)
{
    PlayClick();
    if (!ActionAt(p_row))
        return;
    auto& list = _selectedEvent->EventActions;
    // The actions behind it move up by one, so their old row numbers no longer fit and all rows
    // have to be rebuilt.
    list.erase(list.begin() + p_row);
    RefreshEventList();
    RefreshActions();
}
