/*
 * Takes one author through a whole session in the map editor, from the first player's country to
 * the events, and runs the same body twice, once by mouse and once by touch. The fixture's helpers
 * hide which of the two is in use. The steps build on one another: the victory point made early on
 * carries the income, the infantry and the garrison later, so they cannot be moved about freely.
 * Results are read from the scenario, from the panels and toasts, or from the colour of the board.
 */
#include "battlefield/camera/camera_go.h"
#include "editor/events/event_panel.h"
#include "editor/map_editor.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/countries.h"
#include "model/display_texts.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/unit.h"
#include "support/window/window_test.h"
#include "ui/toasts.h"

namespace {

QString Text(const char* p_key)
{
    return LocalizationManager::Translate(p_key);
}

// Writes a gain with its plus sign, as the income toast does: 30 gives +30, 0 gives 0 and -5 gives
// -5.
QString Signed(int p_value)
{
    return p_value >= 1 ? '+' + QString::number(p_value) : QString::number(p_value);
}

// An author who sets up a scenario through the tile panel, the scenario settings, the map tools and the events, by
// mouse on a tablet or by touch on a phone. Each step is checked in the scenario and on the screen.
class EditorWalk : public WindowTest, public testing::WithParamInterface<bool> {
protected:
    EditorWalk()
    {
        Resize(IsByTouch() ? kPhone : kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
    }

    // GetParam holds a value only while a parameterised test runs: false for the mouse, true for
    // the finger.
    static bool IsByTouch() { return GetParam(); }
    // Goes into the screenshot names, so that the two runs do not write over each other's
    // pictures.
    QString Size() const { return IsByTouch() ? "phone" : "tablet"; }

    void Use(const QString& p_name) { ClickOrTap(p_name, IsByTouch()); }
    void Use(QPoint p_point) { IsByTouch() ? Tap(p_point) : Click(p_point); }

    void Choose(const QString& p_dropdown, int p_option)
    {
        Use(p_dropdown);
        Use(p_dropdown + "." + QString::number(p_option));
    }

    // Replaces the field's text, the field chosen by mouse or finger.
    void Fill(const QString& p_field, const QString& p_text)
    {
        if (!IsByTouch())
            return Type(p_field, p_text);
        // Type is given the field's name, but Retype only the text, so the tap has to choose the
        // field first.
        Tap(p_field);
        Retype(p_text);
    }

    static QPoint PixelOf(HexCell p_cell)
    {
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(HexCentre(p_cell));
        return {int(pixel.x), int(pixel.y)};
    }

    // By the right button, or a finger held on the tile.
    void OpenTilePanel(HexCell p_cell)
    {
        if (IsByTouch()) {
            TouchDown(PixelOf(p_cell));
            FastForward(0.7);
            TouchUp(PixelOf(p_cell));
        } else {
            Click(PixelOf(p_cell), Qt::RightButton);
        }
        FastForward(0.2);
        // An ASSERT leaves only the function it stands in. Callers that must not go on without the
        // panel wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(IsVisible("editor.tilePanel"));
    }

    void PressOnTilePanel(HexCell p_cell, const QString& p_button)
    {
        ASSERT_NO_FATAL_FAILURE(OpenTilePanel(p_cell));
        Use("tilePanel." + p_button);
        FastForward(0.2);
        EXPECT_FALSE(IsVisible("editor.tilePanel")) << "a press closes the panel";
    }

    void FillOnTilePanel(HexCell p_cell, const QString& p_field, const QString& p_text)
    {
        ASSERT_NO_FATAL_FAILURE(OpenTilePanel(p_cell));
        Fill("tilePanel." + p_field, p_text);
        Use("tilePanel.close");
        FastForward(0.2);
    }

    // What the panel shows of the tile, opened anew.
    QString ShownOnTilePanel(HexCell p_cell, const QString& p_label)
    {
        // ASSERT_NO_FATAL_FAILURE contains a bare return and cannot stand in a function that gives
        // back a QString, so here a panel that fails to open is recorded and the reading still
        // goes on.
        OpenTilePanel(p_cell);
        const QString text = TextOf("tilePanel." + p_label);
        Use("tilePanel.close");
        FastForward(0.2);
        return text;
    }

    void OpenSettings()
    {
        Use("editor.settingsButton");
        EXPECT_TRUE(IsVisible("editor.settings"));
    }
    void CloseSettings()
    {
        Use("editor.settings.close");
        FastForward(1.1);
    }

    // A tool that asks first is answered yes.
    void UseTool(const QString& p_tool, bool p_asksFirst = false)
    {
        Use("editor.toolsButton");
        Use("tools." + p_tool);
        FastForward(0.2);
        // Checked both ways: a tool that asks when it should not fails here, as does one that
        // should ask and does not. A question that is open is answered even then, so that it does
        // not stay over the steps that follow.
        EXPECT_EQ(IsVisible("confirmation.yes"), p_asksFirst) << qPrintable(p_tool);
        if (IsVisible("confirmation.yes"))
            Use("confirmation.yes");
        Use("editor.toolsPanel.close");
        FastForward(0.2);
    }

    // The text in the field of a labelled number.
    QString FieldText(const QString& p_number)
    {
        // Walks the tree of child items with a stack of its own, beginning with the item itself;
        // the children added last are looked at first.
        std::vector<QQuickItem*> items{&Reach(p_number)};
        while (!items.empty()) {
            QQuickItem* item = items.back();
            items.pop_back();
            // Types defined in QML get a suffix after their name, such as
            // IntegerInputField_QMLTYPE_12, so only the start of the class name is compared.
            if (QString(item->metaObject()->className()).startsWith("IntegerInputField"))
                return item->property("text").toString();
            for (QQuickItem* child : item->childItems())
                items.push_back(child);
        }
        ADD_FAILURE() << "no field in " << qPrintable(p_number);
        return {};
    }

    // The newest toast, as the scenario has it and as the screen shows it.
    QString NewestToast()
    {
        // Row 0 is the newest toast, so older ones may still be open when a new one is read.
        const QString text = Toasts::instance->rows.Count() ? Toasts::instance->rows[0].text : QString();
        EXPECT_TRUE(VisibleTexts().contains(text)) << qPrintable(text);
        return text;
    }
    // A toast that does not close by itself is closed by hand.
    void CloseToasts()
    {
        FastForward(3);
        // The wait lets the toasts that close by themselves go first. The limit of five keeps the
        // loop from running for ever if one does not close.
        for (int toast = 0; toast < 5 && IsVisible("toast.close"); ++toast)
            Use("toast.close");
    }

    void PaintFirstOfFilter(const QString& p_filter, const QString& p_preferred, HexCell p_cell)
    {
        if (IsByTouch()) {
            Tap("editor.filters");
            const auto& filters = MapEditorGO::instance->filters;
            // On the phone the filters are rows of a list, named by number, so the row is found by
            // the filter's name: the third filter gives editor.filters.2. With the mouse the
            // filter has a button of its own name.
            int row = 0;
            while (filters.Has(row) && filters[row].name != p_filter)
                ++row;
            Tap("editor.filters." + QString::number(row));
        } else {
            Click("editor.filter." + p_filter);
        }
        // The palette is read after the filter is chosen, and must not be empty. Its first tile is
        // the fallback: with Hill and City in it, asking for City gives City, and asking for Town
        // gives Hill.
        QString chosen = MapEditorGO::instance->palette[0].name;
        for (int row = 0; MapEditorGO::instance->palette.Has(row); ++row)
            if (MapEditorGO::instance->palette[row].name == p_preferred)
                chosen = p_preferred;
        Use("editor.tile." + chosen);
        FastForward(1.1);
        Use(PixelOf(p_cell));
        FastForward(0.2);
    }

    static Tile& TileAt(HexCell p_cell) { return CurrentMap().TileAt(p_cell.x, p_cell.y); }
};

TEST_P(EditorWalk, TheTilePanelPlayersToolsAndEventsDoWhatTheySay)
{
    OpenNewMapInEditor("Walk", 40, 30);
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
    FastForward(1);
    if (IsByTouch())
        Resize(kPhone);
    Player& france = *GameData::GetInstance().listOfPlayers[0];
    const HexCell centre = HexAt(CameraGO::instance->cam.position);
    const HexCell vp = centre;
    const HexCell field{centre.x - 3, centre.y};

    // The first player: France, an ideology, HQ points; selected, it is the one that the tile panel gives to.
    OpenSettings();
    const auto& countries = MenuState::listOfAllCountries;
    Choose("players.country.Player1", int(std::ranges::find(countries, Countries::kFrance) - countries.begin()));
    ASSERT_EQ(france.Country, Countries::kFrance);
    const int ideology = int(MenuState::listOfAllIdeologies.size()) - 1;
    Choose("players.ideology.Player1", ideology);
    EXPECT_EQ(france.Ideology, MenuState::listOfAllIdeologies[size_t(ideology)]);
    EXPECT_EQ(Reach("players.ideology.Player1").property("current").toInt(), ideology);
    Fill("players.hq.Player1", "25");
    EXPECT_EQ(france.HighCommandPoints, 25);
    EXPECT_EQ(FieldText("players.hq.Player1"), "25");
    Screenshot("editor-walk-players-" + Size());
    CloseSettings();

    // Until a player is selected the panel says how a victory point is given.
    ASSERT_NO_FATAL_FAILURE(OpenTilePanel(vp));
    EXPECT_EQ(TextOf("tilePanel.vpClass"), Text("txt-tile no vp"));
    EXPECT_EQ(TextOf("tilePanel.vpNextOwner"), Text("txt-tile vp no player"));
    Use("tilePanel.close");
    OpenSettings();
    Use("players.select.Player1");
    CloseSettings();
    // The panel's wording for an owner, the name and then the country in the current language, as
    // in Player1 (France).
    const QString frenchSide = "Player1 (" + StaticClass::GetLocalizedCountry(Countries::kFrance) + ")";
    ASSERT_NO_FATAL_FAILURE(OpenTilePanel(vp));
    EXPECT_EQ(TextOf("tilePanel.vpNextOwner"), Text("txt-tile vp goes to") + frenchSide);
    Screenshot("editor-walk-tile-panel-" + Size());
    Use("tilePanel.close");

    // A normal victory point, then a secondary one, each shown on the panel with its owner.
    ASSERT_NO_FATAL_FAILURE(PressOnTilePanel(vp, "Set Normal VP"));
    EXPECT_TRUE(TileAt(vp).IsVictoryPoint);
    EXPECT_FALSE(TileAt(vp).PrimaryObjective || TileAt(vp).SecondaryObjective);
    EXPECT_EQ(TileAt(vp).OwnerName, "Player1");
    EXPECT_EQ(ShownOnTilePanel(vp, "vpClass"), Text("txt-tile normal vp"));
    EXPECT_EQ(ShownOnTilePanel(vp, "vpOwner"), Text("txt-tile vp owner") + frenchSide);
    ASSERT_NO_FATAL_FAILURE(PressOnTilePanel(vp, "Set Secondary VP"));
    EXPECT_TRUE(TileAt(vp).IsVictoryPoint) << "another class keeps the VP";
    EXPECT_TRUE(TileAt(vp).SecondaryObjective);
    EXPECT_EQ(ShownOnTilePanel(vp, "vpClass"), Text("txt-tile secondary vp"));

    // Its income counts in the player's summary, until an original owner of another country makes it occupied.
    ASSERT_NO_FATAL_FAILURE(FillOnTilePanel(vp, "income", "30"));
    EXPECT_EQ(TileAt(vp).EditorOverwrite_income, 30);
    OpenSettings();
    Use("players.info.Player1");
    // FixedIncome is read here, so the check does not depend on its amount: with 100 the toast
    // must hold +130.
    EXPECT_TRUE(NewestToast().contains(Text("txt-base income") + Signed(france.FixedIncome + 30)))
        << qPrintable(NewestToast());
    Screenshot("editor-walk-income-" + Size());
    CloseToasts();
    CloseSettings();
    ASSERT_NO_FATAL_FAILURE(FillOnTilePanel(vp, "originalOwner", "Nazi Germany"));
    EXPECT_EQ(TileAt(vp).OriginalCountryOwner, "Nazi Germany");
    EXPECT_EQ(ShownOnTilePanel(vp, "originalOwner"), "Nazi Germany");
    OpenSettings();
    Use("players.info.Player1");
    // The 30 set above no longer counts once the country that first owned the tile is not the
    // player's: the tile's own occupied amount is added in its place.
    EXPECT_TRUE(NewestToast().contains(Text("txt-base income") +
                                       Signed(france.FixedIncome + TileAt(vp).OccupiedMoneyProductionPerTurn)))
        << qPrintable(NewestToast());
    CloseToasts();
    CloseSettings();

    ASSERT_NO_FATAL_FAILURE(PressOnTilePanel(vp, "VP to be held"));
    const auto& held = CurrentMap().listOfVPThatNeedsToBeHeld;
    // Stops the test unless there is just one entry, since the next lines read through begin().
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held.begin()->first.get(), &TileAt(vp));
    EXPECT_EQ(held.begin()->second, france.Faction);

