#pragma once

#include "battlefield/battle_state.h"
#include "engine/color.h"
#include "engine/vec2.h"
#include "ui/panel.h"

#include <QStringList>

class LineData;

// The pen and the eraser, with which the current player sketches plans on the map.
class DrawingManager : public Panel, public DrawingState {
    Q_OBJECT
    QML_PANEL
    Q_PROPERTY(bool isPenOn READ IsPenOn NOTIFY Changed)
    Q_PROPERTY(bool isEraserOn READ IsEraserOn NOTIFY Changed)
    Q_PROPERTY(QString widthText READ WidthText NOTIFY Changed)
    Q_PROPERTY(QStringList palette READ Palette CONSTANT)
    PANEL_PROPERTY(int, colourIndex)

public:
    static inline DrawingManager* instance = nullptr;

    DrawingManager() : Panel(true) {}

    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;
    void OnRemove() override;

    // Shows those of the player's and its allies' drawings that the viewer may see, and puts the tools away.
    void SpawnLinesForPlayer(const Player* p_player);

    Q_INVOKABLE void SetDrawMode() { ChooseTool(!isDrawing, false); }
    Q_INVOKABLE void SetEraseMode() { ChooseTool(false, !isErasing); }
    Q_INVOKABLE void IncreaseWidth() { ChangeWidth(1); }
    Q_INVOKABLE void DecreaseWidth() { ChangeWidth(-1); }
    Q_INVOKABLE void ChooseColour(int p_index);
    Q_INVOKABLE void RemovePreviousLine();
    // With their card hidden, the tools would go on taking the map's clicks unseen.
    Q_INVOKABLE void PutToolsAway();

    bool IsPenOn() const { return isDrawing; }
    bool IsEraserOn() const { return isErasing; }
    QString WidthText() const;
    QStringList Palette() const;
    // The stroke in progress included.
    const std::vector<std::shared_ptr<LineData>>& Lines() const { return _spawnedLines; }

    // Only a proper crossing counts: touching and running alongside do not.
    static bool AreSegmentsIntersecting(Vec2 p_a, Vec2 p_b, Vec2 p_c, Vec2 p_d);

private:
    void ChooseTool(bool p_pen, bool p_eraser);
    void ChangeWidth(int p_tenths);
    void FollowPointer();
    void StartDrawing();
    void UpdateDrawing(Vec2 p_point);
    void StopDrawing();
    void UpdateErasing(Vec2 p_point);
    void Forget(const LineData* p_line);

    std::vector<std::shared_ptr<LineData>> _spawnedLines;
    std::shared_ptr<LineData> _activeLine;
    std::optional<Vec2> _lastErased;
    int _widthTenths = 3;
};
