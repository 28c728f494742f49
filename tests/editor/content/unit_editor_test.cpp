/*
 * Exercises the unit editor from selection to saved mod: copying, pasting, adding, removing,
 * resetting, searching, pictures and sounds. A test usually loads mods, picks one with Edit,
 * changes the selected unit and lets a frame pass before it looks at what the mod recorded. Base
 * units live in the official list, and a separate list of originals supplies the pristine values
 * that a reset must restore. Changes of base units and units of a mod's own are kept apart, and
 * much of what is checked is that a record lands in the right one. Refusals and results are read
 * from the last toast.
 */
#include "content/databases.h"
#include "content/official_content.h"
#include "editor/content/content_editing.h"
#include "editor/content/content_fixture.h"
#include "editor/content/unit_editor.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "model/player_settings.h"
#include "model/unit.h"
#include "ui/confirmation.h"

#include "engine/files.h"
#include "engine/input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Positions in the editor's number fields for SetNumber: 8 reaches SoftDamage, 3 Range and 17
// CustomUpkeepValue, as the table of field cases below shows.
constexpr int kSoftAttackRow = 8;
constexpr int kRangeRow = 3;
constexpr int kUpkeepRow = 17;

class UnitEditing : public ContentEditorTest {
protected:
    UnitEditing() { Editor().SetShown(true); }

    static UnitEditor& Editor() { return *UnitEditor::instance; }

    // The country defaults to France because a model can be fielded by more than one, as Somua S35
    // is by France and Vichy France. Returns null when nothing matches, which also happens for a
    // unit that a test has renamed.
    static std::shared_ptr<Unit> Base(const QString& p_name, const QString& p_country = "France")
    {
        for (const auto& unit : OfficialUnits::GetInstance().ListOfficialUnits)
            if (unit->Name == p_name && unit->Country == p_country)
                return unit;
        return nullptr;
    }

    // Reopens the panel first, so that the choices include mods loaded after it was opened. The
    // mod must be loaded, or indexOf yields -1.
    static void Edit(const QString& p_mod)
    {
        Editor().SetShown(false);
        Editor().SetShown(true);
        Editor().SelectModToEdit(int(Editor().modChoices().indexOf(p_mod)));
    }

    // Selects the unit, lets a frame pass, and changes its soft attack.
    static void ChangeSoftAttack(const std::shared_ptr<Unit>& p_unit, const QString& p_value)
    {
        Editor().SelectUnit(p_unit);
        Frame();
        // The change is made on the record at once, but the tests look at the mod's list of
        // changed base units only after the frame that follows.
        Editor().SetNumber(kSoftAttackRow, p_value);
        Frame();
    }

    // Takes the expected value from the list of originals, loaded again at each call, and not from
    // the records the tests change. Looks among French units only and returns -1 if the name is
    // missing.
    static int PristineSoftAttack(const QString& p_name)
    {
        OfficialUnitsORIGINAL::Load();
        for (const auto& unit : OfficialUnitsORIGINAL::GetInstance().units)
            if (unit->Name == p_name && unit->Country == "France")
                return unit->SoftDamage;
        return -1;
    }

    // The reset waits for an answer: the first call asks, and Yes carries it out.
    static void ConfirmResetAll()
    {
        Editor().ResetAllUnitsStats();
        Confirmation::instance->Yes();
    }
};

TEST_F(UnitEditing, AChangedBaseUnitLastsThroughAReloadUntilItIsReset)
{
    LoadMods({"A"});
    Edit("A");
    // Fetched before the edit, to have the value that the reset and the last reload are measured
    // against.
    const int pristine = PristineSoftAttack("Somua S35");
    ChangeSoftAttack(Base("Somua S35"), "77");
    ASSERT_EQ(Loaded("A")->modifiedBaseUnits->Units.size(), 1u);
    Editor().SaveAll();
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("info-units saved"));

    // The reload makes new records: the editor finds its mod again by name.
    LoadMods({"A"});
    EXPECT_EQ(Base("Somua S35")->SoftDamage, 77);
    Editor().SetShown(false);
    Editor().SetShown(true);
    EXPECT_EQ(Editor().modChoice(), 1);
    Editor().SelectUnit(Base("Somua S35"));
    // canReset is read after a frame, both here and once the unit has been reset.
    Frame();
    EXPECT_TRUE(Editor().canReset);
    // The record has its old value as soon as the call returns. The button state and the mod's
    // list are checked a frame later.
    Editor().ResetUnitStats();
    EXPECT_EQ(Editor().Selected()->SoftDamage, pristine);
    Frame();
    EXPECT_FALSE(Editor().canReset);
    EXPECT_TRUE(Loaded("A")->modifiedBaseUnits->Units.empty());

    // No SaveAll stands between the reset and this reload, yet the saved 77 must not come back.
    LoadMods({"A"});
    EXPECT_EQ(Base("Somua S35")->SoftDamage, pristine);
}

