#pragma once

#include <functional>

// Builds the battle from the game in GameData, alike for the window, tools and tests. What p_createInterface makes is
// there to hear the board's set-up; what needs the finished board is created after this call.
void CreateBoardScene(const std::function<void()>& p_createInterface = {});
