/*
 * Answers text lookups from one shared active table and chooses the starting language from the
 * system's. RefreshActiveLocale replaces that table and has to run again after the language or a
 * key binding changes, because the table keeps the key names it was built with.
 */
#include "localisation/localization_manager.h"

#include "localisation/locale.h"
#include "model/player_settings.h"

#include <QLocale>

namespace {

// Several system languages may share one game language, as both forms of Norwegian do.
struct SystemLanguage {
    QLocale::Language system;
    GameLanguages game;
};

// Japanese, traditional Chinese and Brazilian Portuguese are reached only through the language panel.
constexpr SystemLanguage kSystemLanguages[] = {
    {QLocale::Catalan, GameLanguages::CA},         {QLocale::Chinese, GameLanguages::CNS},
    {QLocale::Czech, GameLanguages::CZ},           {QLocale::Dutch, GameLanguages::NL},
    {QLocale::Finnish, GameLanguages::FI},         {QLocale::French, GameLanguages::FR},
    {QLocale::German, GameLanguages::DE},          {QLocale::Greek, GameLanguages::GR},
    {QLocale::Italian, GameLanguages::IT},         {QLocale::Korean, GameLanguages::KR},
    {QLocale::NorwegianBokmal, GameLanguages::NO}, {QLocale::NorwegianNynorsk, GameLanguages::NO},
    {QLocale::Polish, GameLanguages::PL},          {QLocale::Portuguese, GameLanguages::PT},
    {QLocale::Russian, GameLanguages::RU},         {QLocale::Spanish, GameLanguages::ES},
    {QLocale::Swedish, GameLanguages::SE},         {QLocale::Turkish, GameLanguages::TR},
};

} // namespace

QString LocalizationManager::Translate(const QString& p_key)
{
    // A text found here is returned even if it is empty; only an absent key goes on to English,
    // where the key names are looked up at each call.
    if (const QString* text = activeLocale ? activeLocale->keyValuePairs.Find(p_key) : nullptr)
        return *text;
    return Locale_EN::Find(p_key).value_or(kNoTranslation);
}

void LocalizationManager::RefreshActiveLocale()
{
    // The old table stays active until the new one is complete, and lives on for whoever still
    // shares it.
    activeLocale = Locale_Base::Build(PlayerSettings::GetInstance().Language);
}

QString LocalizationManager::GetActiveLocaleTranslator()
{
    if (!activeLocale || activeLocale->translator.isEmpty())
        return Translate("txt-unknown translator");
    return Translate("txt-translator") + activeLocale->translator;
}

GameLanguages LocalizationManager::GetSupportedLanguageCode()
{
    return GetSupportedLanguageCode(QLocale::system());
}

GameLanguages LocalizationManager::GetSupportedLanguageCode(const QLocale& p_system)
{
    const auto found = std::ranges::find(kSystemLanguages, p_system.language(), &SystemLanguage::system);
    // QLocale reports Chinese for both scripts, and the entry above leads to CNS. Traditional
    // script is therefore turned away here: a system set to Taiwan starts in EN, one set to
    // mainland China in CNS.
    if (found == std::end(kSystemLanguages) || p_system.script() == QLocale::TraditionalHanScript)
        return GameLanguages::EN;
    return found->game;
}