TEST_F(UnitEditing, ResetAllEmptiesTheModsAndRestoresTheBaseUnits)
{
    LoadMods({"A", "B"});
    Edit("A");
    const int pristine = PristineSoftAttack("Somua S35");
    ChangeSoftAttack(Base("Somua S35"), "77");
    // Each mod gets a change of its own, so the reset has to reach A as well, although B is the
    // one being edited by then.
    Edit("B");
    ChangeSoftAttack(Base("Char B1 bis"), "66");
    Editor().SaveAll();
    Editor().SelectUnit(Base("Somua S35"));
    ConfirmResetAll();

    EXPECT_EQ(Base("Somua S35")->SoftDamage, pristine);
    // Compares pointers: after the reset the editor must still hold the very record that is in the
    // base list, not a stale one.
    EXPECT_EQ(Editor().Selected(), Base("Somua S35"));
    EXPECT_TRUE(Loaded("A")->modifiedBaseUnits->Units.empty() && Loaded("B")->modifiedBaseUnits->Units.empty());
    // Reads B's file again, because emptying only the list in memory would bring the change back
    // at the next load.
    EXPECT_TRUE(ModifiedBaseUnits::Read(ModifiedBaseUnits::StandardPath(Loaded("B")->installLocation))->Units.empty());
}

TEST_F(UnitEditing, OnlyBaseUnitsAreRecordedAsChangesOfTheBase)
{
    LoadMods({"A"});
    Edit("A");
    const int pristine = PristineSoftAttack("Somua S35");

    // A new unit given the values of a base unit, then changed and abandoned.
    Editor().SelectUnit(Base("Somua S35"));
    // The pasted unit has the name and country of a base unit without being one. Were changes
    // recorded by those two values alone, the 5 below would end up as a change of Somua S35.
    Editor().CopyUnit();
    Editor().CreateNewUnit();
    Frame();
    Editor().PasteUnit();
    Frame();
    Editor().SetNumber(kSoftAttackRow, "5");
    Frame();
    EXPECT_TRUE(Loaded("A")->modifiedBaseUnits->Units.empty());

    // Changing a value and changing it back takes the unit out again.
    ChangeSoftAttack(Base("Somua S35"), "1");
    EXPECT_EQ(Loaded("A")->modifiedBaseUnits->Units.size(), 1u);
    // The mod keeps differences from the pristine unit, not a log of edits, so setting the old
    // number again leaves nothing to record.
    Editor().SetNumber(kSoftAttackRow, QString::number(pristine));
    Frame();
    EXPECT_TRUE(Loaded("A")->modifiedBaseUnits->Units.empty());

    // Selecting one unit after another is no change.
    Editor().SelectUnit(Base("Char B1 bis"));
    Frame();
    Editor().SelectUnit(Base("Somua S35"));
    Frame();
    EXPECT_TRUE(Loaded("A")->modifiedBaseUnits->Units.empty());
    Editor().SaveAll();
    LoadMods({"A"});
    EXPECT_EQ(Base("Somua S35")->SoftDamage, pristine);
}

