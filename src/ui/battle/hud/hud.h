#pragma once

// The interface manager and the panels that frame the board. They come before the panels that register with it.
void CreateHud();