    // Infantry on the victory points, and the panel's fields and buttons for the unit there.
    UseTool("infantry");
    ASSERT_TRUE(TileAt(vp).GroundUnit);
    // Good only until removeOnVPs takes this unit off the map; from there on the tile must be
    // asked again.
    Unit& infantry = *TileAt(vp).GroundUnit;
    EXPECT_EQ(infantry.OwnerName, "Player1");
    EXPECT_EQ(infantry.Country, Countries::kFrance);
    EXPECT_TRUE(infantry.unitGO) << "its counter is on the board";
    ASSERT_NO_FATAL_FAILURE(FillOnTilePanel(vp, "unitHealth", "60"));
    // The field is optional: if nothing was stored it counts as 0, which fails against the 60
    // typed in.
    EXPECT_EQ(infantry.HPmodifierOnScenarioStart.value_or(0), 60);
    ASSERT_NO_FATAL_FAILURE(FillOnTilePanel(vp, "unitEntrenchment", "3"));
    EXPECT_EQ(infantry.EntrenchmentLevelOnStart.value_or(0), 3);
    EXPECT_EQ(ShownOnTilePanel(vp, "unitHealth"), "60");
    EXPECT_EQ(ShownOnTilePanel(vp, "unitEntrenchment"), "3");
    ASSERT_NO_FATAL_FAILURE(PressOnTilePanel(vp, "No ammo"));
    EXPECT_TRUE(infantry.NoAmmoTurn1);
    EXPECT_EQ(NewestToast(), Text("info-no supplies start") + "True");
    ASSERT_NO_FATAL_FAILURE(PressOnTilePanel(vp, "No entrenchment"));
    EXPECT_TRUE(infantry.NoEntrenchmentTurn1);
    EXPECT_EQ(NewestToast(), Text("info-no entrenchment start") + "True");
    const int level = infantry.Lvl;
    ASSERT_NO_FATAL_FAILURE(PressOnTilePanel(vp, "Add level"));
    EXPECT_EQ(infantry.Lvl, level + 1);
    EXPECT_EQ(infantry.CurrHP, infantry.MaxHP);
    EXPECT_EQ(NewestToast(), Text("info-unit's level") + QString::number(level + 1));
    EXPECT_EQ(ShownOnTilePanel(vp, "unitLevel"), QString::number(level + 1));
    ASSERT_NO_FATAL_FAILURE(PressOnTilePanel(vp, "Remove level"));
    EXPECT_EQ(infantry.Lvl, level);
    CloseToasts();