TEST_F(UnitEditing, AddingRefusesWhatIsIncompleteOrTaken)
{
    LoadMods({"A"});
    Editor().CreateNewUnit();
    // The unit is still bare here, so the missing mod is reported ahead of the missing fields.
    Editor().AddUnit();
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-no mod selected"));
    Edit("A");
    Editor().CreateNewUnit();
    // The steps add up on one unit: each fills in what the previous refusal asked for, and the
    // next refusal names the next gap. The order is filter type, type, country, then the name
    // already taken.
    const struct {
        std::function<void()> step;
        const char* refusal;
    } steps[] = {
        {[] {}, "error-unit filtertype"},
        {[] { Editor().SetUnitFilterType(2); }, "error-unit type"},
        {[] { Editor().SetUnitType(0); }, "error-unit country"},
        {[] {
             // The name is given while the last country of the list is chosen, and France comes
             // after it. The taken pair of name and country is thus completed by the country.
             Editor().SetUnitCountry(int(MenuState::listOfAllCountries.size()) - 1);
             Editor().SetUnitName("Somua S35");
             Editor().SetUnitCountry(int(std::ranges::find(MenuState::listOfAllCountries, "France") -
                                         MenuState::listOfAllCountries.begin()));
         },
         "error-unit already exist"},
    };
    for (const auto& [step, refusal] : steps) {
        step();
        Editor().AddUnit();
        EXPECT_EQ(LastToast(), LocalizationManager::Translate(refusal)) << refusal;
        EXPECT_TRUE(Loaded("A")->customUnits->ListOfCustomUnits.empty());
    }
    // A free name is all that was lacking. The hit points typed into row 15 must also become the
    // current ones, so CurrHP is 120, and a successful add clears the selection.
    Editor().SetUnitName("Desert Rat");
    Editor().SetNumber(15, "120");
    Editor().AddUnit();
    ASSERT_EQ(Loaded("A")->customUnits->ListOfCustomUnits.size(), 1u);
    EXPECT_EQ(Loaded("A")->customUnits->ListOfCustomUnits[0]->CurrHP, 120);
    EXPECT_EQ(Editor().Selected(), nullptr);

    // The base list has the unit only once, and a pristine lookup does not see what is added to it.
    Editor().SelectUnit(Base("Somua S35"));
    Editor().CopyUnit();
    Editor().CreateNewUnit();
    Editor().PasteUnit();
    Editor().SetUnitName("Somua S99");
    Editor().AddOfficialUnit();
    // Both filters are needed to leave one unit: the modded filter drops the pristine Somua S35,
    // and the search text drops "Desert Rat".
    Editor().SetModdedOnly();
    Editor().SetSearch("somua");
    Editor().ResearchUnit();
    ASSERT_EQ(Editor().Listed().size(), 1u);
    EXPECT_EQ(Editor().Listed()[0]->Name, "Somua S99");
}

// A mod records base changes by country and name: a base unit that took another's would hand it its changes.
TEST_F(UnitEditing, ABaseUnitNeverTakesTheNameAndCountryOfAnother)
{
    LoadMods({"A"});
    Edit("A");
    const std::shared_ptr<Unit> somua = Base("Somua S35");
    const std::shared_ptr<Unit> charB1 = Base("Char B1 bis");
    // The copy is taken now for the paste further down, where it would give Somua S35 the name and
    // country of Char B1 bis.
    Editor().SelectUnit(charB1);
    Editor().CopyUnit();
    Editor().SelectUnit(somua);
    Frame();
    Editor().SetUnitName("Char B1 bis");
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-unit already exist"));
    EXPECT_EQ(somua->Name, "Somua S35");
    // The field has to fall back to the stored name as well, or the panel would show a name the
    // unit does not have.
    EXPECT_EQ(Editor().name(), "Somua S35");
    Editor().PasteUnit();
    EXPECT_EQ(somua->Name, "Somua S35");

    // A model that more than one country fields keeps to its own country.
    const UnitList& base = OfficialUnits::GetInstance().ListOfficialUnits;
    // Finds a unit of another country whose name France has too. Moving the French one to that
    // country would make two base units with one name and country.
    const auto shared = std::ranges::find_if(
        base, [&](const auto& p_unit) { return p_unit->Country != "France" && Base(p_unit->Name) != nullptr; });
    // The iterator is dereferenced below, which is not allowed for the end of the list, so the
    // test stops here if there is no such unit.
    ASSERT_NE(shared, base.end());
    Editor().SelectUnit(Base((*shared)->Name));
    Editor().SetUnitCountry(int(std::ranges::find(MenuState::listOfAllCountries, (*shared)->Country) -
                                MenuState::listOfAllCountries.begin()));
    EXPECT_EQ(Base((*shared)->Name)->Country, "France");
    Frame();
    EXPECT_TRUE(Loaded("A")->modifiedBaseUnits->Units.empty());

    // A new unit may take the name; adding it is what is refused.
    Editor().CreateNewUnit();
    Editor().SetUnitName("Char B1 bis");
    EXPECT_EQ(Editor().Selected()->Name, "Char B1 bis");
    // "Somua S35 bis" belongs to no other unit, so this rename of a base unit goes through, unlike
    // the one above.
    Editor().SelectUnit(somua);
    Editor().SetUnitName("Somua S35 bis");
    EXPECT_EQ(somua->Name, "Somua S35 bis");
}

