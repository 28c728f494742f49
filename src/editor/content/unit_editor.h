#pragma once

#include "content/record_lists.h"
#include "editor/content/content_editing.h"
#include "editor/content/content_editor_panel.h"
#include "editor/content/form_rows.h"
#include "menus/settings_menu.h"

#include <QDateTime>
#include <QUrl>

class Mod;

// The unit database, to change the base units in a mod, to add units of a mod's own and to remove them.
class UnitEditor : public ContentEditorPanel {
    Q_OBJECT
    QML_PANEL
    // The list
    PANEL_ROWS(EntryRow, units)
    PANEL_PROPERTY(QString, countText)
    PANEL_PROPERTY(QString, search)
    PANEL_PROPERTY(bool, commandersOnly)
    PANEL_PROPERTY(bool, moddedOnly)
    PANEL_PROPERTY(int, filterCountry)
    PANEL_PROPERTY(int, filterType)
    // The choices
    PANEL_PROPERTY(QStringList, countryNames)
    PANEL_PROPERTY(QStringList, typeNames)
    PANEL_PROPERTY(QStringList, filterTypeNames)
    PANEL_PROPERTY(QStringList, rotationNames)
    // The sounds as the units name them, and as the player reads them.
    PANEL_PROPERTY(QStringList, movementSounds)
    PANEL_PROPERTY(QStringList, attackSounds)
    PANEL_PROPERTY(QStringList, movementSoundNames)
    PANEL_PROPERTY(QStringList, attackSoundNames)
    // The commands
    PANEL_PROPERTY(bool, canPaste)
    PANEL_PROPERTY(bool, canReset)
    PANEL_PROPERTY(bool, canResetAll)
    // The form
    PANEL_PROPERTY(QString, name)
    PANEL_PROPERTY(int, country)
    PANEL_PROPERTY(int, type)
    PANEL_PROPERTY(int, unitFilterType)
    PANEL_PROPERTY(int, rotation)
    PANEL_PROPERTY(int, movementSound)
    PANEL_PROPERTY(int, attackSound)
    PANEL_PROPERTY(QString, picture)
    PANEL_PROPERTY(QString, background)
    PANEL_PROPERTY(bool, isCommander)
    PANEL_PROPERTY(QString, pictureFolder)
    PANEL_ROWS(FieldRow, numbers)
    PANEL_ROWS(ToggleRow, flags)
    PANEL_ROWS(ToggleRow, targets)
    // Bumped whenever the form is filled from the unit, so that fields drop what was typed.
    PANEL_PROPERTY(int, formVersion)

public:
    static inline Handle<UnitEditor> instance;

    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

    Q_INVOKABLE void SetSearch(const QString& p_text) { search = p_text; }
    Q_INVOKABLE void ResearchUnit();
    Q_INVOKABLE void SetCommandersOnly();
    Q_INVOKABLE void SetModdedOnly();
    Q_INVOKABLE void SetFilterCountry(int p_choice);
    Q_INVOKABLE void SetFilterType(int p_choice);
    Q_INVOKABLE void SelectUnitRow(int p_row);
    Q_INVOKABLE void ClearSelection();
    Q_INVOKABLE void SaveAll();
    Q_INVOKABLE void ResetUnitStats();
    Q_INVOKABLE void ResetAllUnitsStats();

    // The commands of unit_editor_commands.cpp
    Q_INVOKABLE void CreateNewUnit();
    Q_INVOKABLE void AddUnit();
    Q_INVOKABLE void AddOfficialUnit();
    Q_INVOKABLE void RemoveUnit();
    Q_INVOKABLE void CopyUnit();
    Q_INVOKABLE void PasteUnit();
    // A file that the mod being edited is to show for the selected unit.
    Q_INVOKABLE void SetUnitPicture(const QUrl& p_file);

    // The form of unit_editor_fields.cpp
    Q_INVOKABLE void SetUnitName(const QString& p_name);
    Q_INVOKABLE void SetNumber(int p_row, const QString& p_text);
    Q_INVOKABLE void SetFlag(int p_row);
    Q_INVOKABLE void SetCommanderTarget(int p_row);
    Q_INVOKABLE void SetUnitCountry(int p_choice);
    Q_INVOKABLE void SetUnitType(int p_choice);
    Q_INVOKABLE void SetUnitFilterType(int p_choice);
    Q_INVOKABLE void SetUnitAllowedFacingDirections(int p_choice);
    Q_INVOKABLE void SetUnitMovementSound(int p_choice);
    Q_INVOKABLE void SetUnitAttackSound(int p_choice);

    // For tests and benchmarks: the units that the list shows.
    const UnitList& Listed() const { return _listed; }
    const std::shared_ptr<Unit>& Selected() const { return _selectedUnit; }
    void SelectUnit(const std::shared_ptr<Unit>& p_unit, int p_row = -1);

private:
    void SetupUIOnEnable();
    void LoadPristine(bool p_always);
    void RefreshUnitList(bool p_generateSlots);
    UnitList GetFilteredUnits(int& o_uniqueUnitsAmount) const;
    bool IsBaseGameUnit(const Unit& p_unit) const;
    const QString& CountryName(const QString& p_country) const;
    const Unit* FindPristine(const Unit& p_unit) const;
    void RememberLoadedKind(const std::shared_ptr<Unit>& p_unit);
    bool IsBaseKindTaken(const QString& p_country, const QString& p_name);
    void CheckSelectedUnitChanges();
    bool IsCurrentUnitIdenticalToOfficialUnit() const;
    void ConfirmResetAllUnitsStats();
    void ShowUnitStats();
    void ShowPicture();
    void ShowModFolder();
    void OnModChosen() override { ShowModFolder(); }
    void OnEditCommitted() override { CheckSelectedUnitChanges(); }
    void Deselect();
    bool IsValidForAdding(const UnitList& p_database);

    std::shared_ptr<Unit> _selectedUnit;
    std::shared_ptr<Unit> _copiedUnit;
    UnitList _officialUnitsList;
    std::pair<QDateTime, qint64> _pristineStamp;
    UnitList _listed;
    // The country and name that each base unit was loaded with: renamed, it is still that kind, and a reset brings
    // the name back too.
    struct LoadedKind {
        std::weak_ptr<Unit> unit;
        QString country;
        QString name;
    };
    std::vector<LoadedKind> _loadedKinds;
    QByteArray _prevSelectedUnitCheckSum;
    const Unit* _checkSumUnit = nullptr;
    QString _researchUnitInput;
    bool _hasRows = false;
    // Changes in memory that no save or reset has written yet.
    bool _hasUnsavedEdits = false;
    QStringList _listOfAllMovementSounds;
    QStringList _listOfAllAttackSounds;
    mutable ContentEditing::NameOrder _nameOrder;
    mutable QHash<QString, QString> _countryNames;
};