    // A unit off the victory points stays when only theirs are removed, and goes with all the others.
    BuyTheFirstKindInTheEditor(IsByTouch());
    FastForward(1.1);
    Use(PixelOf(field));
    FastForward(0.2);
    ASSERT_TRUE(TileAt(field).GroundUnit || TileAt(field).AirUnit);
    if (IsVisible("reserve.close"))
        Use("reserve.close");
    UseTool("removeOnVPs", true);
    EXPECT_FALSE(TileAt(vp).GroundUnit || TileAt(vp).AirUnit);
    EXPECT_TRUE(TileAt(field).GroundUnit || TileAt(field).AirUnit);
    // Fills the victory point again, so that removeAll below has a unit on both tiles to take
    // away.
    UseTool("garrisons");
    ASSERT_TRUE(TileAt(vp).GroundUnit);
    EXPECT_EQ(TileAt(vp).GroundUnit->Name, "Garrison");
    Screenshot("editor-walk-units-" + Size());
    UseTool("removeAll", true);
    EXPECT_FALSE(TileAt(vp).GroundUnit || TileAt(field).GroundUnit || TileAt(field).AirUnit);
    EXPECT_TRUE(france.ListOfUnits.empty());

    // The terrain tools: a forest and a town painted, the towns counted, the season turned, the forest cleared.
    const HexCell forest{centre.x + 3, centre.y - 2};
    const HexCell town{centre.x + 3, centre.y + 2};
    PaintFirstOfFilter("FilterForest", "ThinForest", forest);
    // Without a painted tile that is not Plain, the reset further down would prove nothing.
    ASSERT_NE(TileAt(forest).Name, "Plain");
    PaintFirstOfFilter("FilterVP", "City", town);
    // Towns and harbours are counted from the map rather than taken as one, so the toast is
    // compared with the true number whatever the map held before.
    int towns = 0;
    for (const auto& tile : CurrentMap().TilesTable)
        towns += tile->Type == "City" || tile->Type == "Harbour";
    ASSERT_GE(towns, 1) << qPrintable(TileAt(town).Name);
    UseTool("countCities");
    EXPECT_EQ(NewestToast(), Text("info-cities count") + QString::number(towns));
    CloseToasts();
    const HexCell plain{centre.x + 2, centre.y - 1};
    // Taken from a tile that no step has painted, so that the season is what changes its colour.
    const QColor summer = Window().grabWindow().pixelColor(PixelOf(plain));
    UseTool("seasons");
    EXPECT_EQ(TileAt(plain).Season, "Winter");
    EXPECT_EQ(TileAt(forest).Season, "Winter");
    const QColor winter = Window().grabWindow().pixelColor(PixelOf(plain));
    EXPECT_NE(summer, winter) << "the board is drawn in the other season";
    UseTool("resetTerrain");
    EXPECT_EQ(TileAt(forest).Name, "Plain");
    // The reset gives back the plain but keeps the season, so the tile stays in winter.
    EXPECT_EQ(TileAt(forest).Season, "Winter");
    Screenshot("editor-walk-terrain-" + Size());

