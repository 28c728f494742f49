/*
 * Audits the running game in memory and in its saved form. One pass goes over the sides' units,
 * the hexes and the listed commanders, adds a line of text for each broken rule, and gathers two
 * sets of units on the way that its later stages consult. The other two entry points write the
 * whole game to bytes: one reads them back and compares a second writing, the other hashes them.
 */
#include "battlefield/game_checks.h"

#include "battlefield/map_go.h"
#include "engine/error.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/stream/field_access.h"
#include "model/stream/object_stream.h"

#include <QCryptographicHash>

#include <unordered_set>

namespace {

// One object serves one pass. The fault list and both sets start empty and are never cleared, so a
// second Run would report the same units as listed twice.
class Inspection {
public:
    QStringList Run()
    {
        // The order of the three loops matters. The sides fill _listed, which the slots on the
        // hexes are tested against, and the hexes fill _placed, which the commanders are tested
        // against. With the hexes first, units on the board would be reported as being in no
        // side's list.
        for (const auto& side : GameData::GetInstance().listOfPlayers)
            InspectSide(*side);
        for (const TileGO& hex : MapGO::instance->hexes)
            InspectHex(hex);
        for (const UnitGO* general : MapGO::listOfAllGeneralsOnTheMap) {
            if (!general || !_placed.contains(general->unit.get()))
                _faults << "A listed commander is not on the board";
        }
        return _faults;
    }

private:
    void Require(bool p_holds, const Unit& p_unit, const char* p_fault)
    {
        if (!p_holds)
            _faults
                << QString("%1 %2 of %3 %4").arg(p_unit.Name, QString::number(p_unit.ID), p_unit.OwnerName, p_fault);
    }

    void Require(bool p_holds, const Tile& p_tile, const char* p_fault)
    {
        if (!p_holds)
            _faults << QString("Hex %1:%2 %3").arg(p_tile.PosX).arg(p_tile.PosY).arg(p_fault);
    }

    void InspectSide(const Player& p_side)
    {
        if (p_side.MoneyAmount < 0)
            _faults << p_side.Name + " is in debt";
        for (const auto& unit : p_side.ListOfUnits) {
            // The insertion is itself the test: it yields false for a pointer already in the set,
            // whether it came from this side or an earlier one.
            Require(_listed.insert(unit.get()).second, *unit, "is listed twice");
            Require(unit->OwnerPlayer == &p_side && unit->OwnerName == p_side.Name, *unit, "names another owner");
            // Dead units and units with a TileBuilding may stay in the list, but are excused from
            // the checks of place and values.
            if (!unit->IsDead && !unit->TileBuilding)
                InspectLiveUnit(*unit);
        }
    }

    void InspectLiveUnit(const Unit& p_unit)
    {
        const TileGO* hex = p_unit.unitGO ? p_unit.unitGO->tileGO : nullptr;
        const bool hasSlot = hex && (hex->groundUnitGO == p_unit.unitGO || hex->airUnitGO == p_unit.unitGO);
        // A reserve unit must have no counter, and any other unit must be held by a slot of the
        // hex that its counter names.
        Require(p_unit.IsReserve ? !p_unit.unitGO : hasSlot, p_unit, "is not either in reserve or on a hex");
        // With MaxHP 10, the values 1 to 10 pass. 0 fails, as only units that are not marked dead
        // get here.
        Require(p_unit.CurrHP >= 1 && p_unit.CurrHP <= p_unit.MaxHP, p_unit, "has impossible hit points");
        Require(p_unit.CurrAmmo >= 0 && p_unit.CurrAmmo <= p_unit.MaxAmmo, p_unit, "has impossible ammunition");
        Require(p_unit.CurrMP <= p_unit.MaxMP, p_unit, "has too many movement points");
        Require(p_unit.CurrAutonomy <= p_unit.MaxAutonomy, p_unit, "has too much fuel");
        Require(p_unit.Morale <= Unit::kMaxMorale, p_unit, "has too much morale");
        Require(p_unit.Lvl <= Unit::kMaxLevel, p_unit, "has too high a level");
        Require(p_unit.ActionPoints <= Unit::kActionPointsPerTurn, p_unit, "has too many action points");
    }

    void InspectHex(const TileGO& p_hex)
    {
        const Tile& tile = *p_hex.tile;
        // The link is tested both ways: the tile must name this hex, and a lookup by the tile's
        // own coordinates must return this very tile, not an equal copy.
        Require(tile.tileGO == &p_hex && CurrentMap().FindTile(tile.PosX, tile.PosY) == &tile, tile, "is not linked");
        if (tile.IsVictoryPoint) {
            Require(Contains(MapGO::listOfAllVps, &p_hex), tile, "is an unlisted victory point");
            Require(!tile.ownerPlayer || tile.ownerPlayer->Name == tile.OwnerName, tile, "names another owner");
        }
        InspectSlot(p_hex, tile.GroundUnit.get(), p_hex.groundUnitGO, false);
        InspectSlot(p_hex, tile.AirUnit.get(), p_hex.airUnitGO, true);
    }

    void InspectSlot(const TileGO& p_hex, const Unit* p_unit, const UnitGO* p_counter, bool p_isAir)
    {
        // Tile and hex each keep their own pointer for a slot. Both empty is fine; if just one is
        // filled, this reports it and the return below skips the checks that need both.
        Require(p_unit == (p_counter ? p_counter->unit.get() : nullptr), *p_hex.tile, "differs from its counter");
        if (!p_unit || !p_counter)
            return;
        Require(p_unit->unitGO == p_counter && p_counter->tileGO == &p_hex, *p_unit, "is not linked to its hex");
        // Catches a unit held by two hexes, or by both slots of one hex.
        Require(_placed.insert(p_unit).second, *p_unit, "is in two slots");
        Require(_listed.contains(p_unit), *p_unit, "is on the board and in no side's list");
        Require(!p_unit->IsDead, *p_unit, "is dead and holds a slot");
        Require(p_unit->IsPlane() == p_isAir, *p_unit, "is in the wrong slot");
    }

    QStringList _faults;
    std::unordered_set<const Unit*> _listed;
    std::unordered_set<const Unit*> _placed;
};

} // namespace

QStringList FindBrokenInvariants()
{
    return Inspection().Run();
}

QString FindSaveDifference()
{
    const GameData& game = GameData::GetInstance();
    const QByteArray written = StaticClass::ObjectToByteArray(game);
    try {
        // An Error from the reading, from Validate or from the second writing ends in the catch
        // below and becomes the returned text.
        const auto read = ObjectGraph(written).Root<GameData>();
        read->Validate();
        if (StaticClass::ObjectToByteArray(*read) == written)
            return {};
        // An empty name means that the bytes differ although no member could be singled out.
        const QString member = FirstDifference(game, *read);
        return "The game written, read and written again differs " +
               (member.isEmpty() ? QString("in its bytes") : "at " + member);
    } catch (const Error& error) {
        return QString("The game as written cannot be read back: ") + error.Message();
    }
}

QByteArray HashGameState()
{
    const GameData& game = GameData::GetInstance();
    // The same state reached after different playing times must give the same digest, so the time
    // is zeroed for the writing and put back right after it.
    const float timePlayed = std::exchange(game.map->timePlayed, 0.0f);
    const QByteArray stored = StaticClass::ObjectToByteArray(game);
    game.map->timePlayed = timePlayed;
    return QCryptographicHash::hash(stored, QCryptographicHash::Sha256).toHex();
}
