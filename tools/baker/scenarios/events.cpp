/*
 * Turns the "on" statements of each side, and the orders after them, into events of the map.
 * WriteEvents walks the statements in order: an "on" opens an event whose condition SetTrigger
 * reads, and each later order adds its actions to that event through AddActions. Landings avoid
 * units already standing on the map, so the first day's forces must be deployed before this runs.
 */
#include "model/event.h"
#include "model/map.h"
#include "model/player.h"
#include "model/unit.h"
#include "roster.h"
#include "steps.h"

namespace {

// Each keyword here must also be among those that Draft allows in a side's section, or reading the
// scenario fails before it gets this far.
constexpr std::pair<const char*, ActionTypes> kActions[] = {
    {"say", ActionTypes::SHOW_MESSAGE},         {"pay", ActionTypes::ADD_MONEY},
    {"send", ActionTypes::ADD_UNIT_RESERVE},    {"land", ActionTypes::SPAWN_UNIT},
    {"join", ActionTypes::FACTION_CHANGE},      {"attack", ActionTypes::DECLARE_WAR},
    {"capitulate", ActionTypes::CAPITULATION},  {"seize", ActionTypes::CHANGE_VP_OWNERSHIP},
    {"revenue", ActionTypes::SET_FIXED_INCOME},
};

// How far from its position, in rows, a unit that lands may come ashore.
constexpr double kLandingReach = 9;

// The first word of the head picks the condition and the rest is its detail, as in "turn 5" or
// "1940-05-10 historically".
void SetTrigger(const Draft& p_draft, const Statement& p_trigger, Event& o_event)
{
    const QString kind = p_trigger.Head().section(u' ', 0, 0);
    const QString detail = p_trigger.Head().section(u' ', 1);
    // A date is tried first; "turn" and "losing" do not parse as ISO dates and fall through to the
    // branches below.
    if (const QDate day = QDate::fromString(kind, Qt::ISODate); day.isValid()) {
        o_event.SetCheckType(CheckTypes::DATE);
        o_event.CheckDate = DateTime(day.year(), day.month(), day.day());
        o_event.HistoricalFocusOnly = detail == "historically";
        if (!detail.isEmpty() && !o_event.HistoricalFocusOnly)
            p_trigger.Fail("only \"historically\" may follow a date");
    } else if (kind == "turn") {
        o_event.SetCheckType(CheckTypes::TURN_COUNT);
        o_event.CheckTurnCount = static_cast<int16_t>(p_trigger.Int(detail));
    } else if (kind == "losing") {
        o_event.SetCheckType(CheckTypes::VPS_LOSSES);
        // No side is passed, so the list may hold only names of towns, not kinds of place.
        for (const Town& town : p_draft.TownsIn(p_trigger, detail))
            o_event.VPsToBeLost.emplace_back(town.cell.x, town.cell.y);
    } else {
        p_trigger.Fail("an event happens on a date, on a turn or on losing towns");
    }
}

// Leaves the position alone, because a unit sent to the reserve has none; a landing sets it
// afterwards.
void SetUnit(const Recruit& p_recruit, EventAction& o_action)
{
    o_action.UnitName = p_recruit.kind->Name;
    o_action.UnitCountry = p_recruit.kind->Country;
    o_action.UnitLevel = static_cast<uint8_t>(p_recruit.level);
}

// The recruits of an order, who take no option but their experience.
std::vector<Recruit> Reinforcements(const Draft& p_draft, const Side& p_side, const UnitKindIndex& p_kinds,
                                    const Statement& p_order, const QString& p_list)
{
    std::vector<Recruit> roster = ReadRoster(p_draft, p_side, p_kinds, p_order, p_list);
    // SetUnit passes on just the name, country and level, so any option would be lost without a
    // word.
    for (const Recruit& recruit : roster)
        if (!recruit.options.isEmpty())
            p_order.Fail("reinforcements take no option but their experience");
    return roster;
}

// Each unit of a landing has a hex of its own, the nearest to its position that suits its kind and that no unit holds
// from the first day: a garrison would never leave it.
HexCell LandingCell(const Draft& p_draft, const Map& p_map, const Statement& p_order, QPointF p_point,
                    const Unit& p_kind, std::vector<HexCell>& io_taken)
{
    // Unlike a deployment, a landing asks for no friendly territory. Nearest calls this only for
    // cells on the map, so both lookups stay in range.
    const auto suits = [&](HexCell p_cell) {
        const Hex& hex = p_draft.At(p_cell);
        const Tile& tile = p_map.TileAt(p_cell.x, p_cell.y);
        const bool fits = p_kind.IsPlane()
                              ? !tile.AirUnit
                              : !tile.GroundUnit && (p_kind.IsBoat() ? hex.isWater && !hex.isLake : hex.IsOpenGround());
        return fits && !Contains(io_taken, p_cell);
    };
    const std::optional<HexCell> cell = p_draft.Nearest(p_point, kLandingReach, suits);
    if (!cell)
        p_order.Fail("there is no room here for " + p_kind.Name);
    // Landed units are not put on their tiles, so this list is what keeps them apart. It makes no
    // difference between air and ground: a plane and a ground unit of one order get separate
    // hexes.
    io_taken.push_back(*cell);
    return *cell;
}

// An order may yield several actions: "send" with three recruits adds three, while "pay" adds one.
// A roster or town list that turns out empty adds none.
void AddActions(const Draft& p_draft, const Map& p_map, const Side& p_side, const UnitKindIndex& p_kinds,
                const Statement& p_order, ActionTypes p_type, Event& o_event)
{
    // The reference is to the action itself, not to its slot in the list, so it stays valid when
    // further actions are added.
    const auto add = [&]() -> EventAction& {
        EventAction& action = *o_event.EventActions.emplace_back(std::make_shared<EventAction>());
        action.Type = p_type;
        // A message for one side would wait for a round that this side opens.
        if (p_type != ActionTypes::SHOW_MESSAGE)
            action.TargetPlayerName1 = p_side.player->Name;
        return action;
    };

    switch (p_type) {
    case ActionTypes::SHOW_MESSAGE: add().MessageText = p_order.Prose(); break;
    case ActionTypes::ADD_MONEY:
    case ActionTypes::SET_FIXED_INCOME: add().MoneyAmount = p_order.Int(p_order.text); break;
    case ActionTypes::FACTION_CHANGE: add().TargetFactionName = p_order.text; break;
    case ActionTypes::DECLARE_WAR:
        add().TargetPlayerName2 = p_draft.SideNamed(p_order, p_order.text).player->Name;
        break;
    case ActionTypes::ADD_UNIT_RESERVE:
        for (const Recruit& recruit : Reinforcements(p_draft, p_side, p_kinds, p_order, p_order.text))
            SetUnit(recruit, add());
        break;
    case ActionTypes::SPAWN_UNIT: {
        const QPointF point = p_draft.Locate(p_order, p_order.Head());
        // Starts afresh with each order, so two landings at one position may choose the same hex.
        std::vector<HexCell> taken;
        for (const Recruit& recruit : Reinforcements(p_draft, p_side, p_kinds, p_order, p_order.Body())) {
            // The hex is sought before the action is added. Recruits earlier in the roster choose
            // first and so get the nearer hexes.
            const HexCell cell = LandingCell(p_draft, p_map, p_order, point, *recruit.kind, taken);
            EventAction& action = add();
            SetUnit(recruit, action);
            action.PosX = cell.x;
            action.PosY = cell.y;
        }
        break;
    }
    case ActionTypes::CHANGE_VP_OWNERSHIP:
        // One action for each town listed; as in a trigger, kinds of place are not accepted.
        for (const Town& town : p_draft.TownsIn(p_order, p_order.text)) {
            EventAction& action = add();
            action.PosX = town.cell.x;
            action.PosY = town.cell.y;
        }
        break;
    // A capitulation needs nothing beyond its type and the side it concerns.
    default: add();
    }
}

} // namespace

void WriteEvents(const Draft& p_draft, const UnitKindIndex& p_kinds, Map& o_map)
{
    for (const Side& side : p_draft.sides) {
        // Reset for each side, so that an action before a side's first "on" fails instead of
        // joining the last event of the side before.
        Event* event = nullptr;
        for (const Statement& statement : side.source.statements) {
            if (statement.keyword == "on") {
                // The map owns the event through a shared pointer, so the raw pointer survives
                // later additions to the list.
                event = o_map.Events.emplace_back(std::make_shared<Event>(o_map.GetNewEventID())).get();
                event->Name = statement.Body();
                event->Group = side.player->Country;
                SetTrigger(p_draft, statement, *event);
            }
            // Statements that are no action, "on" itself among them, match no entry and pass
            // through.
            for (const auto& [keyword, type] : kActions) {
                if (statement.keyword != keyword)
                    continue;
                if (!event)
                    statement.Fail("an action must follow an \"on\"");
                AddActions(p_draft, o_map, side, p_kinds, statement, type, *event);
            }
        }
    }
}
