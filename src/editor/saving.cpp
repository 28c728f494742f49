/*
 * Saves, checks, resizes and playtests the scenario being edited. A write runs in three stages:
 * tests that may refuse it with a message or toast, the choice of a file, and a callback that does
 * the writing, which may have to wait until the user agrees to replace an existing file.
 * MenuState::selectedMap and MapEditorMenu::mapName follow the new file only after the write has
 * succeeded; an Error leaves both as they were and its message is shown. Save and save as write
 * the live GameData, a resize writes a separate copy, and a playtest writes the live one and loads
 * it back before the game scene opens.
 */
#include "battlefield/battle_state.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "editor/map_resize.h"
#include "engine/error.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/stream/object_stream.h"
#include "model/tile.h"
#include "ui/confirmation.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr float kSavedMessageSeconds = 2;
constexpr float kToastSeconds = 2;

// Blank text, spaces included, and the exact word "None" both count as no choice made.
bool IsUnset(const QString& p_text)
{
    return p_text.trimmed().isEmpty() || p_text == "None";
}

QString Translate(const char* p_key)
{
    return LocalizationManager::Translate(p_key);
}

// The first test that the scenario fails, as the message for it; empty when it passes them all.
QString FindWhatIsMissing(const GameData& p_game)
{
    // All countries are tested before any faction. If the first player lacks a faction and the
    // second a country, the message is about the second player's country.
    for (const auto& player : p_game.listOfPlayers) {
        if (IsUnset(player->Country))
            return player->Name + Translate("error-player without country");
    }
    for (const auto& player : p_game.listOfPlayers) {
        if (IsUnset(player->Faction))
            return player->Name + Translate("error-player without faction");
    }
    // Each player is entered as false beforehand, so that one who owns no tile at all is still
    // found by the last loop.
    OrderedMap<QString, bool> holdsAVictoryPoint;
    for (const auto& player : p_game.listOfPlayers)
        holdsAVictoryPoint.insert(player->Name, false);
    // A victory point without an owner counts for nobody.
    for (const auto& tile : p_game.map->TilesTable) {
        if (tile->IsVictoryPoint && !tile->OwnerName.isNull())
            holdsAVictoryPoint[tile->OwnerName] = true;
    }
    for (const auto& [name, holds] : holdsAVictoryPoint) {
        if (!holds)
            return name + Translate("error-player missing vp");
    }
    return {};
}

} // namespace

// There is one message at a time: a later call replaces the text and colour of the one on show.
// While it is shown, ManageMapSettingsMenu refuses to open the settings.
void MapEditorGO::ShowMessage(const QString& p_text, bool p_isError)
{
    message = p_text;
    isMessageError = p_isError;
    isMessageShown = true;
}

// Closes good news as well as errors. SaveTheMap also calls it when its success message times out,
// so the click, the cleared selection and the refreshed tools come with that too.
void MapEditorGO::CloseErrorPanel()
{
    PlayClick();
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    Populate();
    ShowTools();
    isMessageShown = false;
}

// Not a pure test: on failure it has already shown the message, so callers simply return. Goal 0
// is a real row, hence the comparison with 0, and -1 stands for none.
bool MapEditorGO::AreGoalsMeetable()
{
    const int goal = FirstUnmeetableGoal();
    if (goal >= 0)
        ShowMessage(UnmeetableGoalText(goal), true);
    return goal < 0;
}

// Stops at the first event that is not ready and reports that one alone. The saves ask for the
// message panel, the playtest for a toast. A map without events passes.
bool MapEditorGO::IsEveryEventReady(bool p_asToast)
{
    for (const auto& event : CurrentMap().Events) {
        if (event->IsEventReady(true))
            continue;
        const QString text = event->Name + Translate("error-event not properly set up");
        if (p_asToast)
            emit ModelEvents::Get().ToastRequested(text, kToastSeconds);
        else
            ShowMessage(text, true);
        return false;
    }
    return true;
}

