/*
 * Finds players and events in a game, and moves games between files and the single running
 * instance. Load reads and validates a separate object first and installs it last, so a file that
 * fails to read leaves the running game alone. Both ways of saving write the whole object.
 */
#include "model/game_data.h"

#include "engine/built_in.h"
#include "engine/error.h"
#include "engine/files.h"
#include "model/event.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/object_stream.h"

namespace {
// The game keeps ownership of the player, so the pointer must not be kept across an Install.
Player* FindPlayer(const GameData& p_game, QString Player::*p_member, const QString& p_text)
{
    for (const auto& player : p_game.listOfPlayers) {
        if (SameText((*player).*p_member, p_text))
            return player.get();
    }
    return nullptr;
}

void RequireFileName(const QString& p_fileName)
{
    // Only a null name is refused; an empty one passes.
    if (p_fileName.isNull())
        throw Error("Trying to save with a null file name");
}

QString GameFilePath(const QString& p_root, QLatin1StringView p_folder, const QString& p_fileName)
{
    return Files::Child(p_root + '/' + p_folder, p_fileName + kGameFileExtension);
}

void PrepareForPlay(Map& p_map)
{
    if (p_map.turnCount == 0)
        p_map.turnCount = 1;
    // Every new game of a scenario gets weather of its own.
    if (p_map.timePlayed <= 0)
        p_map.DrawWeatherSeed();
    p_map.CheckIncorrectEvents();
}
} // namespace

Player* GameData::FindPlayerByName(const QString& p_name) const
{
    return FindPlayer(*this, &Player::Name, p_name);
}

Player* GameData::FindPlayerByCountry(const QString& p_country) const
{
    return FindPlayer(*this, &Player::Country, p_country);
}

Player* GameData::FindPlayerByNickname(const QString& p_nickname) const
{
    return FindPlayer(*this, &Player::Nickname, p_nickname);
}

Player* GameData::FindLocalPlayer() const
{
    return FindPlayerByNickname(PlayerSettings::GetInstance().Username);
}

Event* GameData::GetEvent(int p_id) const
{
    for (const auto& event : map->Events) {
        if (event->ID == p_id)
            return event.get();
    }
    return nullptr;
}

void GameData::Save(const QString& p_fileName, const QString& p_file)
{
    if (!map)
        throw Error("There is no game to save.");
    map->Events.Create();
    RequireFileName(p_fileName);

    // An official map that is no campaign and has not passed turn 1 goes to the built-in folder,
    // any other to the data folder. A path in `p_file` overrides both.
    const bool shipsWithTheGame = map->IsOfficial && !map->IsCampaign && map->turnCount <= 1;
    const QString root = shipsWithTheGame ? BuiltIn::Folder() : Files::DataFolder();
    WriteObjectFile(p_file.isEmpty() ? GameFilePath(root, kMapsFolder, p_fileName) : p_file, *this);
}

void GameData::SaveToSavesFolder(const QString& p_fileName) const
{
    RequireFileName(p_fileName);
    WriteObjectFile(GameFilePath(Files::DataFolder(), kSavesFolder, p_fileName), *this);
}

std::shared_ptr<GameData> GameData::Read(const QString& p_filePath)
{
    auto game = ReadObjectFile(p_filePath).Root<GameData>();
    game->Validate();
    return game;
}

void GameData::Load(const QString& p_filePath)
{
    Install(*Read(p_filePath));
}

void GameData::Install(GameData& p_game)
{
    // Must precede the move, which leaves `p_game` without its map. The map must not be null.
    PrepareForPlay(*p_game.map);
    *this = std::move(p_game);
}
