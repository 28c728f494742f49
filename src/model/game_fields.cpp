/*
 * Builds a description table for each of several model types, pairing a text name with a pointer
 * to the member it stands for. Each Fields method keeps its table in a local static and hands out
 * a const reference, so the tables hold no game data themselves. The types form a tree: GameData
 * leads to the Map, the Map to its tiles and events, and an event to its actions. The tables say
 * which members there are; whether the values in them make sense is settled separately, by
 * GameData::Validate and the Mend functions.
 */
#include "model/event.h"
#include "model/game_data.h"
#include "model/line_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/stream/fields.h"
#include "model/tile.h"
#include "model/unit.h"

// The root of the tree: the map and the list of sides hang from here, and gameSettings holds the
// snapshot that GenerateGameSettings writes. A member pointer names a place inside any GameData
// rather than a value, so the table can be built before a game exists. New members are not picked
// up by themselves; each needs a line of its own in the list.
const RecordType& GameData::Fields()
{
    // A local static is built on the first call, and C++ makes other threads wait while one of
    // them builds it. This also frees callers from the start-up order of globals in different
    // source files. Building the table must not lead back into this same function, because
    // re-entering an unfinished static initialiser is undefined behaviour.
    static const RecordType type =
        Record<GameData>("GameData", {
                                         Field("map", &GameData::map),
                                         Field("listOfPlayers", &GameData::listOfPlayers),
                                         Field("gameSettings", &GameData::gameSettings),
                                         Field("messages", &GameData::messages),
                                         Field("offlinePBEM", &GameData::offlinePBEM),
                                         Field("ironManMode", &GameData::ironManMode),
                                         Field("endOfTurnPanelOpen", &GameData::endOfTurnPanelOpen),
                                         Field("gameFinishedButContinue", &GameData::gameFinishedButContinue),
                                         Field("violatedIronmanRule", &GameData::violatedIronmanRule),
                                     });
    // The reference stays valid until static objects are destroyed at exit, so a caller may keep
    // it without copying the table. It is const because all callers share the one object.
    return type;
}

// A rule lives in three places that must agree: the member of GameSettings, its line in this list,
// and its row in kRuleSwitches or kRuleValues, which copies it to and from PlayerSettings. Without
// the row, the member would still be described here but would keep its default when the rules are
// captured. isBackup and saveLocked have no row, since they describe the snapshot itself and not a
// rule.
const RecordType& GameSettings::Fields()
{
    // Switches and numbers share one list, because the type of an entry comes from its member
    // pointer. In settings that GenerateGameSettings made without a lock, the rule members all
    // read false or 0, so look at saveLocked before giving them a meaning.
    static const RecordType type = Record<GameSettings>(
        "GameSettings", {
                            Field("isBackup", &GameSettings::isBackup),
                            Field("saveLocked", &GameSettings::saveLocked),
                            Field("historicalFocusON", &GameSettings::historicalFocusON),
                            Field("fogOfWarON", &GameSettings::fogOfWarON),
                            Field("researchON", &GameSettings::researchON),
                            Field("manpowerON", &GameSettings::manpowerON),
                            Field("policiesON", &GameSettings::policiesON),
                            Field("weatherON", &GameSettings::weatherON),
                            Field("partisansON", &GameSettings::partisansON),
                            Field("realisticPlanesON", &GameSettings::realisticPlanesON),
                            Field("overrunON", &GameSettings::overrunON),
                            Field("moraleON", &GameSettings::moraleON),
                            Field("productionTakesTimeON", &GameSettings::productionTakesTimeON),
                            Field("infiniteAmmoAndFuelON", &GameSettings::infiniteAmmoAndFuelON),
                            Field("complexSuppliesON", &GameSettings::complexSuppliesON),
                            Field("planeMoveAfterAttackON", &GameSettings::planeMoveAfterAttackON),
                            Field("zoneOfControlON", &GameSettings::zoneOfControlON),
                            Field("upkeepON", &GameSettings::upkeepON),
                            Field("damageReductionRepeatedAttacks", &GameSettings::damageReductionRepeatedAttacks),
                            Field("finiteManpower", &GameSettings::finiteManpower),
                            Field("prototypesDisabled", &GameSettings::prototypesDisabled),
                            Field("noAAsupportDuringAirFight", &GameSettings::noAAsupportDuringAirFight),
                            Field("stricterFogOfWar", &GameSettings::stricterFogOfWar),
                            Field("difficultyValue", &GameSettings::difficultyValue),
                            Field("winterDamageValue", &GameSettings::winterDamageValue),
                            Field("randomDamageValue", &GameSettings::randomDamageValue),
                        });
    // The same table serves a snapshot locked into a game and one that holds the player's own
    // rules; only the two flags in the object tell them apart.
    return type;
}

