#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The values are stored in the settings file.
enum class GameLanguages : int32_t {
    EN,
    FR,
    DE,
    RU,
    ES,
    IT,
    PL,
    PT,
    CZ,
    CNS,
    CNT,
    TR,
    FI,
    JP,
    SE,
    KR,
    GR,
    NL,
    NO,
    CA,
    BR,
    ALL = 1000,
};

constexpr const char* StreamName(GameLanguages)
{
    return "GameLanguages";
}

// The member's name ("FR"), which the menus use as the language's code. Empty for a value that is no member.
QString LanguageCode(GameLanguages p_language);
std::optional<GameLanguages> ParseLanguageCode(const QString& p_code);
