#pragma once

// Makes the game's scenes known to Scenes::Load. The window shows a scene through the QML file "<name>Scene.qml".
void RegisterScenes();

// The sound manager, the toasts, the confirmation and the tooltips, with which every scene begins.
void CreateSharedObjects();

// The battle's panels, which must be there to hear the board's set-up.
void CreateBattlePanels();
