#pragma once

#include <QString>

// A text in capitals, as captions and the names on the map show it. Greek writes its capitals without accents, so a
// tonos goes, and where it kept a vowel apart from the one before it, the second takes a dialytika in its place
// ("τσάι" becomes "ΤΣΑΪ"); "ή" standing alone keeps its accent, to tell "or" from the article. Letters of other
// scripts keep theirs ("É").
QString Capitals(const QString& p_text);
