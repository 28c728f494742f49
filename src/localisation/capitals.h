#pragma once

#include "localisation/game_languages.h"

#include <QString>

// A text in capitals, as captions and the names on the map show it. Greek writes its capitals without accents, so a
// tonos goes, and where it kept a vowel apart from the one before it, the second takes a dialytika in its place
// ("τσάι" becomes "ΤΣΑΪ"); "ή" standing alone keeps its accent, to tell "or" from the article. Letters of other
// scripts keep theirs ("É"). Turkish keeps the dot of its "i" in the capital "İ", and only its dotless "ı" becomes "I".
QString Capitals(const QString& p_text, GameLanguages p_language);
// In the language that the player chose.
QString Capitals(const QString& p_text);
