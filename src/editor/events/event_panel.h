#pragma once

#include "engine/date_time.h"
#include "ui/panel.h"

#include <QStringList>
#include <memory>
#include <optional>

class Event;
class EventAction;
class Unit;

// A line of the events list: a heading, or an event.
struct EventListSlot {
    Q_GADGET
    ROW_FIELD(bool, isHeading)
    ROW_FIELD(QString, title)
    ROW_FIELD(int, eventId)
    ROW_FIELD(bool, needsSetUp)
    ROW_FIELD(bool, isSelected)

    bool operator==(const EventListSlot&) const = default;
};

// One action of the selected event, as its row shows it. `fields` names the inputs that its kind uses.
struct EventActionSlot {
    Q_GADGET
    ROW_FIELD(int, kind)
    ROW_FIELD(QStringList, fields)
    ROW_FIELD(bool, isSetUp)
    ROW_FIELD(int, target1)
    ROW_FIELD(int, target2)
    ROW_FIELD(int, season)
    ROW_FIELD(QStringList, tileNames)
    ROW_FIELD(int, tile)
    ROW_FIELD(int, country)
    ROW_FIELD(int, unitCountry)
    ROW_FIELD(QStringList, unitNames)
    ROW_FIELD(int, unit)
    ROW_FIELD(QString, unitPicture)
    ROW_FIELD(int, amountLength)
    ROW_FIELD(QString, message)
    ROW_FIELD(QString, city)
    ROW_FIELD(QString, faction)
    ROW_FIELD(QString, ideology)
    ROW_FIELD(QString, countryText)
    ROW_FIELD(QString, amount)
    ROW_FIELD(QString, hqPoints)
    ROW_FIELD(QString, posX)
    ROW_FIELD(QString, posY)
    ROW_FIELD(QString, level)
    ROW_FIELD(QString, playerIndex)
    ROW_FIELD(QString, unitName)
    ROW_FIELD(bool, isOriginalOwnerOnly)

    bool operator==(const EventActionSlot&) const = default;
};

// The scenario's events: the list, the trigger and filters of the selected one, and a row for each of its actions.
class EventPanelGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(EventListSlot, eventRows)
    PANEL_PROPERTY(bool, hasSelection)
    PANEL_PROPERTY(QString, eventName)
    PANEL_PROPERTY(QString, chanceText)
    PANEL_PROPERTY(QString, executionsText)
    PANEL_PROPERTY(QString, unitIdText)
    PANEL_PROPERTY(QString, turnText)
    PANEL_PROPERTY(QString, yearText)
    PANEL_PROPERTY(QString, monthText)
    PANEL_PROPERTY(QString, dayText)
    PANEL_PROPERTY(QString, posXText)
    PANEL_PROPERTY(QString, posYText)
    PANEL_PROPERTY(QString, notBeforeTurnText)
    PANEL_PROPERTY(QString, notBeforeYearText)
    PANEL_PROPERTY(QString, notBeforeMonthText)
    PANEL_PROPERTY(QString, notBeforeDayText)
    PANEL_PROPERTY(bool, isHistoricalFocusOnly)
    PANEL_PROPERTY(bool, isForcedOnHumans)
    PANEL_PROPERTY(bool, isAIOnly)
    PANEL_PROPERTY(bool, isHumansOnly)
    PANEL_PROPERTY(QStringList, checkTypeNames)
    PANEL_PROPERTY(int, checkType)
    // The countries of the sides, "None" first.
    PANEL_PROPERTY(QStringList, groupNames)
    PANEL_PROPERTY(int, group)
    PANEL_PROPERTY(int, master)
    // "No player selected", then each side.
    PANEL_PROPERTY(QStringList, playerNames)
    PANEL_PROPERTY(int, player1)
    PANEL_PROPERTY(int, player2)
    PANEL_PROPERTY(QStringList, vpNames)
    PANEL_PROPERTY(int, vpChoice)
    // The parameters of the trigger's kind: "turn", "date", "coordinates", "vpList", "players", "unitId",
    // "notBeforeTurn". No kind shows "notBeforeDate", which events do not go by when they run.
    PANEL_PROPERTY(QStringList, triggerFields)

    PANEL_ROWS(EventActionSlot, actions)
    PANEL_PROPERTY(QStringList, actionTypeNames)
    // "None", then each side.
    PANEL_PROPERTY(QStringList, targetNames)
    PANEL_PROPERTY(QStringList, seasonNames)
    PANEL_PROPERTY(QStringList, countryNames)
    // "None", then every country.
    PANEL_PROPERTY(QStringList, unitCountryNames)

