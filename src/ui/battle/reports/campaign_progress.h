#pragma once

#include <QString>

// Gives the campaign's commanders their experience and rank for a victory, and answers the account of it. Empty when
// no side is the campaign's own.
QString AwardCampaignVictory();

// Notes in the settings that the human has won this scenario, and with which side.
void RecordCompletedScenario();

// Takes the humans' armies into the scenario of that file name once the frame is over. If it cannot be read, this
// throws `Error` and changes nothing.
void AdvanceToScenario(const QString& p_name);
