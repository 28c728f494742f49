#pragma once

#include <QString>

class Player;

// What a player's diplomacy costs and what it does. The computer has terms of its own.

int PriceOfPeace(const Player& p_side, const Player& p_enemy);
int PriceOfBreakingTruce(const Player& p_side, const Player& p_other);
bool IsVanquished(const Player& p_side);
int PriceOfAlliance(const Player& p_side, const Player& p_invited);
int PriceOfChangingFaction(const Player& p_side);

// A typed name, or part of one, stands for the standing faction that the active language calls so.
QString ResolveFactionName(const QString& p_typed);

void DeclareWar(Player& p_side, Player& p_target);
void MakePeace(Player& p_side, Player& p_enemy, int p_price);
void BringIntoFaction(Player& p_side, Player& p_invited, int p_price);
void ExpelAlly(Player& p_side, Player& p_ally);
void TransferMoney(Player& p_side, Player& p_receiver, int p_amount);
// Those whom it leaves a war against share the price.
void JoinFaction(Player& p_side, const QString& p_faction, int p_price);
void SwapHumanAndComputer(Player& p_side);
