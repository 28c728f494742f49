/*
 * Carries out the small steps that order-giving panels share: feedback by signal, tests of whose
 * turn it is, refreshes after a change, and the handover of a unit. Toasts and sounds go out
 * through ModelEvents, so these functions need no panel. The handover acts for
 * TurnState::currPlayer and makes no test of turn or room itself.
 */
#include "ui/panels/panel_kit.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/helpers.h"
#include "model/model_events.h"
#include "model/notification.h"
#include "model/player.h"
#include "turns/turns.h"

QString Text(const QString& p_key)
{
    return LocalizationManager::Translate(p_key);
}

void Toast(const QString& p_key, const QString& p_suffix)
{
    // The suffix is appended after translation and so appears as it was passed.
    emit ModelEvents::Get().ToastRequested(Text(p_key) + p_suffix);
}

void PlayUISound(const QString& p_name)
{
    emit ModelEvents::Get().UISoundRequested(p_name);
}

QString CountryOf(const Player& p_side)
{
    return StaticClass::GetLocalizedCountry(p_side.Country).remove(u'.');
}

bool CheckLocalTurn()
{
    if (!Turns::IsLocalMembersTurn())
        Toast("error-not your turn");
    return Turns::IsLocalMembersTurn();
}

bool IsHumanInCharge()
{
    return !TurnState::currPlayer->IsComputer || MapGO::IsAIOnly;
}

bool MayGiveOrders()
{
    return Turns::IsLocalMembersTurn() && IsHumanInCharge();
}

void RefreshSightAfterRelations()
{
    if (MapGO::selectedUnitGO)
        MapGO::UnselectUnit();
    // Detections are cleared first, so the new fog does not start from those made under the old
    // relations.
    MapGO::ClearDetections();
    MapGO::RefreshFogOfWar();
}

void RefreshManpowerAndIncome()
{
    emit ModelEvents::Get().ManpowerChanged();
    MapGO::RefreshIncomePerTurnUI();
}

void AnnounceArmyChanged()
{
    emit BoardEvents::Get().CoreUnitsChanged();
    emit BoardEvents::Get().ReserveChanged();
    RefreshManpowerAndIncome();
}

QString DescribeHQPoints(const Player& p_side)
{
    return Text("txt-HQ points") + QString("%1 / %2").arg(p_side.HighCommandPoints).arg(p_side.GetMaxHQPoints());
}

bool CheckRoomForTransfer(const Unit& p_unit, const Player& p_receiver)
{
    // Units outside the core always pass. With a maximum of 10, a receiver with 9 core units has
    // room and one with 10 has none.
    const bool hasRoom =
        !p_unit.IsCoreUnit || p_receiver.CountCurrCoreUnits() < StaticClass::GetMaxCoreUnitsNumber(p_receiver);
    if (!hasRoom)
        Toast("error-transfer core unit");
    return hasRoom;
}

void GiveUnit(const std::shared_ptr<Unit>& p_unit, Player& p_receiver, Vec2 p_place)
{
    Player& giver = *TurnState::currPlayer;
    // The selection is dropped while the unit still belongs to the giver.
    if (p_unit->unitGO && MapGO::selectedUnitGO == p_unit->unitGO)
        MapGO::UnselectUnit();
    p_unit->Waypoints.Create();
    // The giver frees the unit's number before the receiver gives it a new one.
    giver.RemoveUnit(*p_unit, true);
    p_receiver.AddUnit(p_unit, true);

    Notification::Post(NotificationTypes::UNIT_TRANSFER, p_receiver.Name, p_place.x, p_place.y, p_unit->Name, true)
        ->SenderName = giver.Name;
    PlayUISound("Option select store");
    AnnounceArmyChanged();
}

void ForgetPurchase(const QString& p_kindName)
{
    // Find gives a null pointer for a kind with no entry, and the count stops at zero.
    if (int32_t* purchased = TurnState::currPlayer->PurchasedUnits.Find(p_kindName); purchased && *purchased > 0)
        --*purchased;
}
