/*
 * Opens the panel and switches the mod being edited, committing the open edit first so that it is
 * recorded before the mod changes.
 */
#include "editor/content/content_editor_panel.h"

#include "editor/content/content_editing.h"

void ContentEditorPanel::Open()
{
    PlayClick();
    SetShown(true);
}

void ContentEditorPanel::SelectModToEdit(int p_choice)
{
    PlayClick();
    CommitEdit();
    ContentEditing::ChooseMod(p_choice);
    // Read back rather than copied from p_choice, since a choice out of range leaves no mod
    // chosen.
    modChoice = ContentEditing::EditedModChoice();
    OnModChosen();
}

void ContentEditorPanel::ShowModChoices()
{
    modChoices = ContentEditing::ModChoices();
    modChoice = ContentEditing::EditedModChoice();
}