// Several of these members depend on one another, and GameData::Validate holds them together.
// SizeX and SizeY must equal the size of TilesTable and lie between 1 and 32767, and turnCount
// must lie between 0 and 1,000,000. WeatherChanceTable is generated anew when its number of
// entries differs from Map::kMonths. ID may be empty, but otherwise it must be a plain name, or
// the whole game is refused; a next-map name that breaks the same rule is merely cleared.
const RecordType& Map::Fields()
{
    // The two objective lists go through Field and the other members through Property, so a new
    // entry calls for a choice between the helpers. Those lists are keyed by pointers to tiles and
    // to units. For a tile key the identity of the object counts: MendObjectives keeps it only if
    // it is the very tile that the grid holds at that position, and drops a mere copy with equal
    // contents.
    static const RecordType type =
        Record<Map>("Map", {
                               Property("SizeX", &Map::SizeX),
                               Property("SizeY", &Map::SizeY),
                               Property("TilesTable", &Map::TilesTable),
                               Property("NextMap", &Map::NextMap),
                               Property("NextMap2", &Map::NextMap2),
                               Property("NextMapDefeat", &Map::NextMapDefeat),
                               Property("NextMap2Defeat", &Map::NextMap2Defeat),
                               Property("NumberOfDaysThatGoesByPerTurn", &Map::NumberOfDaysThatGoesByPerTurn),
                               Property("FileName", &Map::FileName),
                               Property("ScenarioName", &Map::ScenarioName),
                               Property("ScenarioDescription", &Map::ScenarioDescription),
                               Property("ScenarioVictoryText", &Map::ScenarioVictoryText),
                               Property("ScenarioDefeatText", &Map::ScenarioDefeatText),
                               Property("OriginalCampaignCountry", &Map::OriginalCampaignCountry),
                               Property("BackUpPlayerPlaying", &Map::BackUpPlayerPlaying),
                               Property("turnCount", &Map::turnCount),
                               Property("WeatherSeed", &Map::WeatherSeed),
                               Property("WeatherChanceTable", &Map::WeatherChanceTable),
                               Property("BaseWeatherPredictionAccuracy", &Map::BaseWeatherPredictionAccuracy),
                               Property("MaxTurnsPrediction", &Map::MaxTurnsPrediction),
                               Property("DailyWeatherPredictionAccuracyLoss", &Map::DailyWeatherPredictionAccuracyLoss),
                               Property("EventIDs", &Map::EventIDs),
                               Property("CircularMap", &Map::CircularMap),
                               Property("IsLastScenario", &Map::IsLastScenario),
                               Property("AllowSnowInWinter", &Map::AllowSnowInWinter),
                               Property("DisableWeather", &Map::DisableWeather),
                               Property("IsOfficial", &Map::IsOfficial),
                               Property("IsCampaign", &Map::IsCampaign),
                               Property("IsWinter", &Map::IsWinter),
                               Property("DisableManpower", &Map::DisableManpower),
                               Property("DisableResearch", &Map::DisableResearch),
                               Property("DisableUpkeep", &Map::DisableUpkeep),
                               Property("DisablePurchases", &Map::DisablePurchases),
                               Property("InitializedManpower", &Map::InitializedManpower),
                               Property("NumberOfTurnsToWin", &Map::NumberOfTurnsToWin),
                               Property("NumberOfDamageToWin", &Map::NumberOfDamageToWin),
                               Property("NumberOfTilesToBombToWin", &Map::NumberOfTilesToBombToWin),
                               Property("DamageToWinFaction", &Map::DamageToWinFaction),
                               Property("TilesToBombFaction", &Map::TilesToBombFaction),
                               Property("Date", &Map::Date),
                               Property("XPPerScenario", &Map::XPPerScenario),
                               Property("XPperMajorVP", &Map::XPperMajorVP),
                               Property("XPperSecondaryVP", &Map::XPperSecondaryVP),
                               Property("XPperNormalVP", &Map::XPperNormalVP),
                               Property("BaseCoreUnitValue", &Map::BaseCoreUnitValue),
                               Property("NumberOfNewCoreUnitPerRank", &Map::NumberOfNewCoreUnitPerRank),
                               Field("listOfVPThatNeedsToBeHeld", &Map::listOfVPThatNeedsToBeHeld),
                               Field("listOfUnitsThatNeedToBeKilled", &Map::listOfUnitsThatNeedToBeKilled),
                               Property("timePlayed", &Map::timePlayed),
                               Property("CreationTotalTime", &Map::CreationTotalTime),
                               Property("ID", &Map::ID),
                               Property("IsOnlineGame", &Map::IsOnlineGame),
                               Property("OverlayPosX", &Map::OverlayPosX),
                               Property("OverlayPosY", &Map::OverlayPosY),
                               Property("OverlayScale", &Map::OverlayScale),
                               Property("OverlayOpacity", &Map::OverlayOpacity),
                               Property("OverlayPath", &Map::OverlayPath),
                               Property("Player1", &Map::Player1),
                               Property("Player2", &Map::Player2),
                               Property("Events", &Map::Events),
                               Property("Notifications", &Map::Notifications),
                           });
    // The table knows the type of a member but not its permitted range. A number such as
    // OverlayScale can therefore be infinite or NaN in a freshly filled Map, until CheckScenario
    // replaces it with 0.
    return type;
}

