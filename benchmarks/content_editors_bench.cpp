/*
 * Times the unit editor's list, once with the base units alone and once with 5,000 modded kinds on
 * top. Both benchmarks go through StartUnitEditorWithMod, which loads the main menu, waits for the
 * mods and adds one more to the shared list of active mods.
 */
#include "content/mod.h"
#include "content/mod_loader.h"
#include "content/official_content.h"
#include "editor/content/unit_editor.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "model/menu_state.h"
#include "model/unit.h"
#include "ui/scenes.h"

#include <benchmark/benchmark.h>

namespace {

// The base database, and a mod with as many kinds of its own: copies of the base ones under other names.
void StartUnitEditorWithMod(int p_moddedKinds)
{
    RegisterScenes();
    Scenes::Load(SceneNames::kMainMenu);
    Scheduler::Step();
    Scheduler::RunUntil([] { return StaticClass::hasLoadedAllMods; }, 5);
    auto mod = std::make_shared<Mod>("Large");
    const UnitList& base = OfficialUnits::GetInstance().ListOfficialUnits;
    for (int kind = 0; kind < p_moddedKinds; ++kind) {
        // The modulo goes through the base units again when more kinds are asked for than there
        // are. Each is a copy, so the new name does not reach the base unit.
        auto unit = std::make_shared<Unit>(*base[kind % base.size()]);
        unit->Name += " Mk " + QString::number(kind);
        mod->customUnits->ListOfCustomUnits.push_back(unit);
    }
    MenuState::activeMods.push_back(mod);
}

void OpenUnitEditorList(benchmark::State& p_state)
{
    StartUnitEditorWithMod(int(p_state.range(0)));
    UnitEditor& editor = *UnitEditor::instance;
    for (auto _ : p_state) {
        editor.SetShown(true);
        editor.SetSearch("");
        editor.ResearchUnit();
        p_state.counters["rows"] = editor.units.Count();
        editor.SetShown(false);
    }
    Scenes::Unload();
    // The list of active mods is static; left filled, it would carry this run's mod into the next
    // one.
    MenuState::activeMods.clear();
}
BENCHMARK(OpenUnitEditorList)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

// A letter typed into the search field and searched, then taken back.
void SearchUnitEditorList(benchmark::State& p_state)
{
    StartUnitEditorWithMod(int(p_state.range(0)));
    UnitEditor& editor = *UnitEditor::instance;
    editor.SetShown(true);
    for (auto _ : p_state) {
        editor.SetSearch("c");
        editor.ResearchUnit();
        editor.SetSearch("");
        editor.ResearchUnit();
    }
    // The last search was for the empty text, so this is not the count for the letter.
    p_state.counters["rows"] = editor.units.Count();
    Scenes::Unload();
    MenuState::activeMods.clear();
}
BENCHMARK(SearchUnitEditorList)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
