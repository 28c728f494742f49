#include "localisation/locale.h"

#include "engine/built_in.h"
#include "engine/key_code.h"
#include "localisation/locale_file.h"
#include "model/player_settings.h"

#include <QFile>

namespace {

QString LocalePath(const QString& p_name)
{
    return BuiltIn::Path("locales/" + p_name + ".txt");
}

const LocaleFile& English()
{
    static const LocaleFile file = LocaleFile::Read(LocalePath("en"));
    return file;
}

const LocaleFile& EnglishExtras()
{
    static const LocaleFile file = LocaleFile::Read(LocalePath("en_extra"));
    return file;
}

// "Quicksave: {Quicksave}" becomes "Quicksave: F5".
QString WithKeyNames(QString p_text)
{
    for (qsizetype open = p_text.indexOf(u'{'); open >= 0; open = p_text.indexOf(u'{', open + 1)) {
        const qsizetype close = p_text.indexOf(u'}', open);
        if (close < 0)
            break;
        const QString binding = p_text.sliced(open + 1, close - open - 1);
        if (const KeyCode* key = PlayerSettings::GetInstance().FindKeyBinding(binding))
            p_text.replace(open, close - open + 1, KeyName(*key));
    }
    return p_text;
}

} // namespace

Locale_Base::Locale_Base(GameLanguages p_language, const LocaleFile& p_file)
    : translator(p_file.translator), language(p_language), keyValuePairs(p_file.texts)
{
    for (auto& [key, text] : keyValuePairs)
        text = WithKeyNames(text);
}

std::shared_ptr<const Locale_Base> Locale_Base::Build(GameLanguages p_language)
{
    const QString path = LocalePath(LanguageCode(p_language).toLower());
    if (p_language == GameLanguages::EN || !QFile::exists(path))
        return std::make_shared<Locale_EN>();
    return std::make_shared<Locale_Base>(p_language, LocaleFile::Read(path));
}

Locale_EN::Locale_EN() : Locale_Base(GameLanguages::EN, English()) {}

std::optional<QString> Locale_EN::Find(const QString& p_key)
{
    for (const LocaleFile* file : {&English(), &EnglishExtras()}) {
        if (const QString* text = file->texts.Find(p_key))
            return WithKeyNames(*text);
    }
    return std::nullopt;
}