TEST_F(UnitEditing, FieldsKeepTheirValueForTextThatDoesNotFit)
{
    Editor().CreateNewUnit();
    Unit& unit = *Editor().Selected();
    // Each row starts from what the rows before left: "-1" for Range expects the 25 stored just
    // above it. The getters return double so that whole and fractional fields share a table; "inf"
    // and "nan" must be refused although number parsers often accept them.
    const struct {
        int row;
        const char* text;
        std::function<double()> value;
        double expected;
    } cases[] = {
        {kRangeRow, "300", [&] { return unit.Range; }, 0},
        {kRangeRow, " 25 ", [&] { return unit.Range; }, 25},
        {kRangeRow, "-1", [&] { return unit.Range; }, 25},
        {kSoftAttackRow, "-5", [&] { return unit.SoftDamage; }, -5},
        {kSoftAttackRow, "12x", [&] { return unit.SoftDamage; }, -5},
        {kSoftAttackRow, "40000", [&] { return unit.SoftDamage; }, -5},
        {kUpkeepRow, "1.5", [&] { return unit.CustomUpkeepValue; }, 1.5},
        {kUpkeepRow, "many", [&] { return unit.CustomUpkeepValue; }, 1.5},
        {kUpkeepRow, "inf", [&] { return unit.CustomUpkeepValue; }, 1.5},
        {kUpkeepRow, "nan", [&] { return unit.CustomUpkeepValue; }, 1.5},
    };
    for (const auto& [row, text, value, expected] : cases) {
        Editor().SetNumber(row, text);
        EXPECT_EQ(value(), expected) << text;
    }

    // The choices for a commander's targets lack the first entry of the filter list, hence the
    // minus one: a filter at position 1 there is target 0 here.
    const auto target = [](const char* p_filter) {
        return int(std::ranges::find(MenuState::listOfAllUnitsFilterTypes, p_filter) -
                   MenuState::listOfAllUnitsFilterTypes.begin()) -
               1;
    };
    // Each call toggles a target, and the names are joined without a separator. After infantry,
    // artillery and tank all three are in; the second artillery takes it out and leaves
    // "FilterInfantryFilterTank".
    for (const char* filter : {"FilterInfantry", "FilterArtillery", "FilterTank", "FilterArtillery"})
        Editor().SetCommanderTarget(target(filter));
    EXPECT_EQ(unit.CommanderTargets, "FilterInfantryFilterTank");

    const QByteArray before = ContentEditing::Snapshot(&unit);
    // Walks the flags until Has finds no more. Setting one twice must restore it, so a flag that
    // changed some other field for good would show in the snapshot.
    for (int flag = 0; Editor().flags.Has(flag); ++flag) {
        Editor().SetFlag(flag);
        Editor().SetFlag(flag);
    }
    EXPECT_EQ(ContentEditing::Snapshot(&unit), before);
}

TEST_F(UnitEditing, ACopyOwnsItsHeroAndListsAndRemoveTakesOnlyTheSelectedRecord)
{
    LoadMods({"A", "B"});
    const std::shared_ptr<Unit> source = Base("Somua S35");
    // The hero is held by a shared pointer, so a plain member-wise copy would share it. Renaming
    // it through the source afterwards shows whether the copy has its own.
    source->Hero = std::make_shared<Hero>(Hero{.Name = "Leclerc"});
    source->StuffThatHappened.push_back("Arras");
    Editor().SelectUnit(source);
    Editor().CopyUnit();
    Editor().CreateNewUnit();
    Editor().PasteUnit();
    const std::shared_ptr<Unit> copy = Editor().Selected();
    source->Hero->Name = "Other";
    source->StuffThatHappened.push_back("Dunkirk");
    EXPECT_EQ(copy->Hero->Name, "Leclerc");
    EXPECT_EQ(copy->StuffThatHappened.size(), 1u);

    // Namesakes with one ID in two mods: only the selected one goes.
    for (const char* name : {"A", "B"}) {
        // Pushed straight into both lists, bypassing the editor's check for units that already
        // exist.
        auto twin = std::make_shared<Unit>(*copy);
        twin->Name = "Twin";
        Loaded(name)->customUnits->ListOfCustomUnits.push_back(twin);
    }
    Editor().SelectUnit(Loaded("B")->customUnits->ListOfCustomUnits[0]);
    Editor().RemoveUnit();
    EXPECT_EQ(Loaded("A")->customUnits->ListOfCustomUnits.size(), 1u);
    EXPECT_TRUE(Loaded("B")->customUnits->ListOfCustomUnits.empty());

    // A unit without a name is listed by an empty search.
    Loaded("A")->customUnits->ListOfCustomUnits[0]->Name = QString();
    Editor().SetModdedOnly();
    // Spaces alone count as an empty search. The one unit left after the removal is A's nameless
    // one, and the modded filter hides the untouched base units.
    Editor().SetSearch("  ");
    Editor().ResearchUnit();
    EXPECT_EQ(Editor().Listed().size(), 1u);
}

