#pragma once

#include "engine/vec2.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

struct BattlePreview;
class Notification;
class Player;
class TileGO;
class Unit;
class UnitGO;

enum class FloatingText {
    Damage,
    BridgeDestroyed,
    Experience,
    LevelUp,
    AmmoLoss,
    FuelLoss,
    Gain,
    Ambush,
    ScorchedEarth,
    Announcement,
    DamageOnTheLeft,
    DamageOnTheRight,
    AmmoDelivered,
    FuelDelivered
};
enum class BoardEffect { Explosion, Surrender };
enum class UnitSound { Movement, Attack, Interface };

// Lists of the board that are drawn over the hexes.
enum class BoardOverlay { Reach, Targets, Radius, Detections, MovePath, SupplyLine, Waypoints, Markers };

// What the board and the turn engine announce to the layers above them. Connect directly. No rule depends on anyone
// listening, and whether an effect is on screen is for the view to ask.
class BoardEvents : public QObject {
    Q_OBJECT

public:
    static BoardEvents& Get();

signals:
    // For the view. These come by the thousand, so it only notes what to draw again.
    void HexChanged(TileGO& p_hex);  // its picture, flag, name, smoke or building icon
    void SeasonFades(TileGO& p_hex); // it still has the look of the old season
    void FogChanged(TileGO& p_hex);
    void SightRefreshed(); // after a whole fog pass, also without fog: friend and foe may have changed
    void TerritoryChanged();
    void CounterChanged(UnitGO& p_counter); // created, moved, shown, hidden, or with new figures
    void CounterFalls(UnitGO& p_counter);   // off the board, and to be removed in a moment
    void CounterRemoved(UnitGO& p_counter);
    void OverlayChanged(BoardOverlay p_overlay);

    void UnitLayerChanged(); // MapGO::areUnitsShown, or the air or ground view
    void PoliticalMapDue();
    // The board's start-up steps are done: from now on what the others play can be applied to it.
    void BoardSetUp();
    void CounterDeployed(UnitGO& p_counter); // in plain view
    void WaypointsShown(Unit& p_unit);       // until the selection is cleared
    void CounterSelected(UnitGO& p_counter, bool p_isAnimated);
    void CounterGlides(UnitGO& p_counter, TileGO& p_from, TileGO& p_to, float p_seconds);
    // Shown where the viewer sees its hex, or the hex from which it is also seen (the other side of a fight).
    void TextFloats(FloatingText p_kind, TileGO& p_hex, const QString& p_text, const TileGO* p_seenFrom = nullptr);
    void EffectPlays(BoardEffect p_effect, TileGO& p_hex);
    void CameraGlideRequested(Vec2 p_target, float p_seconds);
    void CameraMoved();
    void HexHighlighted(TileGO& p_hex);

    // For the sound manager
    void UnitSoundRequested(UnitSound p_kind, const QString& p_name, float p_delay = 0);

    // For the interface: the pointer and the selection
    void HexHovered(TileGO& p_hex);
    void UnitHovered(UnitGO& p_counter);
    void UnitHoverEnded();
    void BattlePreviewShown(const BattlePreview& p_preview); // every frame, while the pointer rests on a target
    void BattlePreviewHidden();
    void UnitFought(Unit& p_unit); // the selected one: its cards are out of date
    void SelectedUnitShown(UnitGO& p_counter);
    void SelectionCleared();
    void UnitHistoryRequested(UnitGO& p_counter);
    void HexChosenForTransfer(TileGO& p_hex);
    void HexTransferred(TileGO& p_hex); // given away, annexed or bought

    // For the interface: figures that are out of date. Money and manpower are announced by the model.
    void IncomeChanged();
    void VictoryPointsChanged();
    void CoreUnitsChanged();
    void ReserveChanged();
    void NextUnitToDeployRequested();
    void ReserveEmptied();

    // For the interface: windows
    void ScenarioStarted();
    void ConfirmationRequested(const QString& p_text, const std::function<void()>& p_onYes);
    void EventMessageShown(const QString& p_text);
    void RelationshipChanged(const QString& p_country1, const QString& p_country2, const QString& p_text);

    // For the interface: the turn
    void TurnEnding(); // whatever panel is open closes
    void CurrentPlayerChanged();
    void HourglassChanged();
    void ResearchChanged();
    void PreviousTurnSummaryDue();
    void EndTurnPanelChanged();
    void OnlineTurnEnded(); // of a play-by-mail game, which is now to be uploaded
    void TurnAndDateChanged();
    void WeatherChanged();
    void NotificationsChanged();

    // For the interface: news from the other members of a realtime game
    void AIProgressReceived(float p_value);
    void AITurnEndReceived();
    void LinesReceived(Player& p_author);
    void RoomRejoined();
};
