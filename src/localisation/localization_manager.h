#pragma once

#include "localisation/game_languages.h"

#include <QString>

#include <memory>

class Locale_Base;
class QLocale;

// What Translate answers for a key that no table has. Callers compare with it.
inline constexpr QLatin1StringView kNoTranslation{"No translation"};

class LocalizationManager {
public:
    LocalizationManager() = delete;

    // The text in the active language, else in English, else kNoTranslation.
    static QString Translate(const QString& p_key);

    // Builds the table of the language in the settings, with the key bindings of this moment.
    static void RefreshActiveLocale();
    static QString GetActiveLocaleTranslator();

    // The language that the game starts in on this system.
    static GameLanguages GetSupportedLanguageCode();
    static GameLanguages GetSupportedLanguageCode(const QLocale& p_system);

    // Null until the first refresh; until then every lookup answers in English.
    static inline std::shared_ptr<const Locale_Base> activeLocale;
};
