#include "model/notification.h"

#include "model/game_data.h"
#include "model/map.h"

#include <algorithm>

namespace {

// Neither the sender nor the amount tells two notifications apart. Invitations, which differ in nothing else, are
// all filed: their sender looks for an earlier one.
bool Repeats(const Notification& p_a, const Notification& p_b)
{
    if (p_a.Type == NotificationTypes::ALLIANCE_INVITATION)
        return false;
    return p_a.Type == p_b.Type && p_a.TurnCreated == p_b.TurnCreated && p_a.PosX == p_b.PosX && p_a.PosY == p_b.PosY &&
           p_a.OwnerName == p_b.OwnerName && p_a.Description == p_b.Description;
}

} // namespace

std::shared_ptr<Notification> Notification::Post(NotificationTypes p_notificationType,
                                                 const QString& p_targetPlayerName, float p_x, float p_y,
                                                 const QString& p_description, bool p_isImportant)
{
    Map& map = CurrentMap();
    auto notification = std::make_shared<Notification>();
    notification->TurnCreated = map.turnCount;
    notification->Type = p_notificationType;
    notification->OwnerName = p_targetPlayerName;
    notification->Description = p_description;
    notification->PosX = p_x;
    notification->PosY = p_y;
    notification->IsImportant = p_isImportant;

    if (std::ranges::none_of(map.Notifications, [&](const auto& p_filed) { return Repeats(*p_filed, *notification); }))
        map.Notifications.push_back(notification);
    return notification;
}
