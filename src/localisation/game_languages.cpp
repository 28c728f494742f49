/*
 * Translates between languages and their text codes by searching one table, so both directions
 * agree; an unmatched value gives an empty string or no language.
 */
#include "localisation/game_languages.h"

namespace {

struct Code {
    GameLanguages language;
    const char* text;
};

using enum GameLanguages;
// A new language needs a row here too: without one it still compiles, but has no code and cannot
// be parsed.
constexpr Code kCodes[] = {
    {EN, "EN"}, {FR, "FR"},   {DE, "DE"},   {RU, "RU"}, {ES, "ES"}, {IT, "IT"},   {PL, "PL"}, {PT, "PT"},
    {CZ, "CZ"}, {CNS, "CNS"}, {CNT, "CNT"}, {TR, "TR"}, {FI, "FI"}, {JP, "JP"},   {SE, "SE"}, {KR, "KR"},
    {GR, "GR"}, {NL, "NL"},   {NO, "NO"},   {CA, "CA"}, {BR, "BR"}, {ALL, "ALL"},
};

} // namespace

QString LanguageCode(GameLanguages p_language)
{
    for (const Code& code : kCodes) {
        if (code.language == p_language)
            return code.text;
    }
    return {};
}

std::optional<GameLanguages> ParseLanguageCode(const QString& p_code)
{
    for (const Code& code : kCodes) {
        // The match is exact, so "fr" does not find "FR".
        if (p_code == QLatin1StringView(code.text))
            return code.language;
    }
    return std::nullopt;
}