// An empty result means that the name was refused and the user has been told, so callers return
// without a message of their own.
QString MapEditorGO::FileOfNewMap(const QString& p_name)
{
    if (!MapEditorMenu::IsSafeMapName(p_name)) {
        ShowMessage(Translate("error-invalid map name"), true);
        return {};
    }
    return MapEditorMenu::MapFile(p_name);
}

// Writes at once in three cases: nothing exists at that path, the path is the map already open, or
// the user has agreed to replace this file before. Otherwise p_write runs if the user confirms, so
// code after a call to this method cannot rely on the file having been written.
void MapEditorGO::ConfirmReplacing(const QString& p_file, const std::function<void()>& p_write)
{
    if (!QFile::exists(p_file) || p_file == MenuState::selectedMap || p_file == MapEditorMenu::replaceableFile)
        return p_write();
    // The path and the callback are captured by value, because the references passed in may be
    // gone by the time the window is answered.
    StaticClass::ShowConfirmationWindow(Translate("info-map replace confirmation"), [p_file, p_write] {
        // Remembered before the write, so that a retry after a failed write does not ask again.
        // One path is held: agreeing to a second file makes the first one ask again, unless it is
        // the open map.
        MapEditorMenu::replaceableFile = p_file;
        p_write();
    });
}

void MapEditorGO::WriteScenario(const QString& p_file, bool p_clearsOfficial, const std::function<void()>& p_then)
{
    GameData& game = GameData::GetInstance();
    Map& map = *game.map;
    // The official mark has to change before Save, which writes the live map, so the old value is
    // kept for the case where Save throws.
    const bool wasOfficial = map.IsOfficial;
    if (p_clearsOfficial)
        map.IsOfficial = false;
    try {
        // The scenario takes its name from the file: completeBaseName drops the last suffix alone,
        // so "north.v2.map" gives "north.v2".
        game.Save(QFileInfo(p_file).completeBaseName(), p_file);
    } catch (const Error& error) {
        // Nothing has changed: neither the file on disk, nor what the editor works on.
        map.IsOfficial = wasOfficial;
        ShowMessage(error.Message(), true);
        return;
    }
    MenuState::selectedMap = p_file;
    MapEditorMenu::mapName = QFileInfo(p_file).completeBaseName();
    // Reached after a successful write only, so success messages belong in p_then.
    p_then();
}

void MapEditorGO::SaveTheMap()
{
    PlayClick();
    // All tests come before the first change, so a refused save keeps the selection and the iron
    // man mode. The board is tested first because the other two read the map.
    if (!hasBoard || !AreGoalsMeetable() || !IsEveryEventReady(false))
        return;
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    GameData::GetInstance().ironManMode = false;
    // A built-in scenario is never written over: its first save makes a user map of the same name.
    const bool isOfficial = CurrentMap().IsOfficial;
    // The condition covers both halves of the "or": a built-in scenario or one without a file gets
    // a path from its name, anything else goes back to the file it came from.
    const QString file =
        isOfficial || MenuState::selectedMap.isEmpty() ? FileOfNewMap(MapEditorMenu::mapName) : MenuState::selectedMap;
    if (file.isEmpty())
        return;
    ConfirmReplacing(file, [this, file, isOfficial] {
        WriteScenario(file, isOfficial, [this] {
            ShowMessage(Translate("info-successful saving"), false);
            // The user may have closed the message within these seconds, in which case there is
            // nothing left to close.
            Invoke(kSavedMessageSeconds, [this] {
                if (isMessageShown)
                    CloseErrorPanel();
            });
        });
    });
}

void MapEditorGO::ManageSaveAsPanel()
{
    PlayClick();
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    isSaveAsShown = !isSaveAsShown;
}

