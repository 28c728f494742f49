/*
 * Gives events and actions their texts in the chosen language. Two tables pair each kind with a
 * translation key, and one template searches either of them for both public translators. The keys
 * are translated at each call, whereas the default name of an event is stored as finished text.
 */
#include "localisation/localization_manager.h"
#include "model/event.h"

#include <algorithm>
#include <span>

namespace {
template <class Kind> struct Label {
    Kind kind;
    const char* key;
};

// NONE must stay in front, as TranslateKind falls back to the first row. Rows are found by kind
// and not by position, so the stored numbers of the enum need not follow this order.
constexpr Label<CheckTypes> kCheckLabels[] = {
    {CheckTypes::NONE, "None"},
    {CheckTypes::TURN_COUNT, "eventtype-on turn count reached"},
    {CheckTypes::DATE, "eventtype-on date reached"},
    {CheckTypes::VP_LOSS, "eventtype-on vp loss"},
    {CheckTypes::VPS_LOSSES, "eventtype-on vps loss"},
    {CheckTypes::WAR_DECLARATION, "eventtype-on war declared"},
    {CheckTypes::ALLIANCE_MADE, "eventtype-on alliance made"},
    {CheckTypes::VPS_LOSSES_ONE_OF, "eventtype-on one of VPs lost"},
    {CheckTypes::UNIT_DESTROYED, "eventtype-on unit destroyed"},
};

// The fixed income and its percentage share one key; TranslateEventAction tells them apart.
constexpr Label<ActionTypes> kActionLabels[] = {
    {ActionTypes::NONE, "eventaction-no action"},
    {ActionTypes::ADD_MONEY, "eventaction-add money"},
    {ActionTypes::ADD_HQ_POINTS, "eventaction-add hq points"},
    {ActionTypes::CAPITULATION, "eventaction-capitulation"},
    {ActionTypes::SPAWN_UNIT, "eventaction-spawn unit"},
    {ActionTypes::MAKE_PEACE, "eventaction-make peace"},
    {ActionTypes::MAKE_ALLIANCE, "eventaction-make alliance"},
    {ActionTypes::FACTION_CHANGE, "eventaction-faction change"},
    {ActionTypes::DECLARE_WAR, "eventaction-declare war"},
    {ActionTypes::ADD_UNIT_RESERVE, "eventaction-add unit reserve"},
    {ActionTypes::CHANGE_VP_OWNERSHIP, "eventaction-change vp owner"},
    {ActionTypes::SHOW_MESSAGE, "eventaction-show message"},
    {ActionTypes::MAKE_PEACE_FACTION, "eventaction-faction peace"},
    {ActionTypes::DESTROY_TILE, "eventaction-destroy tile"},
    {ActionTypes::COUNTRY_CHANGE, "eventaction-country change"},
    {ActionTypes::RESET_INCOME, "eventaction-reset income"},
    {ActionTypes::SET_FIXED_INCOME, "eventaction-set fixed income"},
    {ActionTypes::SET_FIXED_INCOME_PERCENT, "eventaction-set fixed income"},
    {ActionTypes::SET_FIXED_INCOME_FROM_BASE_INCOME_PERCENT, "eventaction-set fixed income from base income"},
    {ActionTypes::ADD_FIXED_INCOME, "eventaction-add fixed income"},
    {ActionTypes::SET_TILE, "eventaction-update tile"},
    {ActionTypes::ADD_VP, "eventaction-add vp"},
    {ActionTypes::REMOVE_VP, "eventaction-remove vp"},
    {ActionTypes::SET_TILE_NAME, "eventaction-set tile name"},
    {ActionTypes::ADD_PLAYER, "eventaction-add player"},
    {ActionTypes::REMOVE_PLAYER, "eventaction-remove player"},
};

// An unknown kind reads as the first.
template <class Kind> QString TranslateKind(std::span<const Label<Kind>> p_labels, Kind p_kind)
{
    // Callers name the template argument themselves, as it cannot be deduced from a plain array
    // passed as a span.
    const auto found = std::ranges::find(p_labels, p_kind, &Label<Kind>::kind);
    return LocalizationManager::Translate(found != p_labels.end() ? found->key : p_labels.front().key);
}
} // namespace

void Event::SetDefaultName()
{
    // The name keeps the language in which the event was created, even if the player later changes
    // it.
    Name = LocalizationManager::Translate("txt-new event");
}

QString Event::TranslateEventCheck(CheckTypes p_kind)
{
    return TranslateKind<CheckTypes>(kCheckLabels, p_kind);
}

QString EventAction::TranslateEventAction(ActionTypes p_kind)
{
    const QString label = TranslateKind<ActionTypes>(kActionLabels, p_kind);
    // Without the suffix, two actions would read the same in a list.
    return p_kind == ActionTypes::SET_FIXED_INCOME_PERCENT ? label + " (%)" : label;
}
