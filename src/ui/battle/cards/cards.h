#pragma once

// The battle's read-only displays: the cards of a unit, of the economy and of the weather, and the statistics.
void CreateCards();
