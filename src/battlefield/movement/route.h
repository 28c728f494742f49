#pragma once

// Takes away the line that previews a move.
void HideMovementPath();
