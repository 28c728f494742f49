/*
 * Brings up the main menu, makes a new map of 10 by 8 through the map list's own commands and
 * waits for the editor scene. The helpers give derived tests short access to the editor, its sides
 * and the toasts; they dereference singletons, so they need the scene that the constructor loads.
 */
#pragma once

#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/player.h"
#include "support/model_test.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

#include <QStringList>

// A new map of 10 by 8 plains open in the editor, with its two sides.
class EditorFixture : public ModelTest {
protected:
    EditorFixture()
    {
        RegisterScenes();
        EnterScene(SceneNames::kMainMenu);
        // The condition never holds, so this is a plain wait of 0.1 that lets the menu come up
        // before its instance is used.
        Scheduler::RunUntil([] { return false; }, 0.1);
        MapEditorMenu& list = *MapEditorMenu::instance;
        list.Open();
        list.SetNewName("Sides");
        list.SetNewSizeX("10");
        list.SetNewSizeY("8");
        list.NewMap();
        EXPECT_TRUE(Scheduler::RunUntil(
            [] { return Scenes::ActiveName() == SceneNames::kMapEditor && MapEditorGO::instance; }, 5));
        Scheduler::RunUntil([] { return false; }, 0.1);
    }

    static MapEditorGO& Editor() { return *MapEditorGO::instance; }
    static auto& Players() { return GameData::GetInstance().listOfPlayers; }
    static Player& Side(int p_row) { return *Players()[size_t(p_row)]; }
    static QStringList Names()
    {
        QStringList names;
        for (const auto& player : Players())
            names << player->Name;
        return names;
    }
    static int CountToasts() { return Toasts::instance->rows.Count(); }
    // The newest is shown on top.
    static QString LastToast() { return Toasts::instance->rows[0].text; }
};
