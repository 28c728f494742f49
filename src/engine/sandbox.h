#pragma once

#include <QTemporaryDir>

// While it lives the game runs apart from the player's own: in an empty temporary data folder, on clocks that start at
// zero, with all chance following from one seed.
class Sandbox {
public:
    explicit Sandbox(int64_t p_seed = 1);
    ~Sandbox();

private:
    QTemporaryDir _home;
    QByteArray _previousHome;
};
