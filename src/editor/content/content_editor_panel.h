#pragma once

#include "ui/panel.h"

// What the unit, tile, hero and country editors have alike: a list with its chosen row, and the dropdown of the mod
// being edited.
class ContentEditorPanel : public Panel {
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "anonymous")
    // -1 for none.
    PANEL_PROPERTY(int, selectedRow)
    PANEL_PROPERTY(bool, hasSelection)
    PANEL_PROPERTY(QStringList, modChoices)
    PANEL_PROPERTY(int, modChoice)

public:
    Q_INVOKABLE void Open();
    Q_INVOKABLE void SelectModToEdit(int p_choice);

protected:
    // A field hands its text over as the pointer leaves it for a command, in that command's frame: the change is
    // recorded for the mod before the command acts.
    void CommitEdit() { OnEditCommitted(); }
    virtual void OnEditCommitted() {}
    // The dropdown offers the active mods again, the one being edited chosen.
    void ShowModChoices();
    virtual void OnModChosen() {}
};
