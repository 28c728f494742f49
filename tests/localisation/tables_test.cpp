/*
 * Holds the translated tables to the rules that TableRules sets for each language. The shipped
 * files go through CheckTable together with the English texts and the extra ones, and CheckTable
 * itself is tried on a small table that each case breaks in one place. Other tests check that the
 * installed faces can draw the texts and that the keys used in the source code exist in English.
 * The last group switches the game's language and reads texts back through LocalizationManager; it
 * changes the shared settings and the active table, so its fixture restores both.
 */
#include "engine/built_in.h"
#include "engine/files.h"
#include "localisation/font_coverage.h"
#include "localisation/locale.h"
#include "localisation/locale_file.h"
#include "localisation/localization_manager.h"
#include "localisation/scene_translator.h"
#include "localisation/table_check.h"
#include "localisation/table_rules.h"
#include "model/display_texts.h"
#include "model/player_settings.h"
#include "support/engine_test.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <iostream>

namespace {

// Read on the first call and kept for the whole run. If reading throws, the static stays unset and
// the next caller tries again.
const LocaleFile& English()
{
    static const LocaleFile file = LocaleFile::Read(BuiltIn::Path("locales/en.txt"));
    return file;
}

// The texts that en.txt does not hold. They stay apart from English because CheckTable takes the
// two separately and treats gaps in them differently.
const LocaleFile& Extras()
{
    static const LocaleFile file = LocaleFile::Read(BuiltIn::Path("locales/en_extra.txt"));
    return file;
}

// The languages that come with a table of their own, named so that a table lost from the game fails here.
std::vector<GameLanguages> TranslatedLanguages()
{
    // value() throws on a code that ParseLanguageCode does not know, so a misspelt one fails the
    // test instead of dropping out of the list.
    std::vector<GameLanguages> languages;
    for (const char* code : {"FR", "DE", "RU", "ES", "IT", "PL", "PT", "CZ", "CNS", "TR", "FI", "JP", "SE", "KR", "GR",
                             "NL", "NO", "CA", "BR"})
        languages.push_back(ParseLanguageCode(code).value());
    return languages;
}

// Every table, held to its rules: what a translator reads when this fails is what to mend.
TEST(LanguageTables, EveryTableKeepsItsRules)
{
    EXPECT_TRUE(QFileInfo::exists(BuiltIn::Path("locales/en.txt")));
    int checked = 0;
    for (const GameLanguages language : TranslatedLanguages()) {
        const QString code = LanguageCode(language);
        const TableRules* rules = TableRulesOf::Find(language);
        // Without rules there is nothing to check the table against, so this ends the whole test,
        // while a missing file below is only recorded and the other languages are still checked.
        ASSERT_TRUE(rules) << qPrintable(code) << " has no rules";
        const QString path = Locale_Base::FilePath(language);
        if (!QFileInfo::exists(path)) {
            ADD_FAILURE() << qPrintable(code) << ": " << qPrintable(path) << " is missing";
            continue;
        }
        ++checked;
        EXPECT_NO_THROW(Locale_Base::Read(language)) << qPrintable(code) << " cannot be read";
        // The table is passed as raw bytes and not as a parsed LocaleFile, so that CheckTable can
        // also report a file that is not valid UTF-8.
        const TableFindings findings = CheckTable(*rules, Files::Read(path), English(), Extras());
        for (const QString& error : findings.errors)
            ADD_FAILURE() << qPrintable(code) << ": " << qPrintable(error);
        // Warnings and the list of texts equal to English are only printed. The errors alone fail
        // the test.
        for (const QString& warning : findings.warnings)
            std::cout << qPrintable(code) << " warning: " << qPrintable(warning) << '\n';
        std::cout << qPrintable(code) << ": " << findings.sameAsEnglish.size()
                  << " texts read as in English: " << qPrintable(findings.sameAsEnglish.join(", ")) << '\n';
    }
    // The one added is the English table, whose presence is checked at the start.
    std::cout << checked + 1 << " tables checked\n";
}

// A few lines of English, and a table that keeps the usual rules until a case breaks one.
class TableChecker : public testing::Test {
protected:
    // Parses under a made-up file name, which serves only for error messages.
    static LocaleFile Parse(const QString& p_text) { return LocaleFile::Parse(p_text, "test.txt"); }

