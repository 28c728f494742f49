#pragma once

class MainMenu;

/// The unit, tile, hero and country editors and the mods panel, which the main menu closes with its other panels.
void CreateContentEditors(MainMenu& p_menu);
