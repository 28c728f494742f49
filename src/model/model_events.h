#pragma once

#include <QObject>
#include <QString>

#include <memory>

class Event;
class LineData;
class Tile;
class Unit;

// What the model announces to the layers above it. Connect directly: the rules go on as if the news had been acted
// on, and a record may be gone once the signal returns.
class ModelEvents : public QObject {
    Q_OBJECT

public:
    static constexpr float kToastSeconds = 2;

    static ModelEvents& Get();

signals:
    // For every layer. The text is already translated; the sound is one of "Sounds/UI/".
    void ToastRequested(const QString& p_text, float p_seconds = kToastSeconds);
    void UISoundRequested(const QString& p_soundName);
    void DelayedUnitSoundRequested(float p_delay, const QString& p_attackSound);
    void TooltipDismissed();
    // A request to the turn-exchange server has begun with none running before, or the last one running has ended.
    void ServerWaitChanged(bool p_isWaiting);

    // For the turn engine
    void EventTriggered(const std::shared_ptr<Event>& p_event);

    // For the board. Those about a unit come only for one that has a board object.
    void TileChanged(Tile& p_tile);
    void UnitLookChanged(Unit& p_unit);
    void UnitXPChanged(Unit& p_unit, const QString& p_text);
    void UnitLevelledUp(Unit& p_unit);
    void UnitChangedTrains(Unit& p_unit); // boarded or left one: its sight and its reach are new
    // Unselect it, free its slot, uncover the unit that shares its hex and destroy its board object.
    void UnitLeavesBoard(Unit& p_unit);
    // Whichever unit was supplied, the selected one looks around again and can no longer undo its move.
    void SuppliesDelivered();
    void LineErased(LineData& p_line);

    // For the menus
    void VolumesLoaded();
    void LanguageChanged();
    void ModsLoaded();

    // For the interface
    void MoneyChanged();
    void ManpowerChanged();
    void UnitRedeployed();           // the reserve, the core units and the income are out of date
    void HeroReceived(Unit& p_unit); // by a unit of the local human
};
