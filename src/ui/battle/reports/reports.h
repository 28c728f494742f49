#pragma once

// The panels that tell the player how the battle stands, whose turn it is and how it ended.
void CreateReports();
