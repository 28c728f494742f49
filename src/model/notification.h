#pragma once

#include "model/stream/record.h"

#include <QString>

#include <cstdint>
#include <memory>

// Stored in game files by value.
enum class NotificationTypes : uint8_t {
    DEFAULT,
    VP_LOST,
    UNIT_LOW_HEALTH,
    UNIT_NO_SUPPLIES,
    UNIT_UNDER_ATTACK,
    UNIT_AMBUSH,
    UNIT_KILLED,
    UNIT_DESTROYED,
    UNIT_SUNK,
    UNIT_SHOT_DOWN,
    UNIT_SURRENDERED,
    UNIT_BLEW_UP,
    UNIT_CANNOT_FIND_PATH,
    UNIT_REACHED_DESTINATION,
    UNIT_PURCHASE,
    UNIT_TRANSFER,
    VP_ANNEXED,
    VP_RECEIVED,
    VP_OWNERSHIP_LOSS,
    RESEARCH_COMPLETE,
    ALLIANCE_INVITATION,
    ALLIANCE_PROPOSITION_ACCEPTED,
    ALLIANCE_PROPOSITION_REJECTED,
    MONEY_TRANSFER,
    MONEY_TRANSFER_NEUTRALITY,
    COUNTRY_CHANGED,
    TERRITORY_LOSS,
    TERRITORY_GAIN,
    REINFORCEMENTS_PLAYER,
    REINFORCEMENTS_ALLIES,
    REINFORCEMENTS_ENEMIES,
};

constexpr const char* StreamName(NotificationTypes)
{
    return "NotificationTypes";
}

// A message that waits on the map for the start of its owner's turn.
class Notification {
public:
    static const RecordType& Fields();

    // Makes a notification and files it with the map, unless it repeats one of this turn. Either way the caller may
    // go on to fill in the amount, the sender and the filter type.
    static std::shared_ptr<Notification> Post(NotificationTypes p_notificationType, const QString& p_targetPlayerName,
                                              float p_x, float p_y, const QString& p_description, bool p_isImportant);

    int32_t TurnCreated = 0;
    NotificationTypes Type{};
    QString OwnerName;
    float Amount = 0;
    QString Description; // a unit's name, "x:y" of a hex, a country or a kind, by Type
    QString UnitResearchedFilterType;
    QString SenderName;
    float PosX = 0; // world position; 0, 0 when it concerns no place
    float PosY = 0;
    bool HasBeenShown = false;
    bool IsImportant = false;
};
