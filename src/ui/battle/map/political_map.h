#pragma once

#include "ui/panel.h"

// The layer that tints every hex in its owner's colour and names the countries.
class PoliticalMap : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(float, opacity)

public:
    static inline PoliticalMap* instance = nullptr;

    void OnCreate() override;
    void OnRemove() override { instance = nullptr; }

    Q_INVOKABLE void TogglePoliticalMap() { SetShown(!IsShown()); }
    Q_INVOKABLE void SetOpacity(float p_opacity);
};
