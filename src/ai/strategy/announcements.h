#pragma once

#include <QString>

class Player;

namespace DiplomaticSound {
inline constexpr QLatin1StringView kWar{"Declare war"};
inline constexpr QLatin1StringView kPeace{"Sign peace"};
} // namespace DiplomaticSound

// A line for the relationship window. The other members are told once the change itself has reached them.
struct Announcement {
    Announcement(const Player& p_first, const Player& p_second, const QString& p_text);

    void Show() const;
    void Send() const;

    QString firstCountry;
    QString secondCountry;
    QString text;
};

// Lets the other members hear the sound, and redraws the fog for the new relations.
void ConcludeDiplomacy(QLatin1StringView p_sound);