public:
    static inline Handle<EventPanelGO> instance;

    void OnCreate() override;
    void OnShow() override;
    void OnRemove() override;

    void Open();
    void Close();

    // The list is ordered and saved as it shows; the details and the rows follow the selected event.
    void RefreshEventList();
    void RefreshSelectedEventInfos();
    void RefreshActions();
    Event* SelectedEvent() const { return _selectedEvent.get(); }

    Q_INVOKABLE void SelectEvent(int p_eventId);
    Q_INVOKABLE void AddEvent_Button();
    Q_INVOKABLE void CloneEvent_Button(int p_eventId);
    Q_INVOKABLE void CloneEvent();
    Q_INVOKABLE void DeleteEvent_Button(int p_eventId);
    Q_INVOKABLE void DeleteEvent();
    Q_INVOKABLE void AddAction_Button();

    Q_INVOKABLE void SetEventName(const QString& p_text);
    Q_INVOKABLE void SetEventCheckType(int p_kind);
    Q_INVOKABLE void SetEventGroup(int p_choice);
    Q_INVOKABLE void SetEventMasterPlayer(int p_choice);
    Q_INVOKABLE void SetEventPlayer1ActionCheck(int p_choice);
    Q_INVOKABLE void SetEventPlayer2ActionCheck(int p_choice);
    Q_INVOKABLE void SetEventHistoricalFocusOnly();
    Q_INVOKABLE void SetForceHumanApplyEvent();
    Q_INVOKABLE void SetAIOnlyEvent();
    Q_INVOKABLE void SetHumanOnlyEvent();
    Q_INVOKABLE void SetEventChance(const QString& p_text);
    Q_INVOKABLE void SetEventMaxExecutions(const QString& p_text);
    Q_INVOKABLE void SetEventCheckTurn(const QString& p_text);
    Q_INVOKABLE void SetEventCheckYear(const QString& p_text);
    Q_INVOKABLE void SetEventCheckMonth(const QString& p_text);
    Q_INVOKABLE void SetEventCheckDay(const QString& p_text);
    Q_INVOKABLE void SetEventCheckPosXSpawnUnitVPLoss(const QString& p_text);
    Q_INVOKABLE void SetEventCheckPosYSpawnUnitVPLoss(const QString& p_text);
    Q_INVOKABLE void AddEventVPLosses();
    Q_INVOKABLE void RemoveEventVPLosses();
    Q_INVOKABLE void ChooseVPToBeLost(int p_choice);
    Q_INVOKABLE void SetEventCheckUnitID(const QString& p_text);
    Q_INVOKABLE void SetEventNotBeforeTurn(const QString& p_text);
    Q_INVOKABLE void SetEventNotBeforeDateYear(const QString& p_text);
    Q_INVOKABLE void SetEventNotBeforeDateMonth(const QString& p_text);
    Q_INVOKABLE void SetEventNotBeforeDateDay(const QString& p_text);

    // The action rows, by their index in the selected event.
    Q_INVOKABLE void SetActionType(int p_row, int p_kind);
    Q_INVOKABLE void SetPlayerTarget1(int p_row, int p_choice);
    Q_INVOKABLE void SetPlayerTarget2(int p_row, int p_choice);
    Q_INVOKABLE void SetEventSeason(int p_row, int p_choice);
    Q_INVOKABLE void SetEventTile(int p_row, int p_choice);
    Q_INVOKABLE void SetNewPlayerCountry(int p_row, int p_choice);
    Q_INVOKABLE void SetCheckOriginalOwner(int p_row);
    Q_INVOKABLE void SetTextMessage(int p_row, const QString& p_text);
    Q_INVOKABLE void SetCityName(int p_row, const QString& p_text);
    Q_INVOKABLE void SetTargetFaction(int p_row, const QString& p_text);
    Q_INVOKABLE void SetTargetIdeology(int p_row, const QString& p_text);
    Q_INVOKABLE void SetTargetCountry(int p_row, const QString& p_text);
    Q_INVOKABLE void SetMoneyAmount(int p_row, const QString& p_text);
    Q_INVOKABLE void SetHQpointsAmount(int p_row, const QString& p_text);
    Q_INVOKABLE void SetUnitLevel(int p_row, const QString& p_text);
    Q_INVOKABLE void SetEventPosXSpawnUnit(int p_row, const QString& p_text);
    Q_INVOKABLE void SetEventPosYSpawnUnit(int p_row, const QString& p_text);
    Q_INVOKABLE void SetPlayerIndex(int p_row, const QString& p_text);
    Q_INVOKABLE void SetUnit(int p_row);
    Q_INVOKABLE void SetEventUnitCountry(int p_row, int p_choice);
    Q_INVOKABLE void SetEventUnit(int p_row, int p_choice);
    Q_INVOKABLE void CloneAction_Button(int p_row);
    Q_INVOKABLE void DeleteAction_Button(int p_row);

    // The store hands over the unit that the author picked for an action.
    void OnBoughtUnit(EventAction& o_action);

private:
    std::shared_ptr<Event> FindEvent(int p_eventId) const;
    EventAction* ActionAt(int p_row) const;
    EventActionSlot SlotOf(const EventAction& p_action) const;
    void RefreshAction(int p_row);
    // Shows the typed text in a row's field before what is stored replaces it, so a correction always shows.
    void EchoInRow(int p_row, QString EventActionSlot::*p_field, const QString& p_text);
    void RefreshVPsToBeLostDropdown();
    void SetCountryOfEvent(QString Event::*p_field, Observed<int>& o_shown, int p_choice);
    void SetSideOfTrigger(QString Event::*p_field, Observed<int>& o_shown, int p_choice);
    void SetDate(DateTime Event::*p_date, int p_part, const QString& p_text);
    void ShowDate(DateTime Event::*p_date);
    void SetEventCheckCoordinate(bool p_isX, const QString& p_text);
    void SetActionCoordinate(int p_row, bool p_isX, const QString& p_text);
    void SetActionText(int p_row, QString EventAction::*p_field, const QString& p_text, bool p_isReadiness);
    void SetTarget(int p_row, int p_choice, QString EventAction::*p_field);

    std::shared_ptr<Event> _selectedEvent;
    // "None", then each distinct country of the sides.
    std::vector<QString> _availableScenariosCountries;
};
