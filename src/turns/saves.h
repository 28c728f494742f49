#pragma once

class QString;

// The saves that a turn change writes. One that fails is reported in a toast, and the game goes on.
void SaveBetweenTurns(const QString& p_name);
void AutosaveIfDue();
