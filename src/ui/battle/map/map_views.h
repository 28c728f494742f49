#pragma once

// The camera, and all that lies over the map without being part of the game. The board must be there already.
void CreateMapViews();
