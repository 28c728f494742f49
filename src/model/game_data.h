#pragma once

#include "engine/containers.h"
#include "model/game_settings.h"

#include <QString>
#include <memory>
#include <vector>

class Event;
class Map;
class Player;

inline constexpr QLatin1StringView kGameFileExtension{".sav"};
inline constexpr QLatin1StringView kMapsFolder{"Maps"};
inline constexpr QLatin1StringView kSavesFolder{"Saves"};

enum class InvalidIronManReasons {
    NONE,
    FOW,
    ZOC,
    UPKEEP,
    PRODUCTION_TAKES_TIME,
    HISTORICAL_FOCUS,
    REALISTIC_SUPPLIES,
    INFINITE_AMMO_FUEL,
    DIFFICULTY,
    MODS,
    SCENARIO_SETUP,
    OFFICIAL_MAP,
    WEATHER,
    VIOLATED_RULE
};

// The root of a game. A new game is installed by overwriting the one instance, so references to it stay good.
class GameData {
public:
    static const RecordType& Fields();

    static GameData& GetInstance()
    {
        static GameData instance;
        return instance;
    }

    // Each answers the first match in turn order, or null. A null text matches only a null member.
    Player* FindPlayerByName(const QString& p_name) const;
    Player* FindPlayerByCountry(const QString& p_country) const;
    Player* FindPlayerByNickname(const QString& p_nickname) const;
    Player* FindLocalPlayer() const;
    Event* GetEvent(int p_id) const;

    void GenerateGameSettings(bool p_lockSaveFile);
    void SetIronManMode(bool p_on) { ironManMode = p_on; }
    bool IsIronManModeON(std::vector<InvalidIronManReasons>& o_reasons) const;

    // Files. A failure throws `Error` and leaves both the game and the old file as they were.
    // Writes to `p_file` when one is given, else under `p_fileName` into the maps folder.
    void Save(const QString& p_fileName, const QString& p_file = {});
    void SaveToSavesFolder(const QString& p_fileName) const;
    void Load(const QString& p_filePath);
    // Takes over a game that has been read, which is left empty.
    void Install(GameData& p_game);
    // Reads and validates a game without installing it.
    static std::shared_ptr<GameData> Read(const QString& p_filePath);
    // The door for every game from outside: mends what is harmless and throws `Error` for what cannot be played.
    void Validate();

    std::shared_ptr<Map> map;
    Nullable<std::vector<std::shared_ptr<Player>>> listOfPlayers; // In turn order.
    GameSettings gameSettings;
    Nullable<std::vector<QString>> messages; // The chat of an online play-by-mail game.
    bool offlinePBEM = false;
    bool ironManMode = false;
    bool endOfTurnPanelOpen = false;
    bool gameFinishedButContinue = false;
    bool violatedIronmanRule = false;

    bool isFromMapEditor = false; // Not stored.
};

// The map of the game being played; there must be one.
inline Map& CurrentMap()
{
    return *GameData::GetInstance().map;
}
