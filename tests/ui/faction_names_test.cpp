/*
 * Checks how ResolveFactionName turns typed text into a faction under each language. The text is
 * compared without regard to case with the faction names of LocalizationManager::activeLocale, so
 * a test has to set that locale first and reset it afterwards, as it is shared by the whole
 * process. Text that no name holds comes back as a faction name of its own, with a capital first
 * letter and the rest in lower case. The second test shows that this lowering also depends on the
 * default QLocale.
 */
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "support/engine_test.h"
#include "ui/panels/diplomacy_terms.h"

#include <QFileInfo>
#include <QLocale>

namespace {

// A faction typed in the diplomacy panel joins the first faction whose name in the active language holds it.
TEST(FactionNames, ATypedNameJoinsTheFirstFactionThatHoldsIt)
{
    // The order of the factions decides when several names hold the text: Axis, Allies,
    // Communists, Neutral. In Finnish "li" goes to the Axis although "liittoutuneet" holds it too,
    // and "t" goes to the Allies although "neutraali" has one.
    const struct {
        const char* language;
        // Has to be part of the faction's name, not the other way round: in Korean "축" finds the
        // Axis, while the longer "축군" finds nothing.
        const char* typed;
        // Either the English key of the faction found or, where none is, the typed text as it is
        // expected back, such as "Os" for "os" in Polish.
        const char* faction;
    } cases[] = {
        {"EN", "comintern", "Communists"},
        {"EN", "xis", "Axis"},
        {"EN", "Panzer", "Panzer"},
        {"FR", "axe", "Axis"},
        {"FR", "ALLIÉS", "Allies"},
        {"FR", "neu", "Neutral"},
        {"DE", "alli", "Allies"},
        {"DE", "Alliierte", "Alliierte"},
        {"DE", "n", "Axis"},
        {"ES", "COMINTERN", "Communists"},
        {"IT", "Comintern", "Communists"},
        {"PT", "eixo", "Axis"},
        {"BR", "EIXO", "Axis"},
        {"BR", "x", "Axis"},
        {"BR", "d", "Allies"},
        {"BR", "t", "Communists"},
        {"BR", "r", "Neutral"},
        {"BR", "Neutra", "Neutra"},
        {"CA", "i", "Axis"},
        {"CA", "a", "Allies"},
        {"CA", "n", "Communists"},
        {"CA", "r", "Neutral"},
        {"CA", "Comunisme", "Comunisme"},
        {"NL", "den", "Axis"},
        {"NL", "ie", "Allies"},
        {"NL", "u", "Communists"},
        {"NL", "aal", "Neutral"},
        {"NL", "comintern", "Comintern"},
        {"SE", "ter", "Axis"},
        {"SE", "ra", "Allies"},
        {"SE", "u", "Communists"},
        {"SE", "Kommunism", "Kommunism"},
        {"NO", "e", "Axis"},
        {"NO", "i", "Allies"},
        {"NO", "o", "Communists"},
        {"NO", "NØYTRAL", "Neutral"},
        {"PL", "OŚ", "Axis"},
        {"PL", "os", "Os"},
        {"PL", "ś", "Axis"},
        {"PL", "ni", "Allies"},
        {"PL", "KOMUNIŚCI", "Communists"},
        {"PL", "neutral", "Neutral"},
        {"PL", "Allie", "Allie"},
        {"PL", "Komunizm", "Komunizm"},
        {"CZ", "osa", "Axis"},
        {"CZ", "SPOJ", "Allies"},
        {"CZ", "o", "Axis"},
        {"CZ", "n", "Allies"},
        {"CZ", "Komunist", "Communists"},
        {"CZ", "r", "Neutral"},
        {"CZ", "KOMUNISMUS", "Komunismus"},
        {"CZ", "comintern", "Comintern"},
        {"RU", "оСЬ", "Axis"},
        {"RU", "союз", "Allies"},
        {"RU", "н", "Allies"},
        {"RU", "ы", "Communists"},
        {"RU", "с", "Axis"},
        {"RU", "НЕЙТРАЛ", "Neutral"},
        {"RU", "германия", "Германия"},
        {"RU", "Нейтральности", "Нейтральности"},
        {"CNS", "国", "Axis"},
        {"CNS", "同盟", "Allies"},
        {"CNS", "国际", "Communists"},
        {"CNS", "中立国", "Neutral"},
        {"CNS", "共产主义", "共产主义"},
        {"JP", "共産主義", "Communists"},
        {"JP", "連合国", "Allies"},
        {"JP", "枢軸側", "枢軸側"},
        {"KR", "축", "Axis"},
        {"KR", "연합", "Allies"},
        {"KR", "공산주의", "Communists"},
        {"KR", "중립", "Neutral"},
        {"KR", "축군", "축군"},
        {"FI", "liittoutuneet", "Allies"},
        {"FI", "NEUTRAALI", "Neutral"},
        {"FI", "li", "Axis"},
        {"FI", "k", "Axis"},
        {"FI", "t", "Allies"},
        {"FI", "u", "Allies"},
        {"FI", "m", "Communists"},
        {"FI", "r", "Neutral"},
        {"FI", "KOMMUNISMI", "Kommunismi"},
        {"GR", "σύμμαχοι", "Allies"},
        {"GR", "ΣΎΜΜΑΧΟΙ", "Allies"},
        {"GR", "ΟΥΔΈΤΕΡΟΙ", "Neutral"},
        {"GR", "Ουδέτεροι", "Neutral"},
        {"GR", "ο", "Axis"},
        {"GR", "οι", "Allies"},
        {"GR", "Κομμουνισ", "Communists"},
        {"GR", "Κομμουνισμός", "Κομμουνισμός"},
        // A capital sigma lowers to the middle form, which the final one of these names is not.
        {"GR", "ΆΞΟΝΑΣ", "Άξονασ"},
        {"GR", "ΚΟΜΜΟΥΝΙΣΤΈΣ", "Κομμουνιστέσ"},
        // The alpha without its tonos is another letter, so the name as a caption writes it is no faction's either.
        {"GR", "Αξονας", "Αξονας"},
        {"GR", "ΑΞΟΝΑΣ", "Αξονασ"},
        {"TR", "Tarafsız", "Neutral"},
        {"TR", "Taraf", "Neutral"},
        {"TR", "Komün", "Communists"},
        {"TR", "Müttefik", "Allies"},
        {"TR", "k", "Allies"},
        {"TR", "m", "Axis"},
        {"TR", "Tarafsiz", "Tarafsiz"},
        {"TR", "Komünizm", "Komünizm"},
        {"TR", "MIHVER", "Axis"},
        {"TR", "TARAFSIZ", "Tarafsiz"},
        // A letter beyond the basic plane is kept whole.
        {"EN", "\U0001F985 EAGLES", "\U0001F985 eagles"},
        {"EN", "\U0001D400xis", "\U0001D400xis"},
    };
    for (const auto& [code, typed, faction] : cases) {
        // The result is used without a check, so every code in the table must be one that
        // ParseLanguageCode knows.
        const GameLanguages language = *ParseLanguageCode(code);
        // A language whose file is not installed is passed over, and the rest of the table still
        // runs. English is tested even without a file.
        if (language != GameLanguages::EN && !QFileInfo::exists(Locale_Base::FilePath(language)))
            continue;
        LocalizationManager::activeLocale = Locale_Base::Build(language);
        // The source holds UTF-8, so it is converted explicitly; the code and the typed text are
        // printed on failure because many rows look alike.
        EXPECT_EQ(ResolveFactionName(QString::fromUtf8(typed)), faction) << code << ": " << typed;
        // An English faction name stays that faction in every language.
        for (const char* key : {"Axis", "Allies", "Communists", "Neutral"})
            EXPECT_EQ(ResolveFactionName(QString(key).toUpper()), key) << code;
    }
    // Later tests in the same process would otherwise run in the last language of the table.
    LocalizationManager::activeLocale.reset();
}

// The game never sets the culture of its process; where that culture is Turkish, a capital "I" is the dotless "ı".
TEST(FactionNames, TheTurkishCapitalIFollowsTheCultureOfTheProcess)
{
    // Both checks need the Turkish names, so without their file the test is skipped instead of
    // failing.
    if (!QFileInfo::exists(Locale_Base::FilePath(GameLanguages::TR)))
        GTEST_SKIP();
    LocalizationManager::activeLocale = Locale_Base::Build(GameLanguages::TR);
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Both names are resolved while the Turkish culture is in force and compared only after the
    // old one is back, so the checks themselves run under the usual settings.
    const QString neutral = ResolveFactionName("TARAFSIZ");
    const QString axis = ResolveFactionName("MIHVER");
    QLocale::setDefault(before);
    LocalizationManager::activeLocale.reset();
    EXPECT_EQ(neutral, "Neutral");
    // The reverse case: the Axis name has a dotted "i", so "mıhver" no longer matches it and comes
    // back as a new name.
    EXPECT_EQ(axis, "Mıhver");
}

} // namespace
