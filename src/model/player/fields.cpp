/*
 * Builds the tables that describe Player, Policy, Statistic and Notification, pairing a text name
 * with a pointer to the member that holds the value. A table is filled on the first call of its
 * function, and later calls return a reference to that same table, so callers share one
 * description per type. The tables hold no values: a member pointer has to be combined with an
 * object before there is anything to read or write. Player's Stats hold Statistic records, which
 * have their own table here. The four functions can be called in any order.
 */
#include "model/stream/fields.h"
#include "model/line_data.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/statistic.h"
#include "model/unit.h"

// A member that is absent from this list is unknown to whatever walks the table. The flags set by
// CacheAllianceAndWarForGivenPlayer are left out, and so is baseIncome, which AddTurnStats reads
// right after CalculateTurnIncome. A new member that has to be carried with the side needs its own
// entry here.
const RecordType& Player::Fields()
{
    // The compiler checks the member pointers but not the strings beside them. Renaming a member
    // breaks the build at its pointer, while the text name stays as it was until someone changes
    // it too. The turn counters are listed together with their Backup twins because
    // BackupTurnStatsAndReset moves the figures across and zeroes the source, so neither set can
    // be derived from the other.
    static const RecordType type = Record<Player>(
        "Player", {
                      Property("LocalPassword", &Player::LocalPassword),
                      Property("Name", &Player::Name),
                      Property("Nickname", &Player::Nickname),
                      Property("Country", &Player::Country),
                      Property("Faction", &Player::Faction),
                      Property("Ideology", &Player::Ideology),
                      Property("Rank", &Player::Rank),
                      Property("XP", &Player::XP),
                      Property("XPNeededForNextRank", &Player::XPNeededForNextRank),
                      Property("ScenarioDescription", &Player::ScenarioDescription),
                      Property("ScenarioVictoryText", &Player::ScenarioVictoryText),
                      Property("ScenarioDefeatText", &Player::ScenarioDefeatText),
                      Property("PlayersAtWar", &Player::PlayersAtWar),
                      Property("AlliedPlayers", &Player::AlliedPlayers),
                      Property("Truces", &Player::Truces),
                      Property("UnitCategoriesQuantity", &Player::UnitCategoriesQuantity),
                      Property("HighCommandPoints", &Player::HighCommandPoints),
                      Property("MoneyAmount", &Player::MoneyAmount),
                      Property("FixedIncome", &Player::FixedIncome),
                      Property("IncomeModifier", &Player::IncomeModifier),
                      Property("NumberOfAvailableResearchPoints", &Player::NumberOfAvailableResearchPoints),
                      Property("NumberOfPartisansLost", &Player::NumberOfPartisansLost),
                      Property("NumberOfVPEverConquered", &Player::NumberOfVPEverConquered),
                      Property("IsPlaying", &Player::IsPlaying),
                      Property("IsPlayingFirst", &Player::IsPlayingFirst),
                      Property("IsEndTurnPanel", &Player::IsEndTurnPanel),
                      Property("IsComputer", &Player::IsComputer),
                      Property("OOBautoSupplies", &Player::OOBautoSupplies),
                      Property("ListOfUnits", &Player::ListOfUnits),
                      Property("PurchasedUnits", &Player::PurchasedUnits),
                      Property("ListOfUnitsResearched", &Player::ListOfUnitsResearched),
                      Property("CurrentUnitsResearch", &Player::CurrentUnitsResearch),
                      Property("ListActivePolicies", &Player::ListActivePolicies),
                      Property("TotalUnitsBought", &Player::TotalUnitsBought),
                      Property("TotalUnitsLost", &Player::TotalUnitsLost),
                      Property("TotalUnitsDestroyed", &Player::TotalUnitsDestroyed),
                      Property("TotalMoneySpent", &Player::TotalMoneySpent),
                      Property("TotalMoneyEarned", &Player::TotalMoneyEarned),
                      Property("TurnUnitsBought", &Player::TurnUnitsBought),
                      Property("TurnUnitsDestroyed", &Player::TurnUnitsDestroyed),
                      Property("TurnUnitsLost", &Player::TurnUnitsLost),
                      Property("TurnMoneySpent", &Player::TurnMoneySpent),
                      Property("TurnMoneyEarned", &Player::TurnMoneyEarned),
                      Property("SafariKillCount", &Player::SafariKillCount),
                      Property("TotalDamageDealt", &Player::TotalDamageDealt),
                      Property("TotalTilesBombed", &Player::TotalTilesBombed),
                      Property("TurnUnitsBoughtBackup", &Player::TurnUnitsBoughtBackup),
                      Property("TurnUnitsDestroyedBackup", &Player::TurnUnitsDestroyedBackup),
                      Property("TurnUnitsLostBackup", &Player::TurnUnitsLostBackup),
                      Property("TurnMoneySpentBackup", &Player::TurnMoneySpentBackup),
                      Property("TurnMoneyEarnedBackup", &Player::TurnMoneyEarnedBackup),
                      Property("EventMoneyToProcess", &Player::EventMoneyToProcess),
                      Property("LineDatas", &Player::LineDatas),
                      Property("Stats", &Player::Stats),
                      Property("ManpowerAvailable", &Player::ManpowerAvailable),
                  });
    // The static outlives the call, so a caller can keep the reference without copying the table.
    return type;
}

