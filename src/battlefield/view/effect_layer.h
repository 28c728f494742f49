#pragma once

#include "battlefield/board_events.h"
#include "battlefield/view/canvas.h"

// All that plays for a moment over a hex: explosions, white flags, rings and floating texts.
class EffectLayer : public QObject {
public:
    // Back to front. The ring that points out a hex lies under its flag and counter; the selected counter's ring goes
    // between the explosions and the texts.
    enum class Depth { UnderPlaces, OverCounters, SmallTexts, Texts };

    EffectLayer();

    void Draw(Canvas& o_canvas, Depth p_depth);

private:
    struct Effect {
        std::function<void(Canvas& o_canvas, float p_elapsed)> draw;
        double start;
        float seconds;
        Depth depth;
    };

    void Play(Depth p_depth, float p_seconds, std::function<void(Canvas&, float)> p_draw);
    void FloatText(FloatingText p_kind, const TileGO& p_hex, const QString& p_text, const TileGO* p_seenFrom);
    void PlayEffect(BoardEffect p_effect, const TileGO& p_hex);
    void Highlight(const TileGO& p_hex);
    void ForgetFinished();

    std::vector<Effect> _effects;
};
