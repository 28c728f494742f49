#pragma once

#include "battlefield/view/board_blocks.h"
#include "battlefield/view/counter_face.h"
#include "battlefield/view/hex_meshes.h"
#include "engine/containers.h"

#include <QObject>

#include <unordered_map>

class TileGO;
class UnitGO;

// The counters as they stand, glide, arrive and fall, and the ring round the selected one. Those that stand still are
// kept in blocks of hexes; the selected one and those that move are drawn at every frame, over them.
class CounterLayer : public QObject {
public:
    CounterLayer();

    // Those that stand still and do not blink.
    void DrawStill(Canvas& o_canvas);
    // Over them all, the blinking ones, those that move and the selected one.
    void DrawLively(Canvas& o_canvas);
    // Over the explosions that play on the counters.
    void DrawRing(Canvas& o_canvas);

private:
    static constexpr double kLongAgo = -1000;

    struct Piece {
        const UnitGO* counter = nullptr;
        CounterFace face;
        int describedIn = 0;
        Vec2 glideFrom;
        double glideStart = kLongAgo;
        float glideSeconds = 0;
        double deployedAt = kLongAgo;
        std::optional<double> fellAt;
    };
    struct Slot;
    // The bodies of the counters that can still act blink, and are kept apart from the rest.
    struct Block {
        KeptTriangles still;
        KeptTriangles blinkingBodies;
        KeptTriangles blinkingRest;
        int generation = 0;
        bool wasBlinking = false;
        bool isBeingMade = false;
        std::vector<const Slot*> due; // While it is made again
    };
    // Kept small and side by side, so that passing over those off screen costs next to nothing.
    struct Slot {
        Vec2 position;
        Block* block = nullptr; // The one at the position
        std::unique_ptr<Piece> piece;
    };
    struct Ring {
        bool isOn = false;
        double changedAt = kLongAgo;
        Vec2 position;
        Color colour;
    };

    Slot& SlotOf(const UnitGO& p_counter);
    void NoteChange(const UnitGO& p_counter);
    void NoteGlide(const UnitGO& p_counter, const TileGO& p_from, const TileGO& p_to, float p_seconds);
    void Remove(const UnitGO& p_counter);
    void Describe(Piece& o_piece) const;
    Block& BlockAt(Vec2 p_place);
    void Place(Slot& o_slot, Vec2 p_position);
    void MarkBlockAt(Vec2 p_place);
    void SetMoving(const UnitGO& p_counter);
    bool IsMoving(const Piece& p_piece) const;
    bool Blinks(const Piece& p_piece) const;
    void MakeDueBlocks(Canvas& o_canvas);
    void FillBlock(Canvas& o_canvas, Block& o_block) const;
    void DrawMoving(Canvas& o_canvas);
    void DrawPiece(Canvas& o_canvas, const Slot& p_slot) const;
    // Round the ring's centre, from one size of hexagon to another.
    void DrawHexBand(Canvas& o_canvas, float p_inner, float p_outer, float p_scale, Color p_colour);

    std::vector<Slot> _slots;
    std::unordered_map<const UnitGO*, size_t> _indexOf;
    Grid<Block> _blocks;
    HexRect _shownBlocks;
    std::vector<Block*> _dueBlocks;
    // Those that glide, arrive or fall, until they stand still.
    std::vector<const UnitGO*> _moving;
    const UnitGO* _selected = nullptr;
    bool _isBlinking = false;
    Ring _ring;
    HexRenderer _ringMesh{0, 1};
    // Counts the changes after which any counter may look different.
    int _generation = 1;
};
