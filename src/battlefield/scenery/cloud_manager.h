#pragma once

#include "engine/scene_object.h"
#include "engine/vec2.h"

#include <QRandomGenerator>

#include <vector>

struct Cloud {
    static constexpr int kPictures = 51;

    Vec2 position;
    float speed = 0;
    float degrees = 0;
    int picture = 0;
};

// The clouds that drift eastwards over the map, more of them in bad weather. They follow the setting as it changes.
class CloudManager : public SceneObject {
public:
    static inline CloudManager* instance = nullptr;

    void OnCreate() override { instance = this; }
    void OnFrame() override;
    void OnRemove() override { instance = nullptr; }

    const std::vector<Cloud>& Clouds() const { return _clouds; }
    // Close to the ground the camera is below them.
    static float Opacity(float p_cameraSize);

private:
    void SpawnCloudsOnStart();
    void Spawn(float p_x);

    std::vector<Cloud> _clouds;
    bool _hasStarted = false;
    float _sinceSpawn = 0;
    // Not one of the game's sources: the sky must not change what a seed plays.
    QRandomGenerator _random{QRandomGenerator::global()->generate()};
};
