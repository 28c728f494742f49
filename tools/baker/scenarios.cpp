/*
 * Rebuilds the scenario game files and preview pictures from their text sources. BakeScenarios
 * clears the old output and passes each source to one ScenarioBaker, which turns it into a Draft,
 * builds a game from that in the global GameData, and saves the game once for each campaign or
 * standalone statement of a side. The order in Bake matters: SeatPlayers resets the global game,
 * so it must come before BuildMap, and the forces and events are then given the map that BuildMap
 * made.
 */
#include "scenarios.h"

#include "model/game_data.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/player.h"
#include "model/stream/object_stream.h"
#include "model/unit.h"
#include "scenarios/draft.h"
#include "scenarios/preview.h"
#include "scenarios/steps.h"
#include "tiles.h"
#include "tool_main.h"
#include "units.h"

#include <QDir>

namespace {

constexpr int kFirstCoreUnits = 8;

void SeatPlayers(const Draft& p_draft)
{
    GameData& game = GameData::GetInstance();
    // The game is one global object that outlives each source, so this clears what the previous
    // scenario left in it.
    game = {};
    game.listOfPlayers.Create();
    for (const Side& side : p_draft.sides) {
        Player& player = *side.player;
        // Players join the list one by one, so the search sees only the sides seated earlier and
        // the second of two sides with one name is the one reported.
        if (game.FindPlayerByName(player.Name))
            side.source.heading.Fail("this country already has a side");
        player.MoneyAmount = side.source.Int("money", 0);
        player.FixedIncome = side.source.Int("income", 0);
        player.HighCommandPoints = static_cast<int16_t>(side.source.Int("points", 0));
        player.ScenarioDescription = side.source.Prose("briefing");
        player.ScenarioVictoryText = side.source.Prose("victory");
        player.ScenarioDefeatText = side.source.Prose("defeat");
        // The list is empty only for the first side, so the order of the sides in the source
        // decides who opens the game.
        player.IsPlayingFirst = game.listOfPlayers.empty();
        player.CheckForMissingUnitsCategories();
        game.listOfPlayers.push_back(side.player);
    }
}

// The map's own texts serve the sides that have none.
void SetTexts(const Draft& p_draft, const Side& p_human, Map& o_map)
{
    const auto text = [&](const QString& p_keyword) {
        return (p_draft.source.Find(p_keyword) ? p_draft.source : p_human.source).Require(p_keyword).Prose();
    };
    o_map.ScenarioDescription = text("briefing");
    o_map.ScenarioVictoryText = text("victory");
    o_map.ScenarioDefeatText = text("defeat");
}

// With no side, the map is of no campaign.
void SetCampaign(const Side* p_side, Map& o_map)
{
    // The same map object serves every file of the scenario, so each field is assigned on each
    // call. Without a side the loop has nothing to read, and the links of a campaign written
    // before are cleared.
    QStringList afterVictory, afterDefeat;
    for (const Statement& after : p_side ? p_side->source.All("after") : std::vector<Statement>()) {
        if (after.Head() != "victory" && after.Head() != "defeat")
            after.Fail("a link is \"after victory\" or \"after defeat\"");
        (after.Head() == "victory" ? afterVictory : afterDefeat) = SplitList(after.Body());
    }
    o_map.IsCampaign = p_side != nullptr;
    o_map.OriginalCampaignCountry = p_side ? p_side->player->Country : QString();
    // Asking for an entry past the end of the list gives an empty string, so one name after
    // "victory" fills NextMap and leaves NextMap2 empty.
    o_map.NextMap = afterVictory.value(0);
    o_map.NextMap2 = afterVictory.value(1);
    o_map.NextMapDefeat = afterDefeat.value(0);
    o_map.NextMap2Defeat = afterDefeat.value(1);
    o_map.IsLastScenario = p_side && afterVictory.isEmpty();
    o_map.BaseCoreUnitValue = kFirstCoreUnits;
}

// The battle table compares the end of every game with these; a town or faction that the map lacks would never match.
void CheckHistory(const Draft& p_draft)
{
    for (const Statement& history : p_draft.source.All("history")) {
        if (std::ranges::none_of(p_draft.sides,
                                 [&](const Side& p_side) { return p_side.player->Faction == history.Head(); }))
            history.Fail("no side is of the faction " + history.Head());
        for (const QString& town : SplitList(history.Body()))
            if (!p_draft.FindTown(town))
                history.Fail(town + " is no town of this map");
    }
}

// Holds the atlas, the tile and unit kinds and the painter, loaded once for all sources, and
// remembers which source took each preview name. It keeps only a reference to the folders, which
// must outlive it.
class ScenarioBaker {
public:
    explicit ScenarioBaker(const AssetFolders& p_folders) : _folders(p_folders) {}

