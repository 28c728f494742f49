#pragma once

#include "engine/sandbox.h"

#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <vector>

struct GeneratorSettings;
class Player;

// As a round ended, or as the game stood before play.
struct SideReport {
    QString name;
    int victoryPoints = 0;
    int units = 0;
    int attacks = 0; // made in its turns of the round
};

struct RoundReport {
    QJsonObject ToJson() const;

    int round = 0;
    // Of all sides, as the round began.
    int units = 0;
    double ms = 0;
    QByteArray hash;
    std::vector<SideReport> sides;
};

// The counts cover only the rounds that were played here.
struct GameReport {
    QJsonObject ToJson() const;

    int rounds = 0;
    bool isOver = false;
    double msPerUnitTurn = 0;
    QByteArray hash;
    // Answering fire included.
    int attacks = 0;
    int kills = 0;
    int captures = 0;
    int purchases = 0;
    // Broken invariants, failures and stuck turns. Play stops after the first round that has any.
    QStringList violations;
    QString scenario;
    // The faction that holds each victory point at the end, by its name.
    QJsonObject towns;
};

// One game of the computer against itself, through the real scene, in virtual time and apart from the player's files.
// Load or generate a game, adjust it or the rules if need be, then play. What cannot be set up throws an Error.
class Autoplay {
public:
    explicit Autoplay(int64_t p_seed);
    ~Autoplay();

    void Load(const QString& p_path);
    // Every side for itself, with a country drawn for it.
    void Generate(GeneratorSettings p_settings, int p_sides);
    // A rule of the game settings by its stored name ("fogOfWarON", "difficultyValue"), for the player and for a game
    // that locks its rules alike. A switch is on for any value but 0.
    void SetRule(std::string_view p_name, int p_value);

    GameReport Play(int p_rounds, const std::function<void(const RoundReport&)>& p_onRound = {});
    // Round 0: the game as it stands before play.
    RoundReport Start() const;
    void Save(const QString& p_path) const;

private:
    void OpenBattle();
    void PlayRound();

    Sandbox _sandbox;
    QStringList _violations;
};
