#pragma once

#include "ui/confirmation.h"

class Player;

struct DiplomacySlot {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, country)
    ROW_FIELD(QString, flag)
    ROW_FIELD(QString, ideology)
    ROW_FIELD(QString, faction)
    ROW_FIELD(bool, isSelf)
    ROW_FIELD(bool, isEnemy)
    ROW_FIELD(bool, isAlly)
    ROW_FIELD(bool, isComputer)
    ROW_FIELD(bool, canChangeRelations)
    ROW_FIELD(bool, canInvite)
    ROW_FIELD(bool, canSwap)

    bool operator==(const DiplomacySlot&) const = default;
};

// The current player's dealings with every other side. A side is named by its Name.
class DiplomacyGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(DiplomacySlot, sides)
    PANEL_PROPERTY(int, money)
    PANEL_PROPERTY(bool, canChangeFaction)
    PANEL_PROPERTY(bool, isFactionPanelShown)

public:
    static inline Handle<DiplomacyGO> instance;

    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

    Q_INVOKABLE void ClosePanel();
    Q_INVOKABLE void TransferVP_Button();

    Q_INVOKABLE void ManageRelations(const QString& p_name);
    Q_INVOKABLE void InviteToAlliance(const QString& p_name);
    Q_INVOKABLE void KickFromFaction(const QString& p_name);
    // Text that is no amount of at least 1 is passed over, and stays typed.
    Q_INVOKABLE void SendMoney(const QString& p_name, const QString& p_amount);
    Q_INVOKABLE void SwapPlayerConfiguration(const QString& p_name);
    Q_INVOKABLE void ManageCreateFactionPanel();
    Q_INVOKABLE void CreateFaction(const QString& p_typed);

    // For the card of a side: a list of { titleKey, entries: [{ flag, text }] }.
    Q_INVOKABLE QVariantList RelationsOf(const QString& p_name) const;

signals:
    // Every refresh empties what was typed as amounts.
    void amountsCleared();

private:
    void RefreshDiplomacy();
    // After the click, the side on which the current player may use the button that p_isOffered stands for; else null.
    Player* TargetOf(const QString& p_name, const std::function<bool(const DiplomacySlot&)>& p_isOffered) const;
    void Ask(const QString& p_question, std::function<void()> p_deed);
    void WithdrawQuestion();
    void OfferPeace(Player& p_enemy);
    void ThreatenWar(Player& p_target);
    void InviteComputer(Player& p_invited);
    void AfterRelationsChanged();

    Handle<ConfirmationWindow> _confirmationWindow;
};
