#pragma once

#include <QString>

#include <vector>

class TileGO;

// How one hex of the reachable area, or of the deployment zone, is drawn.
struct ReachMark {
    enum class Kind { Deploy, Move, MoveHorse, MoveMotorized, MoveMechanized };

    // "Summer move horse": the name under which a mod can replace the picture.
    QString PictureName() const;

    TileGO* hex = nullptr;
    Kind kind = Kind::Move;
    bool isWinter = false;
    // The selected plane would not get back to its base from here.
    bool isBeyondReturn = false;
};

// The overlay as it stands, for whoever draws it.
std::vector<ReachMark> ListReachMarks();
