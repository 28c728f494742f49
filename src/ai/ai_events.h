#pragma once

#include "engine/vec2.h"

#include <QObject>

// The panel that is up while a computer player plays.
struct AIPlayingPanel {
    bool isShown = false;
    QString label;
    // From 0 to 1.
    float loadingBar = 0;
};

// What the computer opponent announces to the interface and the camera. Connect directly; no rule depends on a
// listener.
class AIEvents : public QObject {
    Q_OBJECT

public:
    static AIEvents& Get();

signals:
    void PanelChanged(const AIPlayingPanel& p_panel);
    void SidePanelsHidden();
    // The right-hand action panel, and perhaps the left-hand one too.
    void SidePanelsShown(bool p_includingLeft);
    // Every frame while a unit is followed. The camera goes that share of the way to the unit and to the following
    // height (-80), and answers how far it still is from the unit.
    void CameraPulled(Vec2 p_unitPosition, float p_share, float& o_distance);
};