// An empty name gets the click and nothing else; an unusable one is reported by FileOfNewMap. The
// copy loses the official mark whatever the open scenario was, and becomes the open map once
// written.
void MapEditorGO::SaveMapAs(const QString& p_name)
{
    PlayClick();
    if (!hasBoard || p_name.isEmpty() || !AreGoalsMeetable() || !IsEveryEventReady(false))
        return;
    const QString file = FileOfNewMap(p_name);
    if (file.isEmpty())
        return;
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    GameData::GetInstance().ironManMode = false;
    // Save as writes over a map of that name: the author named it.
    WriteScenario(file, true, [this] { ShowMessage(Translate("info-successful saving"), false); });
}

// Only reports and changes nothing. The tests run in a fixed order and the first failure is the
// one shown, since each later test asks whether the message is still empty.
void MapEditorGO::CheckMapReadyToPlay()
{
    PlayClick();
    if (!hasBoard)
        return;
    QString missing = FindWhatIsMissing(GameData::GetInstance());
    if (const int goal = FirstUnmeetableGoal(); missing.isEmpty() && goal >= 0)
        missing = UnmeetableGoalText(goal);
    // Events are tested here for hexes off the map; whether they are set up is tested by the saves
    // and the playtest.
    for (const auto& event : CurrentMap().Events) {
        if (missing.isEmpty() && HasHexOffTheMap(*event, CurrentMap()))
            missing = event->Name + Translate("error-event hex off map");
    }
    ShowMessage(missing.isEmpty() ? Translate("info-map ready to play") : missing, !missing.isEmpty());
}

void MapEditorGO::PlaytestMap()
{
    PlayClick();
    if (!hasBoard)
        return;
    GameData& game = GameData::GetInstance();
    for (const auto& player : game.listOfPlayers)
        player->SetDefaultIncomeModifier();
    // One side marked as first is enough, and several pass as well.
    if (std::ranges::none_of(game.listOfPlayers, &Player::IsPlayingFirst)) {
        emit ModelEvents::Get().ToastRequested(Translate("error-no playing first"), kToastSeconds);
        return;
    }
    if (!AreGoalsMeetable() || !IsEveryEventReady(true))
        return;
    const QString file =
        MenuState::selectedMap.isEmpty() ? FileOfNewMap(MapEditorMenu::mapName) : MenuState::selectedMap;
    if (file.isEmpty())
        return;
    // Captures no editor pointer; an error is shown through instance, provided an editor still
    // exists then.
    ConfirmReplacing(file, [file] {
        GameData& game = GameData::GetInstance();
        // Copies, not references: the next lines overwrite both values in the live game, and a
        // failed save or load has to put them back.
        const GameSettings rules = game.gameSettings;
        const bool wasIronMan = game.ironManMode;
        game.GenerateGameSettings(false);
        std::vector<InvalidIronManReasons> reasons;
        // The call wants a list for its reasons, but the answer alone is used.
        game.ironManMode = game.IsIronManModeON(reasons);
        try {
            game.Save(QFileInfo(file).completeBaseName(), file);
            game.Load(file);
        } catch (const Error& error) {
            game.gameSettings = rules;
            game.ironManMode = wasIronMan;
            if (instance)
                instance->ShowMessage(error.Message(), true);
            return;
        }
        MenuState::selectedMap = file;
        MapEditorMenu::mapName = QFileInfo(file).completeBaseName();
        MenuState::isEditor = MenuState::isLoadedGame = false;
        // Cleared after the save, so the file keeps its campaign mark and the running game alone
        // loses it.
        game.map->IsCampaign = false;
        game.isFromMapEditor = true;
        Scenes::Load(SceneNames::kGame);
    });
}

void MapEditorGO::ManageResizePanel()
{
    PlayClick();
    isResizeShown = !isResizeShown;
}