TEST_F(UnitEditing, AFailedSaveIsToldAndTheOtherModsAreSaved)
{
    LoadMods({"A", "B"});
    Edit("A");
    Editor().CreateNewUnit();
    Editor().SetUnitFilterType(1);
    Editor().SetUnitType(1);
    Editor().SetUnitCountry(1);
    Editor().SetUnitName("Lost");
    Editor().AddUnit();
    Edit("B");
    Editor().CreateNewUnit();
    Editor().SetUnitFilterType(1);
    Editor().SetUnitType(1);
    Editor().SetUnitCountry(1);
    Editor().SetUnitName("Kept");
    Editor().AddUnit();
    const QString blocked = CustomUnits::StandardPath(Loaded("A")->installLocation);
    // A folder now stands where A's file belongs, so writing it must fail. The file has to go
    // first, because mkpath cannot create a folder over it.
    QFile::remove(blocked);
    QDir().mkpath(blocked);

    Editor().SaveAll();
    EXPECT_NE(LastToast(), LocalizationManager::Translate("info-units saved"));
    // The unit that could not be written stays in memory. B's file is read back from disk, to show
    // that A's failure did not end the saving.
    EXPECT_EQ(Loaded("A")->customUnits->ListOfCustomUnits.size(), 1u);
    EXPECT_EQ(CustomUnits::Read(CustomUnits::StandardPath(Loaded("B")->installLocation))->ListOfCustomUnits.size(), 1u);
}

} // namespace

namespace {

TEST_F(UnitEditing, APictureMustDecodeAndGoesIntoTheFolderOfItsCountry)
{
    LoadMods({"A"});
    Edit("A");
    Editor().SelectUnit(Base("Somua S35"));
    const QString broken = Files::DataPath("broken.png");
    // The extension is that of a picture but the content is not, so the check has to decode the
    // file and not trust its name.
    Files::Write(broken, "not a picture");
    Editor().SetUnitPicture(QUrl::fromLocalFile(broken));
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("info-unreadable picture"));
    // The path is made of the country as folder and the unit's name as file name, under the mod's
    // own folder.
    const QString target = Loaded("A")->installLocation + "/Graphics/Units/France/Somua S35.jpg";
    EXPECT_FALSE(QFileInfo::exists(target));

    Editor().SetUnitPicture(QUrl::fromLocalFile(Loaded("A")->installLocation + "/Thumbnail.jpg"));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(Editor().picture(), target);

    // The name becomes part of the path, and "../" would lead out of the folder of France. It is
    // the picture that is refused here.
    Editor().SetUnitName("../Escape");
    Editor().SetUnitPicture(QUrl::fromLocalFile(target));
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-unit picture name"));
}

} // namespace