// A policy's price is not among its fields. PolicyCostFor works it out for a given side, since a
// country's discount must not end up in data that every side shares.
const RecordType& Policy::Fields()
{
    // The language guarantees that a local static is initialised once, even if several threads
    // make the first call together; the others wait until the table is complete.
    static const RecordType type = Record<Policy>("Policy", {
                                                                Property("Type", &Policy::Type),
                                                                Property("Category", &Policy::Category),
                                                            });
    return type;
}

// These are the figures that AddTurnStats writes into a snapshot. The record carries no turn
// number of its own: the turn is the key under which Player's Stats file it, so a Statistic taken
// out of that map no longer tells when it was made.
const RecordType& Statistic::Fields()
{
    // The inner capital in HQpointsAMount is the same in the string and in the member. Changing
    // only the string would still compile, but the value would then be described under another
    // name.
    static const RecordType type =
        Record<Statistic>("Statistic", {
                                           Property("HQpointsAMount", &Statistic::HQpointsAMount),
                                           Property("IncomeAmount", &Statistic::IncomeAmount),
                                           Property("MoneyAmount", &Statistic::MoneyAmount),
                                           Property("ManpowerAmount", &Statistic::ManpowerAmount),
                                           Property("RealisticManpowerAmount", &Statistic::RealisticManpowerAmount),
                                           Property("NumberOfUnits", &Statistic::NumberOfUnits),
                                           Property("VPsAmount", &Statistic::VPsAmount),
                                           Property("ShipsNumber", &Statistic::ShipsNumber),
                                           Property("PlanesNumber", &Statistic::PlanesNumber),
                                           Property("ArtilleryNumber", &Statistic::ArtilleryNumber),
                                           Property("TanksNumber", &Statistic::TanksNumber),
                                           Property("InfantryNumber", &Statistic::InfantryNumber),
                                       });
    return type;
}

// HasBeenShown is listed beside the content, so that flag belongs to the described state of a
// notification just as its text and position do.
const RecordType& Notification::Fields()
{
    static const RecordType type = Record<Notification>(
        "Notification", {
                            Property("TurnCreated", &Notification::TurnCreated),
                            Property("Type", &Notification::Type),
                            Property("OwnerName", &Notification::OwnerName),
                            Property("Amount", &Notification::Amount),
                            Property("Description", &Notification::Description),
                            Property("UnitResearchedFilterType", &Notification::UnitResearchedFilterType),
                            Property("SenderName", &Notification::SenderName),
                            Property("PosX", &Notification::PosX),
                            Property("PosY", &Notification::PosY),
                            Property("HasBeenShown", &Notification::HasBeenShown),
                            Property("IsImportant", &Notification::IsImportant),
                        });
    // The table is handed out as const, so fields cannot be added at run time; a new one has to go
    // into the list above.
    return type;
}