    // Checks a table under the fixture's rules, with "btn-extra" as the only extra key.
    TableFindings Check(const QString& p_table) const
    {
        return CheckTable(rules, p_table.toUtf8(), english, Parse(R"("btn-extra" = "Extra")"));
    }

    // Each entry is there for a rule: blanks at both ends, a text used as a file name, a bound
    // key, a colon with a blank after it, "~~" between lines, and a share in percent. A new rule
    // needs an entry here and its counterpart in the sound table below.
    const LocaleFile english = Parse(R"(
"" = ""
"Axis" = "Axis"
"notif-was attacked" = " was attacked by "
"txt-autosave" = "Autosave"
"tooltip-quicksave" = "Quicksave - shortcut: {Quicksave}"
"tooltip-next unit button" = "Select next unit - shortcut: {NextUnit}"
"btn-skip turn" = "Skip player's turn"
"txt-many lines" = "One"
"txt-funds" = "Funds: "
"txt-two lines" = "One~~Two"
"poldescr-Magnetic mines" = "Your mines deal 15% more damage."
)");
    // By these rules the table must leave out "btn-skip turn", must give "Axis" as "Axe", and must
    // write the quicksave tooltip as the fixed text followed by {Quicksave}. With sameAsEnglish at
    // 0, a single text that reads as in English is already an error.
    const TableRules rules{.language = GameLanguages::FR,
                           .missingKeys = {"btn-skip turn"},
                           .bindings = {{"tooltip-quicksave", "Quicksave", "Sauvegarde rapide - raccourci : "}},
                           .quotes = {{"Axis", "Axe"}},
                           .characters = "é",
                           .sameAsEnglish = 0,
                           .faces = {"Roboto", "Roboto Condensed", "Roboto Slab"}};
    // Keeps all the rules above, so that a finding in a case below comes from what that case
    // changed. The tooltip for the next unit names no key, although English does, because the
    // rules list no binding for it.
    const QString sound = QString::fromUtf8(R"(
"" = ""
"Axis" = "Axe"
"notif-was attacked" = " a été attaqué par "
"txt-autosave" = "Sauvegarde auto"
"tooltip-quicksave" = "Sauvegarde rapide - raccourci : {Quicksave}"
"tooltip-next unit button" = "Sélectionner l'unité suivante"
"txt-many lines" = "Une"
"txt-funds" = "Fonds : "
"txt-two lines" = "Une~~Deux"
"poldescr-Magnetic mines" = "Vos mines infligent 15 % de dommages en plus."
"btn-extra" = "En plus"
)");
};

TEST_F(TableChecker, ASoundTableHasNoFindings)
{
    const TableFindings findings = Check(sound);
    EXPECT_EQ(findings.errors.join('\n').toStdString(), "");
    EXPECT_TRUE(findings.warnings.isEmpty()) << qPrintable(findings.warnings.join('\n'));
    // A missing extra text is a warning and not an error: the player reads it in English.
    EXPECT_EQ(Check(QString(sound).remove(R"("btn-extra" = "En plus")")).warnings,
              QStringList{"1 texts of the interface are shown in English"});
}

TEST_F(TableChecker, EachFaultIsFound)
{
    // In the second column "\t" is a real tab in the table, while "\\n" leaves a backslash and an
    // "n", which the table's parser turns into a line break. Places are counted from 0 with the
    // empty key first, so the swapped "notif-was attacked" is reported as entry 1.
    const struct {
        const char* from;
        const char* to;
        const char* finding;
    } cases[] = {
        {"\"Axis\" = \"Axe\"", "\"Axis\" = \"Axes\"", R"("Axis": must read "Axe")"},
        {"\"Axis\" = \"Axe\"\n", "", R"("Axis": is missing)"},
        {"\"Axis\" = \"Axe\"\n\"notif-was attacked\" = \" a été attaqué par \"",
         "\"notif-was attacked\" = \" a été attaqué par \"\n\"Axis\" = \"Axe\"", R"(entry 1 is "notif-was attacked")"},
        {"\"txt-many lines\" = \"Une\"", "\"txt-many lines\" = \"\"", R"("txt-many lines": is empty)"},
        {"Une", "Une {0}", "placeholder"},
        {"Une", "<b>Une</b>", "markup"},
        {"Une", "Une\tdeux", "control character"},
        {"Une", "Une~~deux", "another number of lines"},
        {"Une", "Une\\ndeux", "another number of lines"},
        {"Une", " ", "holds only blanks"},
        {"Une", "No translation", "reads as a missing text"},
        {" a été attaqué par ", "a été attaqué par ", "must begin with a blank"},
        {" a été attaqué par ", " a été attaqué par", "must end with a blank"},
        {" a été attaqué par ", "\\na été attaqué par ", "must begin with a blank, as English does"},
        {"Fonds : ", "Fonds - ", R"(must end with ":" and a blank, as English does)"},
        {"Fonds : ", "Fonds :\\n", "must end with \":\" and a blank"},
        {"Une~~Deux", "Une\\nDeux", "another number of lines"},
        {"15 %", "%1", "placeholder"},

        {"Sauvegarde auto", "Sauvegarde: auto", "file name"},
        {"raccourci : {Quicksave}", "raccourci :{Quicksave}", R"("tooltip-quicksave": must read)"},
        {"l'unité suivante", "l'unité suivante {NextUnit}", "names a bound key"},
        {"\"btn-extra\"", "\"btn-skip turn\" = \"Passer\"\n\"btn-other\"", "must not hold"},
        {"\"btn-extra\" = \"En plus\"", "\"Axis\" = \"Again\"", "this key has a text already"},
        {"Une", "One", "1 texts read as in English, where 0 may"},
    };
    // The first check stops a case whose text is no longer in the table, which would otherwise
    // test an unbroken one. The replacement changes every match: "Une" stands in two texts, so a
    // case may cause more errors than the one looked for. With "One", only "txt-many lines" equals
    // English, as the other becomes "One~~Deux"; hence the count of 1.
    for (const auto& [from, to, finding] : cases) {
        QString table = sound;
        ASSERT_TRUE(table.contains(QString::fromUtf8(from))) << from;
        table.replace(QString::fromUtf8(from), QString::fromUtf8(to));
        const QString errors = Check(table).errors.join('\n');
        EXPECT_TRUE(errors.contains(QString::fromUtf8(finding))) << to << "\n gives: " << qPrintable(errors);
    }

    // An extra text that reads as in English is listed for review, but does not count against the table's share.
    const TableFindings extra = Check(QString(sound).replace("En plus", "Extra"));
    // The rules allow 0 texts as in English, and still this one, listed by its key, causes no
    // error.
    EXPECT_EQ(extra.sameAsEnglish, QStringList{"btn-extra"});
    EXPECT_EQ(extra.errors.join('\n').toStdString(), "");

    // The byte C3 opens a sequence of two bytes, and 28 cannot be its second. The file is then
    // refused as a whole, with this as the only finding.
    EXPECT_EQ(CheckTable(rules, sound.toUtf8() + "\"txt-x\" = \"\xC3\x28\"", english, {}).errors,
              QStringList{"the file is not valid UTF-8"});
    // Both texts with "Une" change here, and the warnings count characters, not texts: "Ünë"
    // brings two letters outside the rules and gives two, while the single symbol two lines below
    // gives one.
    EXPECT_EQ(Check(QString(sound).replace("Une", "Ünë")).warnings.size(), 2);
    EXPECT_EQ(Check(QString(sound).replace("Une", "Une Α Ж ğ")).errors.join('\n').toStdString(), "");
    EXPECT_EQ(Check(QString(sound).replace("Une", QString::fromUcs4(U"Une \U0001F396"))).warnings.size(), 1);

    // Turkish writes a share before its number; only the shares that English has are such.
    TableRules turkish = rules;
    // With this set, "%15" passes because the English text has 15%. "%1" matches no share in
    // English, so it is still taken for a placeholder.
    turkish.percentBeforeNumber = true;
    // Replaces only the end of the sentence, so the text checked reads "Vos mines infligent +%15
    // hasar."
    const auto turkishErrors = [&](const char* p_text) {
        const QString table = QString(sound).replace("15 % de dommages en plus", QString::fromUtf8(p_text));
        return CheckTable(turkish, table.toUtf8(), english, Parse(R"("btn-extra" = "Extra")")).errors.join('\n');
    };
    EXPECT_EQ(turkishErrors("+%15 hasar").toStdString(), "");
    EXPECT_TRUE(turkishErrors("+%1 hasar").contains("placeholder"));
    // A character that cannot be drawn is an error and is reported once, under the first text that
    // uses it, although "txt-two lines" holds it too.
    EXPECT_EQ(Check(QString(sound).replace("Une", "Une 枢")).errors,
              QStringList{R"("txt-many lines": uses U+67a2, which Roboto, Roboto Condensed, Roboto Slab cannot draw)"});
}

// Chinese, Japanese and Korean write some joining edges their own way, use the letters of their scripts, and must be
// drawn whole by their faces.
TEST_F(TableChecker, ALanguageOfItsOwnScriptKeepsItsOwnRules)
{
    // Starts from the French rules and changes what the script calls for. An entry in ownEdges
    // frees that text from having to begin and end with a blank where English does.
    TableRules cjk = rules;
    cjk.quotes = {{"Axis", "枢軸"}};
    cjk.characters = "ー";
    cjk.scripts = {QChar::Script_Han, QChar::Script_Katakana};
    cjk.ownEdges = {"notif-was attacked"};
    cjk.faces = {"Noto Sans CJK JP"};
    // The rules are captured by reference, so the changes to cjk further down apply to the later
    // calls. The French texts are replaced first and the case's own change comes last; with two
    // empty strings that last step changes nothing.
    const auto check = [&](const QString& p_from, const QString& p_to) {
        const QString table = QString(sound)
                                  .replace("\"Axe\"", "\"枢軸\"")
                                  .replace("Une", "コード")
                                  .replace(" a été attaqué par ", "ガコウゲキサレタ")
                                  .replace("Sélectionner l'unité suivante", "ツギ")
                                  .replace(p_from, p_to);
        return CheckTable(cjk, table.toUtf8(), english, Parse(R"("btn-extra" = "Extra")"));
    };
    // Hides the fixture's table of the same name from here on. The lambda was written before this
    // declaration and still reads the fixture's table.
    const TableFindings sound = check("", "");
    EXPECT_EQ(sound.errors.join('\n').toStdString(), "");
    EXPECT_TRUE(sound.warnings.isEmpty()) << qPrintable(sound.warnings.join('\n'));

    // Hangul is not among the scripts set above, so the letter is only a warning, even though the
    // face can draw it.
    EXPECT_EQ(check("コード", "코ード").warnings.size(), 1);
    // This character takes two UTF-16 units, so it is built from its full code point. The finding
    // must name it as U+10000 and not as two halves.
    const QString linearB = QString::fromUcs4(U"\U00010000");
    EXPECT_EQ(check("コード", "コ" + linearB).errors,
              QStringList{R"("txt-many lines": uses U+10000, which Noto Sans CJK JP cannot draw)"});
    // Listing a text in ownEdges that has the same blanks as English after all is an error too,
    // which keeps the list free of needless entries.
    EXPECT_TRUE(check("ガコウゲキサレタ", " ガコウゲキサレタ ").errors.join('\n').contains("joins as English does"));
    // Without the exception the Japanese text falls under the general rule again, and its missing
    // blank is reported.
    cjk.ownEdges.clear();
    EXPECT_TRUE(check("", "").errors.join('\n').contains("must begin with a blank"));
    // A face that cannot be found must be reported by name, since no text could be checked against
    // it.
    cjk.faces = {"No Such Face"};
    EXPECT_TRUE(check("", "").errors.contains("the face No Such Face is not installed"));
}

// Needs the Noto Sans CJK KR face to be installed. The sample mixes a Latin letter, Hangul,
// Chinese characters, a kana sign and a punctuation mark, which one Korean table may all use.
TEST(FontCoverage, ReadsTheCharacterMapOfAnInstalledFace)
{
    const std::optional<FontCoverage> korean = FontCoverage::Find("Noto Sans CJK KR");
    ASSERT_TRUE(korean);
    for (const char32_t character : std::u32string_view(U"A축연합국枢軸ー、"))
        EXPECT_TRUE(korean->Covers(character)) << quint32(character);
    // Both lie above U+FFFF, and the second is the last code point that Unicode has, so the search
    // must end properly at the upper edge.
    EXPECT_FALSE(korean->Covers(0x10000));
    EXPECT_FALSE(korean->Covers(0x10FFFF));
    EXPECT_FALSE(FontCoverage::Find("No Such Face"));

    // A damaged file is refused, never misread.
    const QByteArray head("ttcf\0\x01\0\0\0\0\0\x01\0\0\0\x10", 16);
    // The length of 16 is given in full because the data holds zero bytes, at which a plain C
    // string would end. Input that stops short, or is empty, must give no coverage at all instead
    // of a partial one.
    EXPECT_FALSE(FontCoverage::Read(head, "Noto Sans CJK KR"));
    EXPECT_FALSE(FontCoverage::Read(QByteArray(), "Noto Sans CJK KR"));
}

// English, and every language that falls back to it, is drawn in the theme's own faces.
TEST(LanguageTables, TheThemesFacesDrawEveryEnglishText)
{
    // The names are pinned first, so a change of the theme's faces is noticed here and not only
    // through missing glyphs.
    const QStringList faces = SceneTranslator::FacesOf(GameLanguages::EN);
    EXPECT_EQ(faces, QStringList({"Roboto", "Roboto Condensed", "Roboto Slab"}));
    EXPECT_EQ(FindMissingGlyphs(English(), faces), QStringList());
    EXPECT_EQ(FindMissingGlyphs(Extras(), faces), QStringList());
}

// The board letters its place names and combat words in the faces that the glyph check holds each table to: the
// reader's own script for Chinese, Japanese and Korean, the theme's otherwise.
TEST(LanguageTables, TheBoardLettersEachLanguageInAFaceThatItsTableIsCheckedIn)
{
    // Asks for the face that the board would really use in place of each of its two. If the rules
    // did not list it, a table could pass the glyph check and still show gaps on the board.
    for (const GameLanguages language : TranslatedLanguages())
        for (const char* face : {kCondensedFace, kSlabFace})
            EXPECT_TRUE(TableRulesOf::Find(language)->faces.contains(SceneTranslator::FaceOf(language, face)))
                << qPrintable(LanguageCode(language)) << " " << face;
    // The three scripts replace even the slab face by their own, while German, standing for the
    // rest, gets back the face it asked for.
    for (const auto& [language, face] :
         {std::pair(GameLanguages::CNS, "Noto Sans CJK SC"), std::pair(GameLanguages::JP, "Noto Sans CJK JP"),
          std::pair(GameLanguages::KR, "Noto Sans CJK KR"), std::pair(GameLanguages::DE, kSlabFace)})
        EXPECT_EQ(SceneTranslator::FaceOf(language, kSlabFace), face);
}

// A key that the code asks for and English lacks would show "No translation" in every language.
TEST(LanguageTables, EveryKeyInTheCodeHasAnEnglishText)
{
    // Goes from the program's folder to the fixtures and resolves any link there, so that
    // "../../src" starts from their real place. If the fixtures are not found, the path leads
    // nowhere and the count at the end fails the test.
    const QString sources =
        QFileInfo(QCoreApplication::applicationDirPath() + "/../fixtures").canonicalFilePath() + "/../../src";
    // Finds a literal that directly follows one of the four calls and begins with a listed prefix;
    // the capture is the key without its quotes. Keys without such a prefix, like "Axis", are not
    // looked for. The raw string needs its own delimiter because the pattern itself contains a
    // bracket followed by a quote.
    static const QRegularExpression literal(
        R"re((?:qsTrId|Translate|Text|Toast)\(\s*"((?:btn|txt|tooltip|error|info|notif|tggl|drpdwn|inpt|sldr|history|confirmation|relationship|eventaction)-[^"]*)")re");
    QStringList missing;
    int found = 0;
    for (QDirIterator files(sources, {"*.cpp", "*.h", "*.qml"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        // next() moves on to the file and returns its path, and filePath() below still names that
        // same file.
        const QString text = QString::fromUtf8(Files::Read(files.next()));
        for (const QRegularExpressionMatch& match : literal.globalMatch(text)) {
            // Counted before the beginnings of keys are skipped, so the total stands for all the
            // literals matched.
            ++found;
            const QString key = match.captured(1);
            // The beginning of a key that the code completes.
            if (key.endsWith(u'-') || key.endsWith(u' '))
                continue;
            // A key may stand in either English file, as the extra texts are English too.
            if (!English().texts.contains(key) && !Extras().texts.contains(key))
                missing << QFileInfo(files.filePath()).fileName() + ": " + key;
        }
    }
    // Guards against a search that finds nothing: a wrong path or a pattern that no longer matches
    // would leave the list of missing keys empty and let the test pass.
    EXPECT_GT(found, 300);
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join('\n'));
}

// Restores the settings and drops the active table after each test. It builds no table at the
// start, so a test must call SetLanguage before it reads a text.
class TranslatedTables : public EngineTest {
protected:
    ~TranslatedTables() override
    {
        settings = _before;
        LocalizationManager::activeLocale.reset();
    }

    static QString Text(const QString& p_key) { return LocalizationManager::Translate(p_key); }

    PlayerSettings& settings = PlayerSettings::GetInstance();

private:
    // Taken before the test body runs. It needs the reference above to be bound already, so it
    // must stay declared after it.
    const PlayerSettings _before = settings;
};

// Each table names the keys bound when it is built, and keeps naming them until it is built again.
TEST_F(TranslatedTables, BindingsAreNamedAsTheyStoodWhenTheTableWasBuilt)
{
    for (const GameLanguages language : TranslatedLanguages()) {
        // Skipped quietly, since the check of the tables' rules already reports a missing file.
        if (!QFileInfo::exists(Locale_Base::FilePath(language)))
            continue;
        const std::string code = LanguageCode(language).toStdString();
        // Bound before SetLanguage, because the table takes over the names of the keys while it is
        // built.
        settings.Quicksave = KeyCode::F5;
        settings.NextUnit = KeyCode::RightBracket;
        settings.SetLanguage(language);
        const TableRules& rules = *TableRulesOf::Find(language);
        // The text expected is put together from the rule: the fixed words, the name of the key
        // bound now, and a suffix. Bindings without fixed words cannot be predicted this way and
        // are passed over.
        for (const TableRules::Binding& binding : rules.bindings)
            if (binding.fixedText) {
                EXPECT_EQ(Text(binding.key), QString::fromUtf8(binding.fixedText) +
                                                 KeyName(*settings.FindKeyBinding(binding.property)) + binding.suffix)
                    << code;
            }
        // F9 is bound after the build, so the text still says F5. Setting the same language again
        // must build the table anew, even though the language has not changed, or the text would
        // never name F9.
        settings.Quicksave = KeyCode::F9;
        EXPECT_TRUE(Text("tooltip-quicksave").contains("F5")) << code;
        settings.SetLanguage(language);
        EXPECT_TRUE(Text("tooltip-quicksave").endsWith("F9")) << code;

        EXPECT_EQ(Text(""), "") << code;
        // None of these tables holds this key, so the answer comes from English.
        EXPECT_EQ(Text("btn-skip turn"), "Skip player's turn") << code;
        EXPECT_EQ(LocalizationManager::GetActiveLocaleTranslator(),
                  Text("txt-translator") + LocalizationManager::activeLocale->translator)
            << code;
        EXPECT_FALSE(LocalizationManager::activeLocale->translator.isEmpty()) << code;
        // Finds a colon with anything but a blank after it. The label and the name are simply
        // joined, so the label has to bring its own blank: "Traduction :" and "Jeanne" would run
        // together.
        static const QRegularExpression runOn(":[^ ]");
        EXPECT_FALSE(LocalizationManager::GetActiveLocaleTranslator().contains(runOn))
            << code << ": the credit runs into its label";
        // Brazilian Portuguese has no table of its own language: the one built for BR says that it
        // is PT.
        EXPECT_EQ(LocalizationManager::activeLocale->language,
                  language == GameLanguages::BR ? GameLanguages::PT : language)
            << code;
    }
}

// The Czech and the Chinese tables alone name one more campaign scenario, and hold its file name where English would.
TEST_F(TranslatedTables, OnlyTheCzechAndChineseTablesNameOperationOverlord)
{
    // The scenario's text is looked up by its file name without the folder.
    const QString file = "/maps/Operation Overlord.sav";
    for (const auto& [language, name] :
         {std::pair(GameLanguages::CZ, "Operace Overlord"), std::pair(GameLanguages::CNS, "霸王行动")}) {
        settings.SetLanguage(language);
        EXPECT_EQ(StaticClass::GetLocalizedScenario(file), QString::fromUtf8(name));
        // Refers into the active table, so it must not be used after the next SetLanguage; it ends
        // with this round of the loop.
        const auto& entries = LocalizationManager::activeLocale->keyValuePairs;
        const auto grapeshot = std::ranges::find(entries, QString("Operation Grapeshot.sav"),
                                                 [](const auto& p_entry) { return p_entry.first; });
        // Ends the test if the entry is missing, because the next lines step on from it and read
        // what follows.
        ASSERT_NE(grapeshot, entries.end());
        EXPECT_EQ(std::next(grapeshot)->first, "Operation Overlord.sav");
        // Counted from 0, which puts the added scenario at place 130.
        EXPECT_EQ(grapeshot - entries.begin(), 129);
    }
    // These tables do not name the scenario, and neither does English. The name shown is then the
    // file name without its ending.
    for (const GameLanguages language : {GameLanguages::EN, GameLanguages::PL, GameLanguages::RU, GameLanguages::JP}) {
        settings.SetLanguage(language);
        EXPECT_EQ(StaticClass::GetLocalizedScenario(file), "Operation Overlord") << qPrintable(LanguageCode(language));
    }
}

// Finnish, Greek and Turkish each keep a key set of their own: what they lack is answered in English.
TEST_F(TranslatedTables, EachTableAnswersFromItsOwnKeysAndEnglishForTheRest)
{
    // The rows mix texts of the table with answers from English. The Greek heal button has a
    // no-break space before the bracket, and it names the key "None" in English although the same
    // table translates the text "None": names of keys are not looked up as texts. The Finnish
    // tooltip for the next unit names no key at all, so Z must not show up in it.
    const struct {
        GameLanguages language;
        const char* key;
        const char* text;
    } cases[] = {
        {GameLanguages::FI, "info-banned from chat",
         "You have been banned from sending messages in the chat by the admins."},
        {GameLanguages::FI, "tooltip-next unit button", "Valitse seuraava yksikkö."},
        {GameLanguages::FI, "txt-autosave multiplayer", "Automaattinen tallennus - Moninpeli"},
        {GameLanguages::GR, "info-banned from chat",
         "You have been banned from sending messages in the chat by the admins."},
        {GameLanguages::GR, "btn-mods", "Mods"},
        {GameLanguages::GR, "Null", "Καμία"},
        {GameLanguages::GR, "None", "Καμία"},
        {GameLanguages::GR, "tooltip-heal button", "Θεραπεύστε τη μονάδα\u00A0(None)"},
        {GameLanguages::GR, "txt-autosave", "Autosave"},
        {GameLanguages::TR, "info-banned from chat",
         "Yöneticiler tarafından sohbetten mesaj gönderme izniniz kaldırıldı."},
        {GameLanguages::TR, "txt-left right only", "Left right only"},
        {GameLanguages::TR, "tooltip-quicksave", "Hızlı Kaydet - kısayol: None"},
    };
    // Set before the first SetLanguage, since each table takes the key names in when it is built.
    // An unbound key appears as "None".
    settings.ResupplyManpower = KeyCode::None;
    settings.Quicksave = KeyCode::None;
    settings.NextUnit = KeyCode::Z;
    for (const auto& [language, key, text] : cases) {
        if (!QFileInfo::exists(Locale_Base::FilePath(language)))
            continue;
        settings.SetLanguage(language);
        EXPECT_EQ(Text(key), QString::fromUtf8(text)) << qPrintable(LanguageCode(language)) << ": " << key;
    }
}

// The first comparison is between the pointers and the second between the entries: each build must
// make a new table, not hand out a shared one, and must come to the same texts in the same order
// while the settings stay as they are.
TEST_F(TranslatedTables, TwoBuildsAreEqualAndApart)
{
    for (const GameLanguages language : TranslatedLanguages()) {
        if (!QFileInfo::exists(Locale_Base::FilePath(language)))
            continue;
        const auto first = Locale_Base::Build(language);
        const auto second = Locale_Base::Build(language);
        EXPECT_NE(first, second);
        EXPECT_EQ(first->keyValuePairs, second->keyValuePairs) << qPrintable(LanguageCode(language));
    }
}

} // namespace
