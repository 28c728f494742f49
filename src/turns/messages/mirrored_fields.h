#pragma once

#include "model/stream/field_access.h"

// What is taken from a record that arrives in a message. The rest stays as this member has it.

// clang-format off
inline constexpr std::string_view kMirroredUnitFields[] = {
    "Name", "CustomName", "CurrHP", "MaxHP", "Cost", "CustomCost", "CustomUpkeepValue", "StuffThatHappened",
    "MaxPurchaseTime", "TampMaxMP", "TampMP", "CurrAmmo", "MaxAmmo", "CurrAutonomy", "MaxAutonomy", "TampMaxAutonomy",
    "TampAutonomy", "TotalDistance", "TotalKill", "HasBuilt", "FilterType", "OriginalType", "XP", "Lvl", "Hero",
    "IsPoliticalUnit", "TileBuilding", "Range", "Visibility", "AirDamage", "Armour", "SoftDamage", "BaseSoftDamage",
    "HardDamage", "BaseHardDamage", "BaseAirDamage", "IsRecon", "IsMineFlail", "IsParatrooper", "IsPartisans",
    "IsCarrier", "IsCatapultPlane", "IsCavalry", "IsArmouredTrain", "IsSupplyDepot", "CanLayMines",
    "IsWinterSpecialized", "IsPatrolBoat", "IsPrototype", "IsMountaineer", "AsleepState", "IsLaunchSite", "IsMissile",
    "ActionPoints", "HasTorpedo", "HasRockets", "HasBombs", "HasABomb", "HasDropTank", "HasFlamethrower", "HasSonar",
    "IsEliteUnit", "IsMechanized", "IsMotorized", "IsHorsed", "IsOnBoat", "IsDestroyer", "CanBeRefueledOnCarrier",
    "IsRADAR", "IsConvoy", "BuiltByEngineers", "IsCommander", "EntrenchmentLevel", "Morale", "CanCarryABomb",
    "CanCarryBombs", "CanCarryDropTank", "CanCarryRockets", "CanCarryTorpedo", "CanCatapultPlanes", "CoastalBattery",
    "IsPontoonBridge", "IsArmourObstacle", "IsEngineers", "IsAmphibious", "NoCapture", "NoLendLease", "PermanentDeath",
    "ImmuneToWinterDamage", "AIPurchaseChanceOverride", "CanAttackShips", "IsDropable", "CommanderTargets", "BoatKill",
    "TankKill", "AntitankKill", "ArtilleryKill", "InfantryKill", "FighterKill", "CASKill", "HeavyBomberKill", "AAKill",
    "Waypoints", "IsReserve", "HasMoved", "HasAttacked", "AttackedAmountThisTurn", "FacingRotation", "AllowedRotation",
    "OwnerName",
    // Every member works out by these who digs in, who starts its turn disordered and who costs upkeep.
    "MaxMP", "CurrMP", "NumberOfTimesTheUnitMoved", "TurnToProduce",
    // And by this who is resupplied as a turn begins and ends, and whether a towed gun has limbered.
    "AutoSupplies", "NumberOfTilesMovedDuringCurrentTurn",
    // Kept in the game, so every member's copy of it holds them: what the unit has taken this turn, and whether the
    // computer keeps it back.
    "HasResuppliedAmmo", "HasResuppliedFuel", "IsDefensive", "HasOverrun",
    // A refit or a change of kind sets the figures that the unit's level and hero start from.
    "Country", "AttackSound", "MovementSound", "BaseMaxMP", "BaseMaxHP", "BaseMaxAutonomy", "BaseVisibility",
};

inline constexpr std::string_view kMirroredCombatFields[] = {
    "XP", "Lvl", "Hero", "CurrHP", "CurrAmmo", "CurrAutonomy", "HasAttacked", "EntrenchmentLevel",
    // How often the defender has been hit this turn weakens the next blow, and both have turned to face each other.
    "AttackedAmountThisTurn", "FacingRotation",
};

inline constexpr std::string_view kMirroredTileFields[] = {
    "Name", "Type", "Season", "FilterType", "CityName", "Capturable", "IsReinforcementTile", "CanFreezeInWinter",
    "Manpower", "OccupiedManpower", "MoneyProductionPerTurn", "OccupiedMoneyProductionPerTurn", "OriginalCountryOwner",
    "IsBridgeDestroyed", "NumberOfTurnsAtLowProd", "NumberOfTurnsSinceVPGotCaptured", "MPCost", "DamageModificator",
    "Bridge", "Railroad",
};

inline constexpr std::string_view kMirroredPlayerFields[] = {
    "Faction", "MoneyAmount", "HighCommandPoints", "ListActivePolicies", "CurrentUnitsResearch",
    "ListOfUnitsResearched", "NumberOfVPEverConquered", "NumberOfAvailableResearchPoints", "OOBautoSupplies",
    "LineDatas", "UnitCategoriesQuantity", "TurnMoneyEarned", "TurnMoneySpent", "TotalMoneyEarned", "TurnUnitsBought",
    "TurnUnitsDestroyed", "TurnUnitsLost", "TotalUnitsBought", "TotalUnitsLost", "TotalUnitsDestroyed",
    "TotalMoneySpent", "PlayersAtWar", "AlliedPlayers", "Truces", "Stats", "IncomeModifier", "EventMoneyToProcess",
    "FixedIncome",
    // What the side has bought prices its next purchases, and what it has dealt is in its statistics.
    "PurchasedUnits", "TotalDamageDealt", "TotalTilesBombed", "SafariKillCount",
    // A capitulation sets how hard it is for partisans to rise, and the last turn's figures count those that did.
    "NumberOfPartisansLost", "TurnUnitsBoughtBackup", "TurnUnitsDestroyedBackup", "TurnUnitsLostBackup",
    "TurnMoneySpentBackup", "TurnMoneyEarnedBackup",
};
// clang-format on