    void Bake(const QString& p_path)
    {
        Draft draft(p_path, _atlas);
        // The steps change one shared draft in turn, so each finds what the earlier ones laid
        // down.
        for (const auto step : {LayRivers, FoundTowns, LayWays, BuildAirfields, PaintTerrain, MarkTerritory})
            step(draft);
        CheckHistory(draft);
        SeatPlayers(draft);
        BuildMap(draft, _tileKinds);
        DeployForces(draft, _unitKinds, CurrentMap());
        WriteEvents(draft, _unitKinds, CurrentMap());

        // One picture is painted for the battle, whichever side is human, and serves both the
        // cover, if there is one, and the title's preview.
        const QByteArray preview = _painter.Jpeg(draft, CurrentMap());
        if (const Statement* cover = draft.source.Find("cover"))
            WritePreview("CampaignMaps/" + cover->text, preview);
        // The files of two battles may share a name; their titles tell them apart.
        const QString name = StaticClass::ScenarioPreviewName(CurrentMap().ScenarioName);
        // The exchange records this source under the preview name and hands back what stood there
        // before, which shows whether an earlier battle has claimed the name.
        if (name.isEmpty() || std::exchange(_previewSources[name], p_path) != QString())
            draft.source.Require("title").Fail("another battle has this title, or one so like it that their previews "
                                               "would be the same");
        WritePreview(name, preview);
        for (const Side& side : draft.sides)
            WriteFilesOf(draft, side);
    }

private:
    void WriteFilesOf(const Draft& p_draft, const Side& p_human) const
    {
        for (const Statement& file : p_human.source.statements) {
            const bool isCampaign = file.keyword == "campaign";
            if (!isCampaign && file.keyword != "standalone")
                continue;
            // Texts and campaign fields must be set before GameFile runs: it reads IsCampaign to
            // choose the core units and then saves the whole global game.
            SetTexts(p_draft, p_human, CurrentMap());
            SetCampaign(isCampaign ? &p_human : nullptr, CurrentMap());

            const QString folder =
                isCampaign ? "Campaigns/" + p_human.player->Country : QString("Standalone Scenarios");
            const QString path = "scenarios/" + folder + u'/' + file.text + kGameFileExtension;
            _folders.Write(path, GameFile(p_draft, p_human));
        }
    }

    // Only the human side of a campaign has core units.
    static QByteArray GameFile(const Draft& p_draft, const Side& p_human)
    {
        std::vector<Unit*> demoted;
        for (const Side& side : p_draft.sides) {
            // Sides are compared by address, so p_human must be the element of p_draft.sides
            // itself; a copy would leave every side to the computer.
            side.player->IsComputer = &side != &p_human;
            // Only units that really were core enter the list, since the exchange gives back the
            // old flag. They are restored after saving because the next file uses the same units:
            // when side B's campaign is written, side A's units lose the mark, yet A's own
            // campaign must still have it.
            for (const auto& unit : side.player->ListOfUnits)
                if ((side.player->IsComputer || !CurrentMap().IsCampaign) && std::exchange(unit->IsCoreUnit, false))
                    demoted.push_back(unit.get());
        }
        const QByteArray bytes = StaticClass::ObjectToByteArray(GameData::GetInstance());
        for (Unit* unit : demoted)
            unit->IsCoreUnit = true;
        return bytes;
    }

    void WritePreview(const QString& p_name, const QByteArray& p_jpeg) const
    {
        _folders.Write("resources/" + p_name + ".jpg", p_jpeg);
    }

    // Declared first, because members are initialised in order of declaration and those below read
    // their data through it.
    const AssetFolders& _folders;
    QHash<QString, QString> _previewSources; // by preview
    const Atlas _atlas{_folders.Source("scenarios/atlas")};
    const TileList _tileKinds = ReadTileKinds(_folders);
    const UnitKindIndex _unitKinds{ReadUnitKinds(_folders)};
    PreviewPainter _painter{_folders};
};

} // namespace

void BakeScenarios(const AssetFolders& p_folders)
{
    // A file whose source is gone must not linger, nor its picture.
    QDir(p_folders.share + "/scenarios").removeRecursively();
    QDir(p_folders.share + "/resources/CampaignMaps").removeRecursively();

    // One baker serves all sources, so that title clashes between battles are noticed.
    ScenarioBaker baker(p_folders);
    const QDir sources(p_folders.Source("scenarios"));
    // Sorting by name fixes the order, so of two clashing battles the later file name is always
    // the one reported.
    for (const QString& file : sources.entryList({"*.txt"}, QDir::Files, QDir::Name))
        baker.Bake(sources.filePath(file));
}
