/*
 * Carries out the event actions that concern whole sides: peace, alliance, war, a new faction or
 * country, and the entry or removal of a side. Diplomatic actions first ask whether the event may
 * act for the side, then change the players' relations, show the news on this board through
 * BoardEvents and send it to the other members. Failed covers a missing side, one that may not act
 * and a faction it already has; Refused is kept for a change that would end the human's war.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "turns/events/actions.h"
#include "turns/turns.h"

namespace {

using enum ActionResult;

constexpr QLatin1StringView kWinterWarFaction{"Winter War"};
constexpr QLatin1StringView kBalticStatesFaction{"Baltic States"};

// A human makes his own foreign policy, unless the event insists.
bool MayAct(const EventRun& p_run, const Player& p_side)
{
    return p_side.IsComputer || p_run.event.ForceHumanApplyEvent;
}

// Null also when the first side may not act.
Player* FindCounterpart(const EventRun& p_run, const EventAction& p_action, const Player& p_side)
{
    // Only the first side is asked for permission; the counterpart may be a human even when the
    // event does not insist.
    return MayAct(p_run, p_side) ? GameData::GetInstance().FindPlayerByName(p_action.TargetPlayerName2) : nullptr;
}

void ShowRelationship(const Player& p_side, const Player& p_other, const char* p_textKey)
{
    emit BoardEvents::Get().RelationshipChanged(p_side.Country, p_other.Country,
                                                LocalizationManager::Translate(p_textKey));
}

void SendRelationship(const Player& p_side, const Player& p_other, const char* p_textKey)
{
    // The text is translated before it is sent, so the message carries the sender's language.
    Turns::Execute_RPC(Rpc::kShowRelationshipWindow, Rpc::kOthers, p_side.Country, p_other.Country,
                       LocalizationManager::Translate(p_textKey));
}

// DeclareWar calls the two halves separately, because there the war is entered between showing and
// sending.
void AnnounceRelationship(const Player& p_side, const Player& p_other, const char* p_textKey)
{
    ShowRelationship(p_side, p_other, p_textKey);
    SendRelationship(p_side, p_other, p_textKey);
}

void SignPeace(Player& p_side, Player& p_other)
{
    p_side.RemoveWarWith(p_other, true);
    AnnounceRelationship(p_side, p_other, "relationship-made peace");
}

// The attacker's faction is weighed before the victim's ideology. A fascist victim of the Axis
// therefore joins the Allies, while a fascist victim of the Communists joins the Axis. An ideology
// that none of the tests knows leaves the victim neutral.
QLatin1StringView FactionOfAttackedNeutral(const Player& p_attacker, const Player& p_victim)
{
    if (p_attacker.Faction == Factions::kAxis)
        return Factions::kAllies;
    if (p_attacker.Faction == Factions::kAllies || p_victim.Ideology == Ideologies::kFascism)
        return Factions::kAxis;
    if (p_victim.Ideology == Ideologies::kDemocracy || p_victim.Ideology == Ideologies::kNeutral)
        return Factions::kAllies;
    return p_victim.Ideology == Ideologies::kCommunism ? Factions::kCommunists : Factions::kNeutral;
}

// History must not take away the war that the human is fighting.
bool WouldEscapeTheHuman(const Player& p_side, const QString& p_faction)
{
    const Player* human = Turns::humanPlayer;
    // Without a human at war with this side there is no war to protect, and any change may go
    // ahead.
    if (MapGO::IsAIOnly || !human || !human->IsAtWarWith(p_side))
        return false;
    // Maps that are not official guard only against a move to neutrality; the named factions below
    // play no part there.
    if (!CurrentMap().IsOfficial)
        return p_faction == Factions::kNeutral;
    // On official maps a move to another fighting faction is allowed, except to these two.
    if (p_faction != Factions::kNeutral)
        return p_faction == kWinterWarFaction || p_faction == kBalticStatesFaction;
    // Reached only for a move to neutrality. The Soviet Union is held back when the human plays
    // Germany but may leave a war with any other human; every other side is held back unless the
    // human plays Finland.
    return p_side.Country == Countries::kSovietUnion ? human->Country == Countries::kNaziGermany
                                                     : human->Country != Countries::kFinland;
}

} // namespace

ActionResult MakePeace(const EventRun& p_run, const EventAction& p_action, Player& p_side)
{
    Player* other = FindCounterpart(p_run, p_action, p_side);
    if (!other)
        return Failed;
    SignPeace(p_side, *other);
    return Done;
}

ActionResult MakeAlliance(const EventRun& p_run, const EventAction& p_action, Player& p_side)
{
    Player* other = FindCounterpart(p_run, p_action, p_side);
    if (!other)
        return Failed;
    p_side.AddAllianceWith(*other, true);
    // Follows the alliance, so that the fog is worked out from the new relation.
    RefreshFogAfterEvent();
    AnnounceRelationship(p_side, *other, "relationship-made alliance");
    return Done;
}

ActionResult DeclareWar(const EventRun& p_run, const EventAction& p_action, Player& p_side)
{
    constexpr const char* kTextKey = "relationship-war declaration";
    Player* victim = FindCounterpart(p_run, p_action, p_side);
    if (!victim)
        return Failed;

    ShowRelationship(p_side, *victim, kTextKey);
    // A neutral victim gets its faction before the war is entered, so AddWarWith already meets it
    // as a member of a bloc.
    if (victim->Faction == Factions::kNeutral) {
        victim->Faction = FactionOfAttackedNeutral(p_side, *victim);
        // The declaration sends nothing if the two are at war already.
        victim->Sync();
    }
    p_side.AddWarWith(*victim, true, true);
    RefreshFogAfterEvent();
    SendRelationship(p_side, *victim, kTextKey);
    return Done;
}

ActionResult MakePeaceWithFaction(const EventRun& p_run, const EventAction& p_action, Player& p_side)
{
    if (!MayAct(p_run, p_side))
        return Failed;
    for (const auto& other : GameData::GetInstance().listOfPlayers) {
        // Peace is announced for each member of the faction; when nobody belongs to it, the result
        // is still Done.
        if (other->Faction == p_action.TargetFactionName)
            SignPeace(p_side, *other);
    }
    return Done;
}

ActionResult ChangeFaction(const EventRun& p_run, const EventAction& p_action, Player& p_side)
{
    const QString& faction = p_action.TargetFactionName;
    if (!MayAct(p_run, p_side) || p_side.Faction == faction)
        return Failed;
    // Asked while nothing has been changed yet, so a refusal needs no undoing.
    if (WouldEscapeTheHuman(p_side, faction))
        return Refused;

    p_side.ChangeFaction(faction, true, true);
    const QString joined = LocalizationManager::Translate("relationship-joined faction");
    const QString noCountry = "";
    emit BoardEvents::Get().RelationshipChanged(p_side.Country, noCountry,
                                                joined + StaticClass::GetLocalizedFaction(faction));
    RefreshFogAfterEvent();
    // The faction goes out under its internal name, while this board shows the localized one. The
    // explicit QString matters where Qt's + yields a builder object instead of a string.
    Turns::Execute_RPC(Rpc::kShowRelationshipWindow, Rpc::kOthers, p_side.Country, noCountry,
                       QString(joined + faction));
    return Done;
}

ActionResult ChangeCountry(const EventAction& p_action, Player& p_side)
{
    // The announcement needs both countries, so the old one is saved while the new one is stored.
    // The side's Name does not change, and hexes are matched to their owner by that.
    const QString oldCountry = std::exchange(p_side.Country, p_action.TargetCountryName);
    Notification::Post(NotificationTypes::COUNTRY_CHANGED, p_side.Name, 0, 0, p_side.Country, true);
    emit BoardEvents::Get().RelationshipChanged(oldCountry, p_side.Country,
                                                LocalizationManager::Translate("notif-country change") +
                                                    StaticClass::GetLocalizedCountry(p_side.Country));
    // Has to come after the new country is stored, since flags and sprites are drawn afresh here.
    RedrawSide(p_side);
    Turns::Execute_RPC(Rpc::kCountryChange, Rpc::kOthers, p_side.Name, p_side.Country);
    return Done;
}

void RedrawSide(const Player& p_side)
{
    for (TileGO* hex : MapGO::listOfAllVps) {
        if (hex->tile->OwnerName == p_side.Name)
            hex->SetVPFlag();
    }
    MapGO::DrawBordersOnMap();
    // Walks a copy of the list, so that a change to the side's units during redrawing cannot
    // invalidate the loop. Units without a counter have nothing to redraw.
    for (const auto& unit : std::vector(p_side.ListOfUnits)) {
        if (unit->unitGO)
            unit->unitGO->SetSprite();
    }
}

ActionResult AddSide(const EventAction& p_action)
{
    Player& side = Turns::AddPlayer(p_action.TargetCountryName, p_action.TargetFactionName, true, p_action.PlayerIndex);
    if (!p_action.TargetIdeology.isEmpty())
        side.Ideology = p_action.TargetIdeology;
    // Sent after the ideology is set, so that the copy the others receive includes it. The braces
    // fix the integer type that is packed and reject a narrowing conversion.
    Turns::Execute_RPC(Rpc::kAddPlayer, Rpc::kOthers, side, int32_t{p_action.PlayerIndex});
    return Done;
}

ActionResult RemoveSide(const EventAction& p_action)
{
    // The others are told only once the removal has succeeded here.
    if (!Turns::instance->RemovePlayer(p_action.TargetPlayerName1))
        return Failed;
    Turns::Execute_RPC(Rpc::kRemovePlayer, Rpc::kOthers, p_action.TargetPlayerName1);
    return Done;
}
