/*
 * Looks up texts by key through LocalizationManager and checks what comes back: from the built-in
 * English table, from small tables parsed out of a string, and from English where such a table has
 * a gap. Further tests cover the key bindings named in texts, the signals sent on a change of
 * language, the choice of a language for the system's locale, and the errors for a malformed file.
 * The lookups depend on two pieces of global state, the player's settings and the active table,
 * which the fixture puts back after each test.
 */
#include "engine/built_in.h"
#include "engine/error.h"
#include "localisation/locale.h"
#include "localisation/locale_file.h"
#include "localisation/localization_manager.h"
#include "localisation/scene_translator.h"
#include "model/player_settings.h"
#include "support/engine_test.h"

#include <QDir>
#include <QLocale>

namespace {

// Starts each test with a table freshly built for the current settings.
class Localization : public EngineTest {
protected:
    Localization() { LocalizationManager::RefreshActiveLocale(); }
    ~Localization() override
    {
        // The member is a reference, so this writes the saved copy back into the one shared
        // PlayerSettings.
        settings = _before;
        LocalizationManager::activeLocale.reset();
    }

    static QString Text(const QString& p_key) { return LocalizationManager::Translate(p_key); }
    static void Activate(const QString& p_file)
    {
        // Puts the table in place directly, without touching settings.Language. It counts as
        // French whatever language is set.
        LocalizationManager::activeLocale =
            std::make_shared<Locale_Base>(GameLanguages::FR, LocaleFile::Parse(p_file, "fr.txt"));
    }

