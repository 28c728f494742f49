/*
 * Keeps a side's list of units together with the number each unit bears within its category.
 * AddUnit sets the owner and draws the lowest free number before the unit is stored; RemoveUnit
 * gives the number back for reuse. UnitCategoriesQuantity holds the numbers taken per category and
 * has to change along with CategoryID, which the three CategoryID methods see to. Adding and
 * removing are sent to the room on request, but not from the editor.
 */
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"

#include <algorithm>

namespace {

using enum UnitCategories;

constexpr UnitCategories kAllCategories[] = {
    DEFAULT,       INFANTRY,           INFANTRY_AT,  PROTO_INFANTRY, ENGINEER,      MARINE,       PARATROOPER,
    CAVALRY,       GARRISON,           MILITIA,      PARTISAN,       TANK,          PROTO_TANK,   ARTILLERY,
    SPG_ARTY,      PROTO_ARTILLERY,    AA,           SPG_AA,         PROTO_AA,      AT,           SPG_AT,
    PROTO_AT,      ARMOURED_TRAIN,     SPECIAL_UNIT, FIGHTER,        PROTO_FIGHTER, LIGHT_BOMBER, PROTO_LIGHT_BOMBER,
    HEAVY_BOMBER,  PROTO_HEAVY_BOMBER, SHIP,         PROTO_SHIP,     GUNBOAT,       SUBMARINE,    DESTROYER,
    LIGHT_CRUISER, HEAVY_CRUISER,      DREADNOUGHT,  BATTLECRUISER,  BATTLESHIP,    CARRIER,      BUILDING,
    COMMANDER};

constexpr int kLastCategoryID = 32766;

// 0 when every number is taken.
int16_t LowestFreeNumber(const OrderedSet<int16_t>& p_taken)
{
    // A set of n numbers cannot fill 1 to n + 1, so looking that far is enough and larger numbers
    // can be skipped. With 1, 2 and 4 taken there are 5 slots and the answer is 3; with 1, 2 and 3
    // taken it is 4. Slot 0 is not searched.
    std::vector<bool> isTaken(p_taken.size() + 2);
    for (const int16_t number : p_taken) {
        if (number > 0 && static_cast<size_t>(number) < isTaken.size())
            isTaken[number] = true;
    }
    const auto lowest = std::find(isTaken.begin() + 1, isTaken.end(), false) - isTaken.begin();
    return lowest <= kLastCategoryID ? static_cast<int16_t>(lowest) : int16_t{0};
}

} // namespace

void Player::AddUnit(std::shared_ptr<Unit> p_unit, bool p_sendRPC)
{
    p_unit->OwnerName = Name;
    p_unit->OwnerPlayer = this;
    // As a battle that opens from a save reckons it, and as every member of a room does for the unit that it is sent.
    p_unit->CalculateAndSetManpowerCost();
    AssignUnitCategoryID(*p_unit);
    p_unit->SetUnitCustomName();
    ListOfUnits.push_back(p_unit);
    if (p_sendRPC && !MenuState::isEditor)
        TurnState::Execute_RPC(Rpc::kAddUnit, Rpc::kOthers, *p_unit);
}

void Player::RemoveUnit(const Unit& p_unit, bool p_sendRPC)
{
    // A unit that arrives in a message is a copy whose ordinal has been cleared, so only its ID can find ours.
    auto found = std::ranges::find(ListOfUnits, &p_unit, &std::shared_ptr<Unit>::get);
    if (found == ListOfUnits.end())
        found = std::ranges::find(ListOfUnits, p_unit.ID, &Unit::ID);
    // A unit that is not in the list ends here, without a message to the others.
    if (found == ListOfUnits.end())
        return;

    // Keeps the unit alive after the list drops its pointer, since p_unit may be that very object
    // and is still sent below.
    const std::shared_ptr<Unit> removed = *found;
    RemoveUnitCategoryID(*removed);
    ListOfUnits.erase(found);
    if (p_sendRPC && !MenuState::isEditor)
        TurnState::Execute_RPC(Rpc::kRemoveUnit, Rpc::kOthers, p_unit, Name);
}

std::shared_ptr<Unit> Player::FindUnit(int p_id) const
{
    const auto found = std::ranges::find(ListOfUnits, p_id, &Unit::ID);
    return found != ListOfUnits.end() ? *found : nullptr;
}

void Player::AssignUnitCategoryID(Unit& p_unit)
{
    if (UnitCategoriesQuantity.IsNull())
        CheckForMissingUnitsCategories();
    OrderedSet<int16_t>& taken = UnitCategoriesQuantity[p_unit.GetUnitCategory()];
    p_unit.CategoryID = LowestFreeNumber(taken);
    // 0 means that the unit has no number, so it is never entered as taken.
    if (p_unit.CategoryID != 0)
        taken.insert(p_unit.CategoryID);
}

// The set is looked up by the unit's present category, so the number has to be given back before
// anything changes that category.
void Player::RemoveUnitCategoryID(Unit& p_unit)
{
    if (OrderedSet<int16_t>* taken = UnitCategoriesQuantity.Find(p_unit.GetUnitCategory()))
        taken->erase(p_unit.CategoryID);
    p_unit.CategoryID = 0;
}

void Player::TakeUnitCategoryID(Unit& p_unit, int16_t p_number)
{
    // The old number goes back first; otherwise it would stay taken with no unit bearing it.
    RemoveUnitCategoryID(p_unit);
    p_unit.CategoryID = p_number;
    if (p_number != 0)
        UnitCategoriesQuantity[p_unit.GetUnitCategory()].insert(p_number);
}

void Player::CheckForMissingUnitsCategories()
{
    for (const UnitCategories category : kAllCategories)
        UnitCategoriesQuantity.insert(category, {});
}

void Player::DestroyAndResetAllUnits()
{
    // Handlers of the signal may change the list, hence the copy. The signals go out before the
    // list is cleared, while the units still exist.
    for (const auto& unit : std::vector(ListOfUnits)) {
        if (unit->IsOnBoard())
            emit ModelEvents::Get().UnitLeavesBoard(*unit);
    }
    ListOfUnits.clear();
    // Dropping the taken numbers makes the numbering of new units start at 1 again.
    UnitCategoriesQuantity.SetNull();
    CheckForMissingUnitsCategories();
}

int Player::CountCurrCoreUnits() const
{
    return static_cast<int>(std::ranges::count(ListOfUnits, true, &Unit::IsCoreUnit));
}

bool Player::AreThereUnitsReadyForDeployment() const
{
    const bool takesTime = PlayerSettings::GetInstance().ProductionTakesTime;
    // Without production time, a remaining TurnToProduce does not hold a reserve unit back.
    return std::ranges::any_of(ListOfUnits, [takesTime](const auto& p_unit) {
        return p_unit->IsReserve && (!takesTime || p_unit->TurnToProduce == 0);
    });
}

bool Player::HasReachedMaxPurchaseLimit(const Unit& p_kind) const
{
    // A kind that was never bought has no entry and so has not reached its limit, whatever that
    // limit is.
    const int32_t* purchased = PurchasedUnits.Find(p_kind.Name);
    return purchased && *purchased >= p_kind.MaxPurchaseTime;
}