    // An event cloned from its list, then the first deleted.
    Use("editor.events");
    ASSERT_TRUE(IsVisible("events"));
    Use("events.add");
    ASSERT_EQ(CurrentMap().Events.size(), 1u);
    // Events are followed by ID, as their places shift: the clone is at index 1 now and at 0 once
    // the first is deleted.
    const int first = CurrentMap().Events[0]->ID;
    Use("events.clone." + QString::number(first));
    ASSERT_EQ(CurrentMap().Events.size(), 2u);
    const int clone = CurrentMap().Events[1]->ID;
    EXPECT_NE(clone, first);
    EXPECT_EQ(CurrentMap().Events[1]->Name, CurrentMap().Events[0]->Name);
    EXPECT_TRUE(IsVisible("events.row." + QString::number(clone)));
    Screenshot("editor-walk-events-" + Size());
    Use("events.delete." + QString::number(first));
    ASSERT_EQ(CurrentMap().Events.size(), 1u);
    EXPECT_EQ(CurrentMap().Events[0]->ID, clone);
    EXPECT_FALSE(IsVisible("events.row." + QString::number(first)));
    EXPECT_TRUE(IsVisible("events.row." + QString::number(clone)));
    Use("events.close");
}

// The runs are named after the parameter, so they end in /Mouse and /Touch and can be chosen by
// that name.
INSTANTIATE_TEST_SUITE_P(ByMouseAndByTouch, EditorWalk, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p_info) { return p_info.param ? "Touch" : "Mouse"; });

} // namespace
