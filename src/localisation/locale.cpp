/*
 * Turns a language into a table of texts ready to show. Read picks a maker from kTables, whose
 * class parses its file through Parsed; the base constructor then copies the texts and writes the
 * bound keys into the copy. Files are kept with their places still open, so a later build can name
 * other keys without parsing again. English is the fallback throughout: Build returns it on an
 * Error, and Find answers single texts from two files that stay in memory.
 */
#include "localisation/locale.h"

#include "engine/built_in.h"
#include "engine/error.h"
#include "engine/key_code.h"
#include "localisation/locale_file.h"
#include "localisation/locale_tables.h"
#include "localisation/localization_manager.h"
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
    // In "Quicksave: {Quicksave}" open is 11 and close 21, so the name is the 9 characters from
    // 12. The search goes on behind open, which leaves a name without a binding in its braces and
    // does not read an inserted key name again.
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

// The file read last. A change of language reads the new one, and a rebuild of the same one only names the keys anew.
const LocaleFile& Parsed(const QString& p_path)
{
    static std::pair<QString, LocaleFile> last;
    // The file is read before the assignment, so one that throws leaves the earlier entry whole.
    // The reference returned shows other texts once a different path is read, so callers copy from
    // it at once.
    if (last.first != p_path)
        last = {p_path, LocaleFile::Read(p_path)};
    return last.second;
}

template <class Table> std::shared_ptr<const Locale_Base> Make()
{
    return std::make_shared<const Table>();
}

using TableMaker = std::pair<GameLanguages, std::shared_ptr<const Locale_Base> (*)()>;
using enum GameLanguages;
constexpr TableMaker kTables[] = {
    {FR, Make<Locale_FR>}, {DE, Make<Locale_DE>}, {RU, Make<Locale_RU>}, {ES, Make<Locale_ES>},   {IT, Make<Locale_IT>},
    {PL, Make<Locale_PL>}, {PT, Make<Locale_PT>}, {CZ, Make<Locale_CZ>}, {CNS, Make<Locale_CNS>}, {TR, Make<Locale_TR>},
    {FI, Make<Locale_FI>}, {JP, Make<Locale_JP>}, {SE, Make<Locale_SE>}, {KR, Make<Locale_KR>},   {GR, Make<Locale_GR>},
    {NL, Make<Locale_NL>}, {NO, Make<Locale_NO>}, {CA, Make<Locale_CA>}, {BR, Make<Locale_BR>},
};

} // namespace

Locale_Base::Locale_Base(GameLanguages p_language, const LocaleFile& p_file)
    : translator(p_file.translator), language(p_language), keyValuePairs(p_file.texts)
{
    // Only the copy changes; p_file keeps its braces for the next build.
    for (auto& [key, text] : keyValuePairs)
        text = WithKeyNames(text);
}

Locale_Base::Locale_Base(GameLanguages p_language, const char* p_file)
    : Locale_Base(p_language, Parsed(LocalePath(QLatin1StringView(p_file))))
{}

std::shared_ptr<const Locale_Base> Locale_Base::Build(GameLanguages p_language)
{
    try {
        return Read(p_language);
    } catch (const Error&) {
        // A table damaged since it was chosen: the game still starts, in English.
        return std::make_shared<const Locale_EN>();
    }
}

std::shared_ptr<const Locale_Base> Locale_Base::Read(GameLanguages p_language)
{
    // EN and CNT have no entry here and so get the English table.
    const auto table = std::ranges::find(kTables, p_language, &TableMaker::first);
    if (table == std::end(kTables))
        return std::make_shared<const Locale_EN>();
    try {
        // Asks the disk, since Parsed could still answer for a file that has been removed.
        if (!QFile::exists(FilePath(p_language)))
            throw Error(FilePath(p_language));
        return table->second();
    } catch (const Error&) {
        // The path or line of the first error is replaced by a text for the player, in the
        // language still active.
        throw Error(LocalizationManager::Translate("error-language table unreadable"));
    }
}

QString Locale_Base::FilePath(GameLanguages p_language)
{
    return LocalePath(LanguageCode(p_language).toLower());
}

Locale_EN::Locale_EN() : Locale_Base(GameLanguages::EN, English()) {}

std::optional<QString> Locale_EN::Find(const QString& p_key)
{
    // The table goes before the extra texts, so it wins where both have the key.
    for (const LocaleFile* file : {&English(), &EnglishExtras()}) {
        if (const QString* text = file->texts.Find(p_key))
            return WithKeyNames(*text);
    }
    return std::nullopt;
}
