/*
 * Turns a notification into the sentence its button shows. The type picks a pattern from a table,
 * the notification's fields are gathered into named parts, and the pattern is then put together
 * from translated texts and those parts. A type without a pattern shows its raw description, and a
 * pattern that lacks a part falls back to its substitute text or, without one, to the description.
 */
#include "ui/panels/notification_texts.h"

#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/tile.h"
#include "ui/panels/panel_kit.h"

#include <QRegularExpression>

namespace {

using enum NotificationTypes;

// In a pattern, {key} is a translated text, and <name> is one of the notification's own parts.
struct Wording {
    NotificationTypes type;
    const char* pattern;
    // For when a part is missing. Without it the description is shown as it is.
    const char* ifIncomplete = nullptr;
};

// Each name in angle brackets must be a key that PartsOf can insert, or the pattern will never be
// complete. Anything outside the brackets except a space is left out of the result, so wording
// belongs in the translations.
constexpr Wording kWordings[] = {
    {VP_LOST, "<place>{notif-lost vp}"},
    {UNIT_LOW_HEALTH, "<text>{notif-low health}"},
    {UNIT_NO_SUPPLIES, "<text>{notif-out of supplies}"},
    {UNIT_UNDER_ATTACK, "<victim>{notif-was attacked}<attacker>"},
    {UNIT_AMBUSH, "{notif-you ambushed}<text>"},
    {UNIT_KILLED, "<text>{notif-was killed}"},
    {UNIT_DESTROYED, "<text>{notif-was destroyed}"},
    {UNIT_SUNK, "<text>{notif-was sunk}"},
    {UNIT_SHOT_DOWN, "<text>{notif-was shot down}"},
    {UNIT_SURRENDERED, "<text>{notif-surrendered}"},
    {UNIT_BLEW_UP, "<text>{notif-detonated}"},
    {UNIT_CANNOT_FIND_PATH, "<text>{notif-no path found}"},
    {UNIT_REACHED_DESTINATION, "<text>{notif-reached destination}"},
    {UNIT_PURCHASE, "<sender>{notif-bought from you}<text>", "ERROR: UNIT PURCHASE."},
    {UNIT_TRANSFER, "<sender>{notif-transferred you}<text>", "ERROR: UNIT TRANSFER."},
    {VP_ANNEXED, "<sender>{txt-tile annexed}<tile>", "ERROR: VP ANNEXED."},
    {VP_RECEIVED, "<sender>{txt-tile transfer received}<tile>", "ERROR: VP RECEIVED."},
    {VP_OWNERSHIP_LOSS, "<sender>{txt-tile transfer lost ownership}<tile>", "ERROR: VP OWNERSHIP LOSS."},
    {RESEARCH_COMPLETE, "{notif-new tech}<text>"},
    {ALLIANCE_INVITATION, "<sender>{notif-player invited you in his alliance}<faction>",
     "ERROR: ALLIANCE PROPOSITION."},
    {ALLIANCE_PROPOSITION_ACCEPTED, "<sender>{info-alliance proposition accepted}",
     "ERROR: ALLIANCE PROPOSITION ACCEPTED."},
    {ALLIANCE_PROPOSITION_REJECTED, "<sender>{info-alliance proposition rejected}",
     "ERROR: ALLIANCE PROPOSITION REJECTED."},
    {MONEY_TRANSFER, "{notif-received funds 1} <amount>{notif-received funds 2}<sender>", "ERROR: MONEY PURCHASE."},
    {MONEY_TRANSFER_NEUTRALITY, "<sender>{info-sent you money}<amount>{txt-funds}",
     "ERROR: NEUTRALITY MONEY TRANSFER."},
    {COUNTRY_CHANGED, "{notif-your country changed}<country>"},
    {TERRITORY_LOSS, "{notif-you lost territory}"},
    {TERRITORY_GAIN, "{notif-you gained territory}"},
    {REINFORCEMENTS_PLAYER, "{notif-player got reinforcements}"},
    {REINFORCEMENTS_ALLIES, "{notif-allies got reinforcements}"},
    {REINFORCEMENTS_ENEMIES, "{notif-enemy got reinforcements}"},
};

// From "column:row", which comes from files and from other players.
const Tile* FindTile(const QString& p_description)
{
    // "3:7" gives column 3 and row 7. Everything after the first colon must be a number, so "3",
    // "3:" and "3:7:1" all yield null, as do ordinary descriptions.
    bool hasColumn = false;
    bool hasRow = false;
    const int x = p_description.section(u':', 0, 0).toInt(&hasColumn);
    const int y = p_description.section(u':', 1).toInt(&hasRow);
    return hasColumn && hasRow ? CurrentMap().FindTile(x, y) : nullptr;
}

QString NameOfPlace(const Tile& p_tile)
{
    // A city's own name comes first, then the convoy route, then the type of terrain. For a city
    // without a name the intact name is translated instead of the type.
    if (!p_tile.CityName.isEmpty())
        return p_tile.CityName;
    if (p_tile.isNavalConvoyRoute)
        return Text("Naval Convoy Route");
    return Text(p_tile.Type == TileType::kCity ? p_tile.GetIntactName() : p_tile.Type);
}

// Leaves out what the notification cannot supply instead of inserting blanks, since a missing key
// is how DescribeNotification notices that a pattern cannot be filled.
QHash<QString, QString> PartsOf(const Notification& p_notification)
{
    const QString& text = p_notification.Description;
    QHash<QString, QString> parts{{"text", text},
                                  {"amount", StaticClass::GetNumberText(p_notification.Amount, 'g', 7)}};
    // Only there is the description a country; any other would be reported as lacking its translation.
    if (p_notification.Type == NotificationTypes::COUNTRY_CHANGED)
        parts.insert("country", StaticClass::GetLocalizedCountry(text));
    // An unknown sender leaves out both the sender and the faction, so an invitation from one
    // shows its substitute text.
    if (const Player* sender = GameData::GetInstance().FindPlayerByName(p_notification.SenderName))
        parts.insert({{"sender", StaticClass::GetLocalizedCountry(sender->Country)},
                      {"faction", StaticClass::GetLocalizedFaction(sender->Faction)}});
    if (const Tile* tile = FindTile(text))
        parts.insert({{"tile", tile->GetLocalizedDisplayName()}, {"place", NameOfPlace(*tile)}});
    // "A;B" names the victim A and the attacker B; a third section would be ignored. Without a
    // semicolon the attack pattern lacks both parts and the description is shown whole.
    if (text.contains(u';'))
        parts.insert({{"victim", text.section(u';', 0, 0)}, {"attacker", text.section(u';', 1, 1)}});
    return parts;
}

} // namespace

QString DescribeNotification(const Notification& p_notification)
{
    const auto wording = std::ranges::find(kWordings, p_notification.Type, &Wording::type);
    if (wording == std::end(kWordings))
        return p_notification.Description;

    // Each match captures exactly one of three things: a translation key, a part's name or a
    // single space. The funds pattern thus yields a text, a space, the amount, a second text and
    // the sender.
    static const QRegularExpression piece(R"(\{(.+?)\}|<(\w+)>|( ))");
    const QHash<QString, QString> parts = PartsOf(p_notification);
    QString text;
    for (const QRegularExpressionMatch& match : piece.globalMatch(wording->pattern)) {
        // One missing part gives up the whole sentence, even if earlier pieces were already added.
        if (match.hasCaptured(2) && !parts.contains(match.captured(2)))
            return wording->ifIncomplete ? wording->ifIncomplete : p_notification.Description;
        // For a space the second capture is empty and no part has an empty name, so the lookup
        // returns its default, the captured space.
        text += match.hasCaptured(1) ? Text(match.captured(1)) : parts.value(match.captured(2), match.captured(3));
    }
    return text;
}
