#pragma once

#include "ui/panel.h"

#include <QUrl>

// A picture that the player lays over the map. Where it lies is stored in the map; keys move, scale and fade it.
class MapOverlayManager : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(bool, isPicking)
    Q_PROPERTY(QUrl startFolder READ StartFolder CONSTANT)

public:
    static constexpr float kPixelsPerUnit = 100;

    static inline MapOverlayManager* instance = nullptr;

    MapOverlayManager() : Panel(true) {}

    void OnCreate() override { instance = this; }
    void OnBegin() override;
    void OnFrame() override;
    void OnRemove() override { instance = nullptr; }

    Q_INVOKABLE void OpenFileManager() { isPicking = true; }
    Q_INVOKABLE void Success(const QUrl& p_file);
    Q_INVOKABLE void Cancel() { isPicking = false; }

    QUrl StartFolder() const;
    // The file to draw; empty while there is none or it is hidden.
    QString Picture() const { return _isHidden ? QString() : _picture; }
    float Scale() const;

private:
    bool Load(const QString& p_path);
    bool FollowScaleKeys();
    bool FollowMoveKeys();
    bool FollowOpacityKeys();

    QString _picture;
    bool _isHidden = false;
};