// p_side arrives as a plain number and is checked before the cast, which relies on Left being the
// lowest side and Down the highest.
void MapEditorGO::Resize(int p_side, bool p_adds, const QString& p_count)
{
    PlayClick();
    if (!hasBoard || p_side < int(MapSide::Left) || p_side > int(MapSide::Down))
        return;
    const auto side = MapSide(p_side);
    // An empty field is a count forgotten; other text cannot be typed into it.
    if (p_count.trimmed().isEmpty())
        return ShowMessage(Translate("error-invalid input resize"), true);
    const std::optional<int> typed = ParseResizeCount(p_count);
    if (!typed)
        return;
    // The accepted count, not the typed one, is what goes to ResizeMap.
    const std::optional<int> count = AcceptedResizeCount(CurrentMap(), side, p_adds, *typed);
    if (!count)
        return ShowMessage(Translate("error-invalid input resize"), true);

    // The resize works on a copy, so that a refusal or a failed write leaves the scenario as it is.
    std::shared_ptr<GameData> resized;
    try {
        // Writing the game to bytes and reading it back gives a deep copy that shares no tile or
        // player with the live scenario.
        resized = StaticClass::ConvertByteArrayToObject(StaticClass::ConvertObjectToByteArray(GameData::GetInstance()))
                      .Root<GameData>();
        ResizeMap(*resized, side, p_adds, *count);
    } catch (const std::bad_alloc&) {
        // A size that memory cannot hold is reported like any other unusable count.
        return ShowMessage(Translate("error-invalid input resize"), true);
    } catch (const Error& error) {
        return ShowMessage(error.Message(), true);
    }
    const QString stem = MenuState::selectedMap.isEmpty() ? MapEditorMenu::mapName
                                                          : QFileInfo(MenuState::selectedMap).completeBaseName();
    const QString file = FileOfNewMap(ResizedMapName(stem, *resized->map));
    if (file.isEmpty())
        return;
    // The shared pointer keeps the resized copy alive until the user has answered. The live
    // GameData is not swapped for it; the editor scene is loaded again with selectedMap naming the
    // new file.
    ConfirmReplacing(file, [this, file, resized] {
        try {
            resized->Save(QFileInfo(file).completeBaseName(), file);
        } catch (const Error& error) {
            return ShowMessage(error.Message(), true);
        }
        MenuState::selectedMap = file;
        MapEditorMenu::mapName = QFileInfo(file).completeBaseName();
        MapEditorMenu::isLoadedMapEditor = true;
        InterfaceState::isUIOpen = false;
        Scenes::Load(SceneNames::kMapEditor);
    });
}

// Turns a saved game back into a fresh scenario, in memory alone: the file changes with the next
// save.
void MapEditorGO::ResetSaveToPlayableMap()
{
    if (!hasBoard)
        return;
    GameData& game = GameData::GetInstance();
    game.violatedIronmanRule = false;
    Map& map = *game.map;
    map.turnCount = 0;
    map.timePlayed = 0;
    map.BackUpPlayerPlaying = QString();
    map.Notifications = {};
    map.Notifications.Create();
    game.GenerateGameSettings(false);
    for (const auto& player : game.listOfPlayers) {
        Player& side = *player;
        side.PlayersAtWar.SetNull();
        side.AlliedPlayers.SetNull();
        side.CurrentUnitsResearch = {};
        side.CurrentUnitsResearch.Create();
        side.Stats = {};
        side.PurchasedUnits = {};
        side.ListActivePolicies.clear();
        side.NumberOfVPEverConquered = 0;
        // This clears the first player too, so PlaytestMap refuses the scenario until a side is
        // marked as first again.
        side.IsPlaying = side.IsPlayingFirst = side.IsEndTurnPanel = false;
        // A new int32_t counter on Player has to be added to this list, or it survives the
        // conversion.
        for (int32_t* count :
             {&side.TotalUnitsBought, &side.TotalUnitsLost, &side.TotalUnitsDestroyed, &side.TotalMoneySpent,
              &side.TotalMoneyEarned, &side.TurnUnitsBought, &side.TurnUnitsDestroyed, &side.TurnUnitsLost,
              &side.TurnMoneySpent, &side.TurnMoneyEarned, &side.SafariKillCount, &side.XP})
            *count = 0;
        side.TotalDamageDealt = side.TotalTilesBombed = 0;
        side.Rank = 1;
    }
    emit ModelEvents::Get().ToastRequested(Translate("info-successful conversion"), kToastSeconds);
}
