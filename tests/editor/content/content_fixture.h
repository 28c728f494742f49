#pragma once

#include "content/mod.h"
#include "content/mod_loader.h"
#include "content/official_content.h"
#include "editor/content/mods_panel.h"
#include "engine/scenes.h"
#include "menus/main_menu.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player_settings.h"
#include "support/model_test.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

// The main menu with the base content, and mods made through the mods panel's own commands.
class ContentEditorTest : public ModelTest {
protected:
    ContentEditorTest()
    {
        RegisterScenes();
        EnterScene(SceneNames::kMainMenu);
        Scheduler::RunUntil([] { return StaticClass::hasLoadedAllMods; }, 5);
    }

    // Creates the mods that are not there yet, enables exactly these in this order and loads them.
    static void LoadMods(const QStringList& p_names)
    {
        ModPanelGO& panel = *ModPanelGO::instance;
        for (const QString& name : p_names) {
            panel.SetModName(name);
            panel.CreateMod();
        }
        PlayerSettings::GetInstance().ListOfMods = std::vector<QString>(p_names.begin(), p_names.end());
        bool isLoaded = false;
        QObject listener;
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ModsLoaded, &listener, [&] { isLoaded = true; });
        panel.ApplyChanges();
        Scheduler::RunUntil([&] { return isLoaded; }, 30);
    }

    static std::shared_ptr<Mod> Loaded(const QString& p_name)
    {
        for (const auto& mod : MenuState::activeMods)
            if (mod->name == p_name)
                return mod;
        return nullptr;
    }

    // As the program would start again: nothing loaded, the settings and the mods read from their files.
    static void Restart()
    {
        StaticClass::ResetContent();
        MenuState::ResetMenuState();
        EnterScene(SceneNames::kMainMenu);
        Scheduler::RunUntil([] { return StaticClass::hasLoadedAllMods; }, 30);
    }

    static QString LastToast() { return Toasts::instance->rows.Count() ? Toasts::instance->rows[0].text : QString(); }
    static void Frame() { Scheduler::Step(0.02); }
};
