/*
 * Answers which mod the editors work on, and gives them name checks, sort keys and record
 * snapshots. The choice lives in the shared MenuState::selecteMod: ChooseMod writes it, and
 * EditedMod tests it against the active mods at each call, so its result is best asked for again
 * rather than kept. Dropdown positions are places in MenuState::activeMods plus one, because
 * ModChoices puts the entry for none first.
 */
#include "editor/content/content_editing.h"

#include "content/databases.h"
#include "content/mod.h"
#include "engine/files.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/menu_state.h"
#include "model/model_events.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Names that some systems keep for devices, with or without an extension.
const QRegularExpression kDeviceName(R"(^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\..*)?$)",
                                     QRegularExpression::CaseInsensitiveOption);

// Compares addresses, not names: a mod that a reload has built anew counts as another one, which
// is what sends EditedMod to look it up by name.
bool IsLoaded(const Mod& p_mod)
{
    return std::ranges::any_of(MenuState::activeMods, [&](const auto& p_active) { return p_active.get() == &p_mod; });
}

bool HasFolder(const Mod& p_mod)
{
    return !p_mod.installLocation.isEmpty() && QFileInfo(p_mod.installLocation).isDir();
}

} // namespace

// DEL and the controls after it are refused as the ones below the space are.
bool ContentEditing::IsSafeFolderName(const QString& p_name)
{
    const bool hasControl =
        std::ranges::any_of(p_name, [](QChar p_character) { return p_character.category() == QChar::Other_Control; });
    // The device test sees the trimmed name, so " con " is refused like "NUL.txt", while "console"
    // passes: only a dot or the end may follow the device word.
    return Files::IsPlainName(p_name) && !hasControl && !p_name.trimmed().isEmpty() &&
           !kDeviceName.match(p_name.trimmed()).hasMatch();
}

// While the mods are being loaded again none is active, so the choice is kept until its mod is back.
std::shared_ptr<Mod> ContentEditing::EditedMod()
{
    // A reference, so that assigning to it below replaces the shared choice for every later
    // reader.
    std::shared_ptr<Mod>& edited = MenuState::selecteMod;
    if (edited && !IsLoaded(*edited)) {
        if (const std::shared_ptr<Mod> again = StaticClass::FindModByName(edited->name))
            edited = again;
        else
            return nullptr;
    }
    // A mod without an install location is let through; only one that names a folder must have it
    // on disk. The stored choice stays as it is even when null is answered.
    return edited && (edited->installLocation.isEmpty() || HasFolder(*edited)) ? edited : nullptr;
}

QStringList ContentEditing::ModChoices()
{
    QStringList choices{LocalizationManager::Translate("txt-none")};
    for (const auto& mod : MenuState::activeMods)
        choices.append(mod->name);
    return choices;
}

int ContentEditing::EditedModChoice()
{
    const std::shared_ptr<Mod> edited = EditedMod();
    const auto found = std::ranges::find(MenuState::activeMods, edited);
    return edited && found != MenuState::activeMods.end() ? int(found - MenuState::activeMods.begin()) + 1 : 0;
}

void ContentEditing::ChooseMod(int p_choice)
{
    const QStringList choices = ModChoices();
    // With two active mods there are three choices: 1 and 2 pick a mod, while 0, 3 or a negative
    // number clears the choice.
    MenuState::selecteMod = p_choice > 0 && p_choice < choices.size() ? MenuState::activeMods[p_choice - 1] : nullptr;
}

void ContentEditing::Toast(const char* p_key)
{
    emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate(p_key));
}

QCollator ContentEditing::NameCollator()
{
    return StaticClass::GetNameCollator();
}

const QCollatorSortKey& ContentEditing::NameOrder::KeyOf(const QString& p_name)
{
    // The elements of an unordered_map stay where they are when it grows, so the references handed
    // out earlier remain valid. SortByName relies on this, as it sorts by pointers to these keys.
    auto found = _keys.find(p_name);
    if (found == _keys.end())
        found = _keys.emplace(p_name, _collator.sortKey(p_name)).first;
    return found->second;
}

QByteArray ContentEditing::Snapshot(ObjectRef p_record)
{
    return StaticClass::ObjectToByteArray(p_record);
}
