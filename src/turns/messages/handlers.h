#pragma once

#include "model/event.h"

#include <QByteArray>

#include <optional>

class LineData;
class Notification;
class Tile;

// One handler for each action message. The parameters are the message's arguments, with their exact types; records are
// never null. Each handler checks all that it is told before it changes anything.

// Units
void RPC_SyncUnit(std::shared_ptr<Unit> p_received, bool p_spriteChanged);
void RPC_AttackUnit(std::shared_ptr<Unit> p_attacker, std::shared_ptr<Unit> p_defender);
void RPC_AddUnit(std::shared_ptr<Unit> p_received);
void RPC_RemoveUnit(std::shared_ptr<Unit> p_received, QString p_owner);
void RPC_MoveUnit(int16_t p_fromX, int16_t p_fromY, int32_t p_id, QString p_owner, int16_t p_toX, int16_t p_toY);
void RPC_SwapUnits(int32_t p_id1, QString p_owner1, int16_t p_x1, int16_t p_y1, int32_t p_id2, QString p_owner2,
                   int16_t p_x2, int16_t p_y2);
void RPC_KillUnit(int32_t p_id, QString p_owner, bool p_animateDeath, bool p_surrendered);
// Also for RPC_RedeployUnit.
void RPC_DespawnUnit(int32_t p_id, QString p_owner);
void RPC_SpawnUnit(int16_t p_x, int16_t p_y, std::shared_ptr<Unit> p_received);
void RPC_EmbarkDisembark(int32_t p_id, QString p_owner, QString p_kind);

// Things to see and hear
void RPC_ShowDamage(int16_t p_x, int16_t p_y, QString p_text);
void RPC_DisplayXP(int16_t p_x, int16_t p_y, QString p_text);
void RPC_DisplayLevelUp(int16_t p_x, int16_t p_y, uint8_t p_level);
void RPC_DisplayFuelLoss(int16_t p_x, int16_t p_y, QString p_text);
void RPC_DisplayAmmoLoss(int16_t p_x, int16_t p_y, QString p_text);
void RPC_PlaySound(int16_t p_x, int16_t p_y, QString p_name, QString p_kind);
void RPC_UpdateAIProgressBar(float p_value);
void RPC_ShowRelationshipWindow(QString p_country1, QString p_country2, QString p_text);

// Hexes
void RPC_SyncTile(std::shared_ptr<Tile> p_received, int16_t p_x, int16_t p_y, std::optional<ActionTypes> p_action);
void RPC_CaptureVP(int16_t p_x, int16_t p_y, std::shared_ptr<Unit> p_conqueror);

// Sides and the game
void RPC_SyncPlayer(std::shared_ptr<Player> p_received);
// RPC_SyncPlayer from the host, who alone may change a side's country.
void RPC_SyncPlayerAndCountry(std::shared_ptr<Player> p_received);
void RPC_CountryChange(QString p_playerName, QString p_newCountry);
void RPC_SyncLineDatas(QString p_playerName, std::vector<std::shared_ptr<LineData>> p_lines);
void RPC_AddPlayer(std::shared_ptr<Player> p_received, std::optional<int32_t> p_index);
void RPC_RemovePlayer(QString p_playerName);
void RPC_SyncNotifications(std::vector<std::shared_ptr<Notification>> p_notifications);
void RPC_SyncEvents(std::vector<std::shared_ptr<Event>> p_events);
void RPC_EndTurn();
void RPC_SyncMap(QByteArray p_game);
