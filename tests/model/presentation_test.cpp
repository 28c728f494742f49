/*
 * Checks what the player gets to see and hear: the wording of numbers, dates and tile names in the
 * chosen language, and the choice of pictures, counters, badges and sounds. Most tests run a table
 * of cases through one function. Numbers and dates take their language from the player's settings,
 * while tile names take it from the active locale, so a test has to set the one its function
 * reads. Pictures from mods are found through tables in the menu state, where the tests add
 * entries and then ask again to see which one wins.
 */
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/helpers.h"
#include "model/hero.h"
#include "model/media_lookup.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/tile_pieces.h"
#include "model/unit.h"
#include "model/unit_symbols.h"
#include "support/model_test.h"

#include <QFileInfo>
#include <QLocale>

namespace {

using namespace StaticClass;
using PresentationTest = ModelTest;

TEST_F(PresentationTest, ManpowerIsCutNotRounded)
{
    // Below ten thousand two decimals are kept, so 9999 gives 9.99 and not 10; 99999 has one
    // decimal left. Zeros at the end are dropped: -1509 is cut to -1.50 and shown as -1.5.
    // Millions begin just above 1000000, which itself is still 1000 K. The lowest int has no
    // positive counterpart, so code that turns the sign round in 32 bits would overflow on it.
    const std::pair<int, const char*> cases[] = {{0, "0 K"},          {2300, "2.3 K"},     {9999, "9.99 K"},
                                                 {99999, "99.9 K"},   {1000000, "1000 K"}, {1000001, "1 M"},
                                                 {2345678, "2.34 M"}, {-1509, "-1.5 K"},   {INT32_MIN, "-2147.48 M"}};
    for (const auto& [manpower, text] : cases)
        EXPECT_EQ(GetManpowerForUI(manpower), text);
}

// The chosen language decides the decimal sign, whatever the device's own language.
TEST_F(PresentationTest, NumbersAreWrittenAndReadAsTheChosenLanguageWritesThem)
{
    // German writes a comma, so a point in the English and Japanese rows proves that the default
    // locale was not used.
    QLocale::setDefault(QLocale(QLocale::German));
    const std::tuple<GameLanguages, const char*, const char*, const char*> cases[] = {
        {GameLanguages::EN, "1.25 M", "x1.5", "0.66"}, {GameLanguages::BR, "1,25 M", "x1,5", "0,66"},
        {GameLanguages::DE, "1,25 M", "x1,5", "0,66"}, {GameLanguages::FR, "1,25 M", "x1,5", "0,66"},
        {GameLanguages::RU, "1,25 M", "x1,5", "0,66"}, {GameLanguages::JP, "1.25 M", "x1.5", "0.66"},
    };
    for (const auto& [language, manpower, factor, ratio] : cases) {
        PlayerSettings::GetInstance().Language = language;
        const std::string code = LanguageCode(language).toStdString();
        EXPECT_EQ(GetManpowerForUI(1'250'000), manpower) << code;
        EXPECT_EQ(u'x' + GetNumberText(1.5f), factor) << code;
        // 0.66f is not exactly 0.66 once widened to a double, so the text must be rounded or the
        // stray digits would show.
        EXPECT_EQ(GetNumberText(0.66f), ratio) << code;
        // Thousands are not grouped; a group sign could be taken for a decimal sign when the text
        // is read back.
        EXPECT_EQ(GetNumberText(123456.0), "123456") << code;
        EXPECT_EQ(ReadNumberText(QString(ratio)), 0.66) << code;
        // A point is accepted in every language of the table, also where the language writes a
        // comma, and spaces around the number are ignored.
        EXPECT_EQ(ReadNumberText(" 0.66 "), 0.66) << code;
        // In German a point may group thousands, but here it has to mean 1.5 and not 1500.
        EXPECT_EQ(ReadNumberText("1.500"), 1.5) << code;
        EXPECT_EQ(ReadNumberText("12"), 12.0) << code;
        // Text with two signs is refused as a whole, not read as 1.2 from its beginning.
        EXPECT_FALSE(ReadNumberText("1,2,3")) << code;
        EXPECT_FALSE(ReadNumberText("")) << code;
    }
}

// A tile of the database that the tables do not name is named by its kind, in the chosen language, and its number or
// its sides; a name of a player's own making is shown as it is.
TEST_F(PresentationTest, TileRecordsAreNamedInTheChosenLanguage)
{
    // Takes the first road bridge among the pieces, so the test does not depend on how that piece
    // is named.
    const auto bridge =
        std::ranges::find(TilePieces::All(), TilePieces::Family::RoadBridge, &TilePieces::Piece::family);
    // Has to stop the test here, because the next line dereferences the iterator.
    ASSERT_NE(bridge, TilePieces::All().end());
    const QString bridgeName = QString::fromStdString(bridge->name);
    // The number is split off and set apart by a space, and compass letters are translated too: SW
    // becomes SO in the BR rows, and NE becomes NO in German.
    const std::tuple<GameLanguages, const char*, const char*> cases[] = {
        {GameLanguages::EN, "Road12", "Road 12"},
        {GameLanguages::EN, "Rail N-S with road NE-SW", "Rail and road N-S / NE-SW"},
        {GameLanguages::BR, "Road12", "Estrada 12"},
        {GameLanguages::BR, "Road N-NE", "Estrada N-NE"},
        {GameLanguages::BR, "Rail N-S with road NE-SW", "Ferrovia e estrada N-S / NE-SO"},
        {GameLanguages::BR, "SmallHarbour3", "Porto pequeno 3"},
        {GameLanguages::BR, "Coast5", "Costa 5"},
        {GameLanguages::BR, "Lake", "Lago"},
        {GameLanguages::BR, "Plain", "Planície"},
        {GameLanguages::BR, "My own tile", "My own tile"},
        {GameLanguages::DE, "Road N-NE", "Straße N-NO"},
        {GameLanguages::JP, "River2", "川 2"},
    };
    for (const auto& [language, name, shown] : cases) {
        // Stops the test if the language has no file, before a locale is built from it.
        ASSERT_TRUE(QFileInfo::exists(Locale_Base::FilePath(language)));
        LocalizationManager::activeLocale = Locale_Base::Build(language);
        EXPECT_EQ(GetLocalizedTileName(name), QString::fromUtf8(shown)) << name;
        const QString bridgeShown = GetLocalizedTileName(bridgeName);
        // The expected first word comes from the locale under test, so this check works for each
        // language without a column of its own.
        EXPECT_TRUE(bridgeShown.startsWith(LocalizationManager::Translate("Bridge") + ' ')) << qPrintable(bridgeShown);
        EXPECT_FALSE(bridgeShown.contains("over")) << qPrintable(bridgeShown);
    }
}

TEST_F(PresentationTest, DatesFollowTheChosenLanguage)
{
    // The short form is not the long one without its day. Polish, Czech, Russian, Finnish and
    // Greek change the ending of the month, as in września and wrzesień, and Catalan shortens de
    // to d’ before a vowel, but only the long form of April shows it.
    const std::tuple<GameLanguages, DateTime, const char*, const char*> cases[] = {
        {GameLanguages::FR, {1940, 5, 10}, "10 mai 1940", "mai 1940"},
        {GameLanguages::DE, {1944, 6, 6}, "6. Juni 1944", "Juni 1944"},
        {GameLanguages::ES, {1939, 9, 1}, "1 de septiembre de 1939", "septiembre de 1939"},
        {GameLanguages::IT, {1943, 7, 10}, "10 luglio 1943", "luglio 1943"},
        {GameLanguages::PT, {1939, 9, 1}, "1 de setembro de 1939", "setembro de 1939"},
        {GameLanguages::SE, {1940, 4, 9}, "9 april 1940", "april 1940"},
        {GameLanguages::NL, {1939, 9, 1}, "1 september 1939", "september 1939"},
        {GameLanguages::NO, {1940, 4, 9}, "9. april 1940", "april 1940"},
        {GameLanguages::CA, {1939, 9, 1}, "1 de setembre de 1939", "setembre de 1939"},
        {GameLanguages::CA, {1940, 4, 9}, "9 d’abril de 1940", "abril de 1940"},
        {GameLanguages::BR, {1942, 8, 22}, "22 de agosto de 1942", "agosto de 1942"},
        {GameLanguages::PL, {1939, 9, 1}, "1 września 1939", "wrzesień 1939"},
        {GameLanguages::CZ, {1945, 5, 5}, "5. května 1945", "květen 1945"},
        {GameLanguages::RU, {1941, 6, 22}, "22 июня 1941 г.", "июнь 1941"},
        {GameLanguages::FI, {1939, 11, 30}, "30. marraskuuta 1939", "marraskuu 1939"},
        {GameLanguages::GR, {1940, 10, 28}, "28 Οκτωβρίου 1940", "Οκτώβριος 1940"},
        {GameLanguages::TR, {1939, 9, 1}, "1 Eylül 1939", "Eylül 1939"},
        {GameLanguages::EN, {1942, 8, 22}, "22 August 1942", "August 1942"},
        {GameLanguages::CNS, {1939, 9, 1}, "1939年9月1日", "1939年9月"},
        {GameLanguages::JP, {1939, 9, 1}, "1939年9月1日", "1939年9月"},
        {GameLanguages::KR, {1939, 9, 1}, "1939년 9월 1일", "1939년 9월"},
    };
    for (const auto& [language, day, date, shortDate] : cases) {
        PlayerSettings::GetInstance().Language = language;
        EXPECT_EQ(GetLocalizedDate(day), QString::fromUtf8(date)) << LanguageCode(language).toStdString();
        EXPECT_EQ(GetLocalizedShortDate(day), QString::fromUtf8(shortDate)) << LanguageCode(language).toStdString();
    }
    // Folder and ending are removed, but the point inside the name stays: cutting at the first
    // point would leave just St.
    EXPECT_EQ(GetLocalizedScenario("/maps/St. Vith.sav"), "St. Vith");
}

TEST_F(PresentationTest, TheDiceFavourNoSide)
{
    std::array<int, 100> counts{};
    for (int roll = 0; roll < 20000; ++roll)
        ++counts.at(RandomNumber(100));
    // The lower half should get about 10000 of the 20000 rolls. The standard deviation is about
    // 71, so a margin of 300 is more than four times that and a fair generator will hardly ever
    // miss it.
    EXPECT_NEAR(std::accumulate(counts.begin(), counts.begin() + 50, 0), 10000, 300);
}

TEST_F(PresentationTest, AUnitsKindChoosesItsSymbolAndCounter)
{
    // The flags are pointers to members, so a row can name the bools that are to be set on a blank
    // unit.
    struct Case {
        const char* name;
        QLatin1StringView filter;
        std::vector<bool Unit::*> flags;
        const char* symbol;
        const char* counter;
    };
    // The rows set features against each other to fix which one wins. Marine sappers have just the
    // engineers flag, so their symbol comes from the name while the counter still follows the
    // flag. In the same way the word battleship beats the destroyer flag. The field gun keeps its
    // horse symbol on a boat, but its counter becomes the navy one.
    const Case cases[] = {
        {"Sappers",
         UnitFilter::kInfantry,
         {&Unit::IsEngineers, &Unit::IsMotorized},
         "Motorized engineers",
         "Counter engineers"},
        {"Marine sappers", UnitFilter::kInfantry, {&Unit::IsEngineers}, "Marines", "Counter engineers"},
        {"Airborne", UnitFilter::kInfantry, {&Unit::IsParatrooper, &Unit::IsDropable}, "Droppable", "Counter Fighter"},
        {"Howitzer", UnitFilter::kArtillery, {&Unit::IsMechanized}, "Armoured artillery", "Counter ground"},
        {"Field gun", UnitFilter::kAntitank, {&Unit::IsHorsed, &Unit::IsOnBoat}, "Horse AT", "Counter navy"},
        {"Fast battleship", UnitFilter::kBoat, {&Unit::IsDestroyer}, "Battleship", "Counter navy"},
        {"Station", UnitFilter::kBuilding, {&Unit::IsRADAR}, "RADAR", "Counter full square"},
    };
    for (const Case& example : cases) {
        // A new unit for each row, or flags from the row before would still be set.
        Unit unit;
        unit.Name = example.name;
        unit.FilterType = example.filter;
        for (const auto flag : example.flags)
            unit.*flag = true;
        EXPECT_EQ(UnitSymbols::NatoSymbol(unit), example.symbol);
        EXPECT_EQ(UnitSymbols::Counter(unit, false), example.counter);
    }
}

TEST_F(PresentationTest, ModsComeBeforeTheFallBackPictures)
{
    Unit unit;
    unit.Name = "Flak cart";
    unit.Country = "Ruritania";
    unit.FilterType = UnitFilter::kAA;
    // No picture exists for this country, so the choice falls to the common one for the unit's
    // filter type.
    EXPECT_EQ(GetUnitSprite(unit), "Units/Null/AA");
    // A mod can replace the fall-back for a whole country; a picture under the unit's own name,
    // added next, goes before it.
    MenuState::moddedUnitsGraphics.Add("Ruritania Null", "/any.png");
    EXPECT_EQ(GetUnitSprite(unit), "/any.png");
    MenuState::moddedUnitsGraphics.Add("Ruritania Flak cart", "/cart.png");
    EXPECT_EQ(GetUnitSprite(unit), "/cart.png");

    // The longer key ends in the shorter one and is added first, so a search for a partial match
    // could return the wrong flag.
    MenuState::moddedUnitsGraphics.Add("Communist China Flag", "/red.png");
    MenuState::moddedUnitsGraphics.Add("China Flag", "/blue.png");
    EXPECT_EQ(GetFlagSprite("China"), "/blue.png");
    // A country name with path parts in it must not lead to a picture in another folder, so the
    // empty flag is used.
    EXPECT_EQ(GetFlagSprite("../UI/Icons/flag"), "Flags/Null");
    EXPECT_EQ(GetUISound("Click"), "Sounds/UI/Click");
}

TEST_F(PresentationTest, AHeroWearsTheBadgeOfItsOwnersCountryElseOfItsCamp)
{
    struct Case {
        const char* country;
        const char* faction;
        const char* ideology;
        const char* badge;
    };
    // The country is looked at first, which gives Japan its own badge in either faction. The
    // faction comes next: Germany stays with the Axis badge despite its ideology. Ideology decides
    // for the neutral countries, where communism has a badge and democracy falls back to the
    // neutral one.
    const Case cases[] = {
        {"Japan", "Axis", "", "UI/Hero icons/Japan"},
        {"Japan", "Neutral", "", "UI/Hero icons/Japan"},
        {"Nazi Germany", "Axis", "Communism", "UI/Hero icons/Axis"},
        {"USA", "Allies", "", "UI/Hero icons/Allies"},
        {"Soviet Union", "Communists", "", "UI/Hero icons/Communism"},
        {"China", "Neutral", "Communism", "UI/Hero icons/Communism"},
        {"Sweden", "Neutral", "Democracy", "UI/Hero icons/Neutral"},
    };
    Unit unit;
    EXPECT_EQ(GetHeroIconSprite(unit), "") << "a unit without hero wears no badge";
    unit.Hero = std::make_shared<Hero>();
    for (const Case& c : cases) {
        Player owner;
        owner.Country = c.country;
        owner.Faction = c.faction;
        owner.Ideology = c.ideology;
        // The unit keeps a plain pointer to an owner that lives for one round, so it has to be set
        // anew before each lookup.
        unit.OwnerPlayer = &owner;
        EXPECT_EQ(GetHeroIconSprite(unit), c.badge) << c.country << ' ' << c.faction;
    }
}

TEST_F(PresentationTest, ForestsVaryOutsideTheDesertAndAMissingTileShowsOnlyInTheMenu)
{
    DrawMap({"f"});
    Tile& forest = At(0, 0);
    // The key is made of season, name and variant number. The desert key below has no number, as
    // forests do not vary there.
    MenuState::moddedTilesGraphics.Add("Summer ThinForest2", "/pines.png");
    MenuState::moddedTilesGraphics.Add("Desert ThinForest", "/palms.png");
    EXPECT_EQ(GetTileSprite(forest, 2), "/pines.png");
    forest.Season = Seasons::kDesert;
    EXPECT_EQ(GetTileSprite(forest), "/palms.png");

    // A tile without any picture gives an empty name during a game and a visible placeholder in
    // the main menu.
    forest.Name = "Lava";
    EXPECT_EQ(GetTileSprite(forest), "");
    MenuState::isMainMenu = true;
    EXPECT_EQ(GetTileSprite(forest), "Tile no graphics");
}

} // namespace
