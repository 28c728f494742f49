#pragma once

#include "battlefield/board_events.h"
#include "battlefield/view/canvas.h"

// All that plays for a moment over a hex: explosions, white flags, rings and floating texts.
class EffectLayer : public QObject {
public:
    EffectLayer();

    void Draw(Canvas& o_canvas);

private:
    struct Effect {
        std::function<void(Canvas& o_canvas, float p_elapsed)> draw;
        double start;
        float seconds;
    };

    void Play(float p_seconds, std::function<void(Canvas&, float)> p_draw);
    void FloatText(FloatingText p_kind, const TileGO& p_hex, const QString& p_text, const TileGO* p_seenFrom);
    void PlayEffect(BoardEffect p_effect, const TileGO& p_hex);
    void Highlight(const TileGO& p_hex);
    void ForgetFinished();

    std::vector<Effect> _effects;
};