    PlayerSettings& settings = PlayerSettings::GetInstance();

private:
    // Declared after the reference it copies from, since members are initialised in order of
    // declaration.
    const PlayerSettings _before = settings;
};

// Index 8 and the last index, 1724 of 1725 entries, are spot checks: an entry added, lost or moved
// before them shows up here.
TEST_F(Localization, EnglishHoldsEveryKeyInOrderAndKeepsBlanks)
{
    const Locale_EN english;
    ASSERT_EQ(english.keyValuePairs.size(), 1725u);
    EXPECT_EQ(english.keyValuePairs.begin()[8].first, "Axis");
    EXPECT_EQ(english.keyValuePairs.begin()[1724].first, "btn-go back to editor");
    // Only the empty key may have an empty text, and no brace may be left over, as every {Name}
    // must have been replaced by a bound key.
    for (const auto& [key, text] : english.keyValuePairs) {
        EXPECT_EQ(text.isEmpty(), key.isEmpty()) << key.toStdString();
        EXPECT_FALSE(text.contains(u'{')) << key.toStdString() << " names no key binding";
    }

    EXPECT_EQ(Text(""), "");
    EXPECT_EQ(Text("Communists"), "Comintern");
    EXPECT_EQ(Text("notif-was attacked"), " was attacked by ");
    EXPECT_EQ(Text("Operation Weserubung.sav"), "Operation Weserübung");
    EXPECT_EQ(Text("axis"), kNoTranslation);
}

TEST_F(Localization, WhatATableLacksComesFromEnglish)
{
    Activate(R"("btn-start" = "Dites \"oui\"\n\\ = ")");
    EXPECT_EQ(Text("btn-start"), "Dites \"oui\"\n\\ = ");
    EXPECT_EQ(Text("btn-skip turn"), "Skip player's turn");
    EXPECT_EQ(Text("btn-close"), "Close");
    EXPECT_EQ(Text("poldescr-Field modifications"), kNoTranslation);
    EXPECT_EQ(LocalizationManager::GetActiveLocaleTranslator(), "Translator: Unknown");

    Activate("translator = \"Jeanne\"\r\n\"txt-translator\" = \"Traduction : \"\r\n");
    EXPECT_EQ(LocalizationManager::GetActiveLocaleTranslator(), "Traduction : Jeanne");
}

// Stored numbers that stand for no table, a negative one included, must not leave the game without
// texts.
TEST_F(Localization, ALanguageWithoutATableGetsTheEnglishOne)
{
    for (const int stored : {10, 1000, 21, -1}) {
        settings.Language = GameLanguages(stored);
        LocalizationManager::RefreshActiveLocale();
        EXPECT_EQ(LocalizationManager::activeLocale->language, GameLanguages::EN) << stored;
    }
}

// NextUnit is Tab when the table is built, so its text keeps saying Tab after the change to F6.
// Once the French table is active, which lacks that key, the fallback says F6. Braces that name no
// binding, "{?}" and a lone "{", stay as written.
TEST_F(Localization, ATableNamesTheKeysBoundWhenItWasBuiltAndAFallbackThoseBoundNow)
{
    settings.NextUnit = KeyCode::Tab;
    LocalizationManager::RefreshActiveLocale();
    settings.NextUnit = KeyCode::F6;
    EXPECT_EQ(Text("tooltip-next unit button"), "Select next unit - shortcut: Tab");

    settings.Undo = KeyCode::U;
    Activate(R"("tooltip-undo button" = "{?} Annuler [{Undo}] {")");
    EXPECT_EQ(Text("tooltip-undo button"), "{?} Annuler [U] {");
    EXPECT_EQ(Text("tooltip-next unit button"), "Select next unit - shortcut: F6");
}

// French sends only "texts". Japanese sends the font first and then the texts, and German does the
// same with an empty font name, which gives the last "font ". English is set before the signals
// are connected, so it is not recorded.
TEST_F(Localization, AChangeOfLanguageRetranslatesAndSwitchesTheFontOnlyWhenTheScriptChanges)
{
    SceneTranslator& translator = SceneTranslator::Instance();
    settings.SetLanguage(GameLanguages::EN);
    QStringList news;
    const QObject listener;
    QObject::connect(&translator, &SceneTranslator::Translated, &listener, [&] { news << "texts"; });
    QObject::connect(&translator, &SceneTranslator::FontChanged, &listener,
                     [&] { news << "font " + translator.GetActiveFontAsset(); });

    for (const char* code : {"FR", "JP", "DE"})
        settings.SetLanguage(ParseLanguageCode(code).value());
    EXPECT_EQ(news.join('/'), "texts/font Noto Sans CJK JP/texts/font /texts");
}

// The region does not lead to a table of its own, as pt_BR gives PT and not BR, but it can rule
// one out: zh gives CNS and zh_TW English.
TEST(SystemLanguage, ChoosesTheFirstLanguage)
{
    const std::pair<const char*, const char*> cases[] = {
        {"fr_CA", "FR"}, {"pt_BR", "PT"}, {"zh", "CNS"}, {"zh_TW", "EN"}, {"ja_JP", "EN"}, {"nb_NO", "NO"}, {"C", "EN"},
    };
    for (const auto& [system, code] : cases)
        EXPECT_EQ(LanguageCode(LocalizationManager::GetSupportedLanguageCode(QLocale(system))), code) << system;
}

// Each mistake comes third, after a comment and a valid entry: a repeated key, an unclosed quote,
// a missing "=", an unquoted key and text after the value.
TEST(LocaleFiles, AMistakeIsReportedWithItsLine)
{
    for (const char* line : {R"("a" = "again")", R"("b" = "open\")", R"("b" "c")", R"(b = "c")", R"("b" = "c" d)"}) {
        try {
            LocaleFile::Parse(QString("# French\n\"a\" = \"\"\n") + line, "fr.txt");
            ADD_FAILURE() << line;
        } catch (const Error& error) {
            EXPECT_TRUE(error.Message().startsWith("fr.txt:3: ")) << error.what();
        }
    }
}

TEST(LocaleFiles, AllOfThemParseAndTheExtraKeysAreNewAndSorted)
{
    const QDir folder(BuiltIn::Path("locales"));
    for (const QString& name : folder.entryList({"*.txt"}))
        EXPECT_NO_THROW(LocaleFile::Read(folder.filePath(name))) << name.toStdString();

    const Locale_EN english;
    QString previous;
    // The strict comparison with the previous key bars duplicates as well as a wrong order. As
    // previous starts out empty, the first key must not be empty.
    for (const auto& [key, text] : LocaleFile::Read(folder.filePath("en_extra.txt")).texts) {
        EXPECT_FALSE(english.keyValuePairs.contains(key)) << key.toStdString();
        EXPECT_LT(std::exchange(previous, key), key);
    }
}

} // namespace