namespace {

// The game's own sounds are named in the player's language, and the unit keeps the name of the sound's file.
TEST_F(UnitEditing, TheGamesSoundsAreNamedInThePlayersLanguage)
{
    PlayerSettings::GetInstance().Language = GameLanguages::BR;
    LocalizationManager::RefreshActiveLocale();
    // The panel is reopened after the language change, so that the names are checked as a newly
    // shown panel has them.
    Editor().SetShown(false);
    Editor().SetShown(true);
    const QStringList moving = Editor().movementSounds();
    const QStringList attacking = Editor().attackSounds();
    // Sounds and their names are parallel lists: an index found in one is used in the other below,
    // which needs equal lengths.
    ASSERT_EQ(Editor().movementSoundNames().size(), moving.size());
    ASSERT_EQ(Editor().attackSoundNames().size(), attacking.size());
    EXPECT_EQ(Editor().movementSoundNames()[moving.indexOf("Tank")], "Tanque");
    EXPECT_EQ(Editor().attackSoundNames()[attacking.indexOf("Tank gun")], "Canhão de tanque");
    // The first entry of each list is left out. For the others the English table must have a key
    // made of "sound-" and the sound's name.
    for (const QString& sound : moving.mid(1) + attacking.mid(1))
        EXPECT_TRUE(Locale_EN::Find("sound-" + sound)) << qPrintable(sound) << " has no name in the tables";

    const std::shared_ptr<Unit> somua = Base("Somua S35");
    ASSERT_TRUE(somua);
    Editor().SelectUnit(somua);
    Frame();
    // The index is a place in the untranslated list. The unit stores the entry from there, while
    // the name shown for the same index is the translated one.
    Editor().SetUnitMovementSound(int(moving.indexOf("Heavy tank")));
    EXPECT_EQ(somua->MovementSound, "Heavy tank");
    EXPECT_EQ(Editor().movementSoundNames()[Editor().movementSound()], "Tanque pesado");
}

TEST_F(UnitEditing, TheListCountsNamesAndFiltersBySearchCountryTypeAndCommand)
{
    // Until a search the list is empty, and its count says so.
    EXPECT_EQ(Editor().units.Count(), 0);
    EXPECT_EQ(Editor().countText(), LocalizationManager::Translate("txt-units shown") + "0");
    // Blank text places no limit, so every unit is listed.
    Editor().SetSearch("   ");
    Editor().ResearchUnit();
    EXPECT_EQ(Editor().Listed().size(), StaticClass::GetAllUnits().size());
    EXPECT_NE(Editor().countText(), LocalizationManager::Translate("txt-units shown") + "0");

    Editor().SetSearch("SoMuA s35");
    Editor().ResearchUnit();
    ASSERT_EQ(Editor().Listed().size(), 2u);
    // Two records are listed, one of France and one of Vichy France, but they share a name, and
    // the count is of names.
    EXPECT_EQ(Editor().countText(), LocalizationManager::Translate("txt-units shown") + "1");
    EXPECT_EQ(Editor().Listed()[0]->Country, "France");

    const auto& countries = MenuState::listOfAllCountries;
    // The filter takes effect without another ResearchUnit, and still together with the search
    // text. Index 0 lifts it again.
    Editor().SetFilterCountry(int(std::ranges::find(countries, "Vichy France") - countries.begin()));
    ASSERT_EQ(Editor().Listed().size(), 1u);
    EXPECT_EQ(Editor().Listed()[0]->Country, "Vichy France");
    Editor().SetFilterCountry(0);

    const auto& filters = MenuState::listOfAllUnitsFilterTypes;
    Editor().SetFilterType(int(std::ranges::find(filters, "FilterInfantry") - filters.begin()));
    EXPECT_TRUE(Editor().Listed().empty());
    Editor().SetFilterType(0);
    Editor().SetSearch("");
    Editor().SetCommandersOnly();
    Editor().ResearchUnit();
    // all_of holds for an empty list, so the list must be shown to have entries before the next
    // check means anything.
    ASSERT_FALSE(Editor().Listed().empty());
    EXPECT_TRUE(std::ranges::all_of(Editor().Listed(), [](const auto& p_unit) { return p_unit->IsCommander; }));
    // Uses the editor's own collator, since a plain string comparison can order names differently.
    // Equal names side by side count as sorted.
    EXPECT_TRUE(std::ranges::is_sorted(Editor().Listed(), [](const auto& p_left, const auto& p_right) {
        return ContentEditing::NameCollator().compare(p_left->Name, p_right->Name) < 0;
    }));
}

} // namespace

namespace {

TEST_F(UnitEditing, TheRightButtonDropsTheSelectionAndTheCopy)
{
    Editor().SelectUnit(Base("Somua S35"));
    Editor().CopyUnit();
    Frame();
    EXPECT_TRUE(Editor().canPaste);
    // The press gets a frame of its own before the release, so that the editor can see the button
    // go down.
    Input::FeedKey(KeyCode::Mouse1, true);
    Frame();
    Input::FeedKey(KeyCode::Mouse1, false);
    Frame();
    EXPECT_EQ(Editor().Selected(), nullptr);
    // A unit is selected again, so that canPaste being false cannot be put down to there being no
    // selection.
    Editor().CreateNewUnit();
    Frame();
    EXPECT_FALSE(Editor().canPaste);
}

} // namespace

