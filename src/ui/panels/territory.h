#pragma once

#include "battlefield/battle_state.h"
#include "ui/panel.h"

struct TileTransferSlot {
    Q_GADGET
    // The keys of the headings that stand above it.
    ROW_FIELD(QStringList, headings)
    ROW_FIELD(QString, text)
    ROW_FIELD(QString, flag)
    ROW_FIELD(bool, canTransfer)
    ROW_FIELD(bool, canAnnex)
    ROW_FIELD(bool, canRequest)

    bool operator==(const TileTransferSlot&) const = default;
};

// While it is open, clicks on the map pick victory points, to be annexed, given away or bought from an ally.
class TilesManagerGO : public Panel, public TileTransferState {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(TileTransferSlot, hexes)

public:
    static inline Handle<TilesManagerGO> instance;

    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

    void EnableTilesManagerPanel();
    Q_INVOKABLE void DisableTilesManagerPanel() { SetShown(false); }
    void ClickedOnTile(TileGO& p_hex);

    Q_INVOKABLE void Focus(int p_row);
    Q_INVOKABLE void Delete(int p_row);
    Q_INVOKABLE void Annex(int p_row);
    Q_INVOKABLE void Request(int p_row);
    Q_INVOKABLE void Transfer(int p_row);

private:
    void Unpick(TileGO& p_hex);
    void ReorganizeSlots();
    // After the click, the row's hex if the row offers that button; else null.
    TileGO* HexAt(int p_row, bool TileTransferSlot::*p_button = nullptr) const;
    void AskToPay(TileGO& p_hex, int p_price, const QString& p_questionKey, std::function<void()> p_deed);

    // In the order of the rows.
    std::vector<TileGO*> _listed;
};