// PosX and PosY are members of Tile too, but they are not in this list. A tile's position follows
// from its place in the map's TilesTable, and CheckGrid writes it into the tile: the one found at
// x 4 and y 7 gets PosX 4 and PosY 7. A Tile filled from this table alone has no dependable
// position before that step.
const RecordType& Tile::Fields()
{
    // GroundUnit and AirUnit are shared pointers, and either may be empty. The same unit object
    // can also stand in a player's ListOfUnits, and MendSlots looks it up there by address, so
    // both places must point to one object and not to two equal ones.
    static const RecordType type =
        Record<Tile>("Tile", {
                                 Property("Name", &Tile::Name),
                                 Property("Type", &Tile::Type),
                                 Property("FilterType", &Tile::FilterType),
                                 Property("Season", &Tile::Season),
                                 Property("OwnerName", &Tile::OwnerName),
                                 Property("OriginalCountryOwner", &Tile::OriginalCountryOwner),
                                 Property("CityName", &Tile::CityName),
                                 Property("MPCost", &Tile::MPCost),
                                 Property("NumberOfTurnsAtLowProd", &Tile::NumberOfTurnsAtLowProd),
                                 Property("DamageModificator", &Tile::DamageModificator),
                                 Property("MoneyReward", &Tile::MoneyReward),
                                 Property("MoneyProductionPerTurn", &Tile::MoneyProductionPerTurn),
                                 Property("OccupiedMoneyProductionPerTurn", &Tile::OccupiedMoneyProductionPerTurn),
                                 Property("NumberOfTurnsSinceVPGotCaptured", &Tile::NumberOfTurnsSinceVPGotCaptured),
                                 Property("EditorOverwrite_manpower", &Tile::EditorOverwrite_manpower),
                                 Property("EditorOverwrite_income", &Tile::EditorOverwrite_income),
                                 Property("Manpower", &Tile::Manpower),
                                 Property("OccupiedManpower", &Tile::OccupiedManpower),
                                 Property("IsVictoryPoint", &Tile::IsVictoryPoint),
                                 Property("PrimaryObjective", &Tile::PrimaryObjective),
                                 Property("SecondaryObjective", &Tile::SecondaryObjective),
                                 Property("IsBridgeDestroyed", &Tile::IsBridgeDestroyed),
                                 Property("IsOfficial", &Tile::IsOfficial),
                                 Property("IsReinforcementTile", &Tile::IsReinforcementTile),
                                 Property("Bridge", &Tile::Bridge),
                                 Property("Railroad", &Tile::Railroad),
                                 Property("Capturable", &Tile::Capturable),
                                 Property("CanFreezeInWinter", &Tile::CanFreezeInWinter),
                                 Property("SeasonNeverChanges", &Tile::SeasonNeverChanges),
                                 Property("GroundUnit", &Tile::GroundUnit),
                                 Property("AirUnit", &Tile::AirUnit),
                             });
    // One table describes all tiles of a map, which can be many: a map of 100 by 80 has 8000.
    // Whatever differs from tile to tile belongs in the Tile.
    return type;
}