namespace {

TEST_F(UnitEditing, ADeletedModIsNeitherEditedNorWrittenBack)
{
    LoadMods({"A", "B"});
    Edit("A");
    ModPanelGO& mods = *ModPanelGO::instance;
    mods.SetShown(true);
    mods.RefreshMods();
    for (int row = 0; mods.mods.Has(row); ++row)
        if (mods.mods[row].name == "A")
            mods.DeleteMod(row);
    // DeleteMod only asks; the folder is gone after this answer.
    Confirmation::instance->Yes();
    ASSERT_FALSE(QFileInfo::exists(Files::DataPath("MODS/A")));

    // The editor was set to A when A was deleted. Saving must succeed all the same and must not
    // create A's folder again.
    Editor().SaveAll();
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("info-units saved"));
    EXPECT_FALSE(QFileInfo::exists(Files::DataPath("MODS/A")));
    Editor().SetShown(false);
    Editor().SetShown(true);
    // Choice 0 means that no mod is edited, and the refused add below confirms it.
    EXPECT_EQ(Editor().modChoice(), 0);
    Editor().CreateNewUnit();
    Editor().AddUnit();
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-no mod selected"));
}

} // namespace

namespace {

// A base unit renamed, or given another's values, is still that base unit: its reset brings its name back too, and a
// mod keeps no change of it. The new kind is made from a copy instead.
TEST_F(UnitEditing, ARenamedBaseUnitIsResetToItselfAndANewKindIsMadeFromACopy)
{
    LoadMods({"A"});
    const std::shared_ptr<Unit> somua = Base("Somua S35");
    const int pristine = PristineSoftAttack("Somua S35");
    // Runs once without a mod and once with A chosen, because the reset has to work either way.
    // The second pass relies on the first having restored the unit.
    for (const bool isModChosen : {false, true}) {
        if (isModChosen)
            Edit("A");
        Editor().SelectUnit(somua);
        Frame();
        Editor().SetUnitName("Somua Desert");
        Frame();
        Editor().SetNumber(kSoftAttackRow, "77");
        Frame();
        // Moves the selection away and back, so the editor has to recognise the renamed unit
        // afresh, at a time when "Somua Desert" matches no pristine name.
        Editor().CreateNewUnit();
        Frame();
        Editor().SelectUnit(somua);
        Frame();
        EXPECT_TRUE(Editor().canReset) << isModChosen;
        Editor().ResetUnitStats();
        Frame();
        EXPECT_EQ(somua->Name, "Somua S35") << isModChosen;
        EXPECT_EQ(somua->SoftDamage, pristine) << isModChosen;
        EXPECT_EQ(Editor().name(), "Somua S35") << isModChosen;
        EXPECT_FALSE(Editor().canReset) << isModChosen;
        EXPECT_TRUE(Loaded("A")->modifiedBaseUnits->Units.empty()) << isModChosen;
    }

    // Pasted over with a kind of no base unit, it is reset to itself as well.
    Editor().CreateNewUnit();
    // Only the name is set on this unit. No base unit has it, so the paste over Somua S35 is
    // accepted, and the reset then has to bring back the country along with the name.
    Editor().SetUnitName("Somua Desert");
    Editor().CopyUnit();
    Editor().SelectUnit(somua);
    Frame();
    Editor().PasteUnit();
    ASSERT_EQ(somua->Name, "Somua Desert");
    Frame();
    Editor().ResetUnitStats();
    EXPECT_EQ(somua->Name, "Somua S35");
    EXPECT_EQ(somua->Country, "France");

    // Copying first leaves the base unit alone: the rename touches only the new record, which goes
    // into the mod's own units.
    Editor().SelectUnit(somua);
    Editor().CopyUnit();
    Editor().CreateNewUnit();
    Editor().PasteUnit();
    Editor().SetUnitName("Somua Desert");
    Editor().AddUnit();
    ASSERT_EQ(Loaded("A")->customUnits->ListOfCustomUnits.size(), 1u);
    EXPECT_EQ(Loaded("A")->customUnits->ListOfCustomUnits[0]->Name, "Somua Desert");
    EXPECT_EQ(somua->Name, "Somua S35");
}

} // namespace
