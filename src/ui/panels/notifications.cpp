/*
 * Runs the list of messages that wait for the player. A rebuild copies the turn's notifications
 * and makes one button for each, and the two lists then stay in step so that a button's row finds
 * its notification. Following a message moves the camera to its place and, depending on its type,
 * offers to join an alliance or opens the tech tree. An invitation is answered with a notification
 * to its sender, whether it is accepted or dismissed.
 */
#include "ui/panels/notifications.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/notification.h"
#include "model/player.h"
#include "turns/turns.h"
#include "ui/confirmation.h"
#include "ui/panels/notification_texts.h"
#include "ui/panels/panel_kit.h"
#include "ui/panels/research.h"
#include "ui/panels/unit_classes.h"

namespace {

constexpr float kGlideSeconds = 0.3f;

void ShowPlace(Vec2 p_place)
{
    // The column has to be found first, because the vertical offset of row 0 depends on the
    // column. Taking that offset away leaves a whole number of row pitches, give or take rounding.
    const int x = RoundHalfEven(p_place.x / kColumnPitch);
    const int y = RoundHalfEven((p_place.y - HexCentre({x, 0}).y) / kRowPitch);
    if (TileGO* hex = MapGO::FindHex(x, y)) {
        emit BoardEvents::Get().CameraGlideRequested(hex->position, kGlideSeconds);
        emit BoardEvents::Get().HexHighlighted(*hex);
    }
}

void Answer(const Notification& p_invitation, bool p_accepts)
{
    const Player& us = *TurnState::currPlayer;
    const auto type =
        p_accepts ? NotificationTypes::ALLIANCE_PROPOSITION_ACCEPTED : NotificationTypes::ALLIANCE_PROPOSITION_REJECTED;
    const QString text = us.Country + (p_accepts ? " accepted" : " rejected") + " your alliance proposition.";
    // The name is set on the notification that Post returns; DescribeNotification finds the sender
    // by it when it words the answer.
    Notification::Post(type, p_invitation.SenderName, 0, 0, text, true)->SenderName = us.Name;
}

} // namespace

void NotificationManager::OnCreate()
{
    instance = this;
    connect(&BoardEvents::Get(), &BoardEvents::NotificationsChanged, this, &NotificationManager::Rebuild);
}

void NotificationManager::Rebuild()
{
    // Copied in the same order as the rows made below, since Follow and DestroyNotification use a
    // button's row as an index into this list.
    _shown = Turns::instance->shownNotifications;
    std::vector<NotificationButton> rows;
    rows.reserve(_shown.size());
    for (const auto& notification : _shown)
        rows.push_back({DescribeNotification(*notification), notification->IsImportant});
    buttons = std::move(rows);
}

void NotificationManager::Follow(int p_row)
{
    if (!buttons.Has(p_row))
        return;
    PlayClick();
    // A shared pointer of its own keeps the notification alive while the confirmation is open,
    // even if the list is rebuilt meanwhile.
    const std::shared_ptr<Notification> notification = _shown[p_row];
    // A position of 0, 0 stands for a message without a place, and the camera stays where it is.
    if (notification->PosX != 0 || notification->PosY != 0)
        ShowPlace({notification->PosX, notification->PosY});

    const Player* sender = GameData::GetInstance().FindPlayerByName(notification->SenderName);
    if (notification->Type == NotificationTypes::ALLIANCE_INVITATION && sender) {
        // The callback holds the notification and not its row, because rows shift when other
        // messages are removed.
        StaticClass::ShowConfirmationWindow(Text("info-confirmation join alliance") +
                                                StaticClass::GetLocalizedFaction(sender->Faction),
                                            [this, notification] { ConfirmJoinFaction(notification); });
    } else if (notification->Type == NotificationTypes::RESEARCH_COMPLETE) {
        TechTreeGO::instance->ManageTechTreePanel();
        TechTreeGO::instance->SelectFilter(UnitClassIndex(notification->UnitResearchedFilterType));
    }
}

void NotificationManager::DestroyNotification(int p_row)
{
    if (!buttons.Has(p_row))
        return;
    PlayUISound("Option select store");
    UIManager::HideTooltip();
    const std::shared_ptr<Notification> notification = _shown[p_row];
    // Closing any other kind of message sends nothing.
    if (notification->Type == NotificationTypes::ALLIANCE_INVITATION)
        Answer(*notification, false);
    RemoveButtonOf(notification);
}

void NotificationManager::ConfirmJoinFaction(const std::shared_ptr<Notification>& p_invitation)
{
    const Player* sender = GameData::GetInstance().FindPlayerByName(p_invitation->SenderName);
    // The invitation may have been dismissed while the confirmation was open. Its removal then
    // fails, and it is not accepted after it was rejected.
    if (!sender || !RemoveButtonOf(p_invitation))
        return;
    // The button is already gone by now, and the inviter gets no answer.
    if (TurnState::currPlayer->Faction == sender->Faction)
        return Toast("info-already in alliance");
    TurnState::currPlayer->ChangeFaction(sender->Faction, true, true);
    Answer(*p_invitation, true);
    RefreshSightAfterRelations();
}

bool NotificationManager::RemoveButtonOf(const std::shared_ptr<Notification>& p_notification)
{
    // Compares pointers, so two messages with equal text are not mixed up.
    const auto found = std::ranges::find(_shown, p_notification);
    if (found == _shown.end())
        return false;
    // The row is computed from the iterator, so this must come before the erase that invalidates
    // it.
    buttons.Remove(int(found - _shown.begin()));
    _shown.erase(found);
    return true;
}