// EventActions is a list of shared pointers to objects that have a table of their own. MendEvents
// removes the null entries, so code that runs after it can follow the pointers without testing
// them, while code that runs earlier cannot.
const RecordType& Event::Fields()
{
    // ExecutionsLeft is listed beside MaxExecutions as a value of its own. Nothing here derives
    // one from the other, so a change to one leaves the other as it was.
    static const RecordType type =
        Record<Event>("Event", {
                                   Property("ID", &Event::ID),
                                   Property("Name", &Event::Name),
                                   Property("Group", &Event::Group),
                                   Property("MasterPlayer", &Event::MasterPlayer),
                                   Property("CheckType", &Event::CheckType),
                                   Property("EventActions", &Event::EventActions),
                                   Property("Chance", &Event::Chance),
                                   Property("MaxExecutions", &Event::MaxExecutions),
                                   Property("ExecutionsLeft", &Event::ExecutionsLeft),
                                   Property("TurnBasedEvent", &Event::TurnBasedEvent),
                                   Property("HistoricalFocusOnly", &Event::HistoricalFocusOnly),
                                   Property("ForceHumanApplyEvent", &Event::ForceHumanApplyEvent),
                                   Property("AIonly", &Event::AIonly),
                                   Property("HumansOnly", &Event::HumansOnly),
                                   Property("CheckTileCoordinateX", &Event::CheckTileCoordinateX),
                                   Property("CheckTileCoordinateY", &Event::CheckTileCoordinateY),
                                   Property("CheckTurnCount", &Event::CheckTurnCount),
                                   Property("DontCheckBeforeTurnCount", &Event::DontCheckBeforeTurnCount),
                                   Property("CheckUnitID", &Event::CheckUnitID),
                                   Property("CheckDate", &Event::CheckDate),
                                   Property("DontCheckBeforeDate", &Event::DontCheckBeforeDate),
                                   Property("VPsToBeLost", &Event::VPsToBeLost),
                                   Property("Player1Check", &Event::Player1Check),
                                   Property("Player2Check", &Event::Player2Check),
                               });
    // The description does not change with the state of an event, so a caller needs to fetch it
    // only once for a whole list of events.
    return type;
}

// Unit is a pointer that may be null, and MendEvents tests it before use. A unit held by an action
// is reached through that action: neither CheckSides nor MendSlots walks the events, which is why
// MendEvents has to call MendUnit on it separately.
const RecordType& EventAction::Fields()
{
    // The list is the same whatever Type holds. No member is left out for a particular kind of
    // action, so a reader must go by Type and not by the presence of an entry.
    static const RecordType type =
        Record<EventAction>("EventAction", {
                                               Property("Type", &EventAction::Type),
                                               Property("Processed", &EventAction::Processed),
                                               Property("MessageText", &EventAction::MessageText),
                                               Property("TargetPlayerName1", &EventAction::TargetPlayerName1),
                                               Property("TargetPlayerName2", &EventAction::TargetPlayerName2),
                                               Property("TargetFactionName", &EventAction::TargetFactionName),
                                               Property("TargetCountryName", &EventAction::TargetCountryName),
                                               Property("TargetIdeology", &EventAction::TargetIdeology),
                                               Property("MoneyAmount", &EventAction::MoneyAmount),
                                               Property("HQPointsAmount", &EventAction::HQPointsAmount),
                                               Property("PosX", &EventAction::PosX),
                                               Property("PosY", &EventAction::PosY),
                                               Property("OriginalOwnerOnly", &EventAction::OriginalOwnerOnly),
                                               Property("CityName", &EventAction::CityName),
                                               Property("TileName", &EventAction::TileName),
                                               Property("TileSeason", &EventAction::TileSeason),
                                               Property("Unit", &EventAction::Unit),
                                               Property("UnitName", &EventAction::UnitName),
                                               Property("UnitCountry", &EventAction::UnitCountry),
                                               Property("UnitLevel", &EventAction::UnitLevel),
                                               Property("PlayerIndex", &EventAction::PlayerIndex),
                                           });
    // As with the other tables, the result belongs to the function and must not be deleted by the
    // caller.
    return type;
}

// Even a pair of numbers gets a named table, so that code working through RecordType can handle it
// like the larger types. Both parts are listed by name, which keeps the horizontal and the
// vertical value from being confused by their position alone.
const RecordType& Coordinates::Fields()
{
    // The text names are separate from the C++ names. Renaming posX in the struct forces a change
    // to the member pointer, but the text beside it stays as it is unless it is edited too.
    static const RecordType type = Record<Coordinates>("Coordinates", {
                                                                          Field("posX", &Coordinates::posX),
                                                                          Field("posY", &Coordinates::posY),
                                                                      });
    return type;
}

// A line filled through this table is not yet known to be usable. MendSide asks each LineData of a
// player whether it IsWellFormed and drops those that are not, along with null entries.
const RecordType& LineData::Fields()
{
    // Points is listed as a single member, however many points the line has, so the table stays
    // the same size for short and long lines.
    static const RecordType type = Record<LineData>("LineData", {
                                                                    Property("Width", &LineData::Width),
                                                                    Property("Color", &LineData::Color),
                                                                    Property("Points", &LineData::Points),
                                                                });
    // Returning by reference also keeps the address of the table the same from call to call.
    return type;
}
