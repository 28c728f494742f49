/*
 * Creates the content panels one after another through Scenes and hands each straight to the main
 * menu's Manage; no pointer to them is kept here.
 */
#include "editor/content/content_editors.h"

#include "editor/content/country_editor.h"
#include "editor/content/heroes_editor.h"
#include "editor/content/mods_panel.h"
#include "editor/content/tile_editor.h"
#include "editor/content/unit_editor.h"
#include "engine/scenes.h"
#include "menus/main_menu.h"

void CreateContentEditors(MainMenu& p_menu)
{
    p_menu.Manage(Scenes::Create<UnitEditor>());
    p_menu.Manage(Scenes::Create<TileEditor>());
    p_menu.Manage(Scenes::Create<HeroesEditor>());
    p_menu.Manage(Scenes::Create<CountryEditor>());
    p_menu.Manage(Scenes::Create<ModPanelGO>());
}
