#pragma once

// The figures of which the computer takes stock. Each group is counted afresh as a whole.

// The reserve included.
class OwnForces {
protected:
    int _numberOfOurCommanders = 0;
    int _numberOfOurRadars = 0;
    int _numberOfOurLaunchSites = 0;
    int _numberOfOurEngineers = 0;
    bool _ownsEngineers = false;
    int _numberOfOurShips = 0; // without the carriers
    int _numberOfOurDestroyers = 0;
    int _numberOfOurSubmarines = 0;
    int _numberOfOurCarriers = 0;
    int _numberOfOurInfantry = 0; // without those that hold a victory point
    int _numberOfOurATinfantry = 0;
    int _numberOfOurFighters = 0;
    int _numberOfOurBombers = 0;
    int _numberOfOurArtillery = 0;
    int _numberOfOurAA = 0;
    int _numberOfOurAntitanks = 0;
    int _numberOfOurTanks = 0;
    int _numberOfOurPlanes = 0;
    int _numberOfOurLandingCrafts = 0;
    int _numberOfOurArmouredTrains = 0;
    // Not a number for a side with neither, which fails every comparison.
    float _ourPlanesToGroundUnitsRatio = 0;
};

// Only what is in sight.
class SightedForces {
protected:
    int _numberOfEnemyShips = 0;
    int _numberOfEnemySubmarines = 0;
    int _numberOfEnemyTanks = 0;
    int _numberOfEnemyPlanes = 0;
    int _numberOfEnemyFighters = 0;
    int _numberOfEnemyHeavyBombers = 0;
    int _numberOfEnemyTorpedoBombers = 0;
    int _numberOfEnemyAT = 0;
    int _numberOfAlliedFighters = 0;
};

class TerrainFigures {
protected:
    int _numberOfRivers = 0;
    // Per cent of all hexes.
    float _hillAndMountainsPercentage = 0;
    float _desertTilesPercentage = 0;
    float _seaTilesPercentage = 0;
    float _forestPercentage = 0;
    // The fraction of its home victory points that the country still holds; not a number if it never had any.
    float _coreTerritoryPercent = 0;
};

// What is among the candidates for purchase.
class KindsOnOffer {
protected:
    bool _hasInfantry = false;
    bool _hasTanks = false;
    bool _hasArtillery = false;
    bool _hasAT = false;
    bool _hasAA = false;
    bool _hasShips = false;
    bool _hasFighters = false;
    bool _hasCAS = false;
    bool _hasStrategicBombers = false;
    bool _hasBarrageBalloons = false;
    bool _hasSupplyDepots = false;
    bool _hasEngineers = false;
    bool _hasATinfantry43 = false;
};
