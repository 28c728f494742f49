#pragma once

#include "engine/key_code.h"
#include "ui/panel.h"

struct ToggleRow {
    Q_GADGET
    ROW_FIELD(QString, labelKey)
    ROW_FIELD(QString, tooltipKey)
    ROW_FIELD(bool, isOn)

    bool operator==(const ToggleRow&) const = default;
};

struct SliderRow {
    Q_GADGET
    ROW_FIELD(QString, labelKey)
    ROW_FIELD(QString, tooltipKey)
    ROW_FIELD(QString, valueText)
    ROW_FIELD(float, value)
    ROW_FIELD(float, from)
    ROW_FIELD(float, to)
    ROW_FIELD(float, step)

    bool operator==(const SliderRow&) const = default;
};

struct KeyRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, labelKey)
    ROW_FIELD(QString, key)

    bool operator==(const KeyRow&) const = default;
};

// The player's preferences, rules and keys. A change counts at once; the file is written when the panel closes.
class Settings : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QStringList, tabs)
    PANEL_PROPERTY(int, page)
    PANEL_PROPERTY(QString, headingKey)
    PANEL_ROWS(SliderRow, sliders)
    PANEL_ROWS(ToggleRow, toggles)
    PANEL_ROWS(KeyRow, keys)
    // Each of these is empty except on its own page.
    PANEL_PROPERTY(QString, difficulty)
    PANEL_PROPERTY(QStringList, resolutions)
    PANEL_PROPERTY(QStringList, soundFolders)
    PANEL_PROPERTY(int, resolution)
    PANEL_PROPERTY(QString, backgroundColour)
    // The action that is waiting for its key.
    PANEL_PROPERTY(QString, keyToChangeName)

public:
    static inline bool listeningForNewKeybind = false;

    void OnShow() override { RefreshSettings(); }
    void OnHide() override { StopListening(); }
    void OnFrame() override;

    Q_INVOKABLE void Open();
    Q_INVOKABLE void SelectSettingsCategory(int p_page);
    Q_INVOKABLE void Toggle(int p_row);
    Q_INVOKABLE void Slide(int p_row, float p_value);
    Q_INVOKABLE void SetHarderDifficulty() { StepDifficulty(1); }
    Q_INVOKABLE void SetEasierDifficulty() { StepDifficulty(-1); }
    Q_INVOKABLE void SetResolution(int p_option);
    Q_INVOKABLE void SetCameraBackgroundColor(const QString& p_text);
    Q_INVOKABLE void OpenSoundFolder(int p_option);
    Q_INVOKABLE void SetNewKey(const QString& p_name);
    Q_INVOKABLE void StopListening();
    Q_INVOKABLE void ResetSettingsToDefault();

private:
    void RefreshSettings();
    void StepDifficulty(int p_step);
    void Bind(KeyCode p_key);

    // The click that began the listening is over, and cannot be taken for the new key.
    bool _isClickOver = false;
};
