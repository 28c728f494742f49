/*
 * Keeps a record of every counter on the board and draws them with as little work a frame as it
 * can. Board events only update the records and mark blocks of hexes as due; the triangles are
 * made again in DrawStill, and only for blocks in view. In each frame DrawStill must come before
 * DrawLively, which reuses the range of blocks and the blinking state it has set. A counter is
 * either in its block's kept triangles or drawn singly, as the selected and moving ones are, and
 * FillBlock and DrawMoving hand it from one to the other.
 */
#include "battlefield/view/counter_layer.h"

#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
constexpr float kRevealSeconds = 0.15f;
// An arriving counter starts at this size and shrinks to its own while it fades in.
constexpr float kRevealScale = 2.7f;
constexpr float kFallSeconds = 0.75f;
constexpr float kRingSeconds = 0.1f;
// Shorter than kRingSeconds, so a cleared ring has vanished before it has grown to its full width.
constexpr float kRingFadeSeconds = 0.06f;
constexpr float kEnlargedRing = 3;
constexpr Color kRing{152, 154, 159};
constexpr Color kContrastRing{35, 180, 14};
constexpr Color kRingCasing{22, 24, 27};
constexpr float kRingRadius = 2.85f;
constexpr float kContrastFill = 0.3f;

// Each no thinner than some pixels, or it would break up when zoomed out.
struct RingLines {
    // Widths are in board units, and the smallest ones beside them in pixels on screen.
    float casing;
    float smallestCasingPixels;
    float line;
    float smallestLinePixels;
};
constexpr RingLines kPlainRing{0.43f, 3.5f, 0.19f, 1.5f};
constexpr RingLines kContrastRingLines{0.5f, 4, 0.25f, 2};
} // namespace

// The grid takes its size from the map of the moment and must keep it, since every slot holds a
// pointer into it.
CounterLayer::CounterLayer() : _blocks(BlocksAcross(CurrentMap().SizeX), BlocksAcross(CurrentMap().SizeY))
{
    for (const TileGO& hex : MapGO::instance->hexes)
        for (const UnitGO* counter : {hex.groundUnitGO.Get(), hex.airUnitGO.Get()})
            if (counter)
                NoteChange(*counter);

    const BoardEvents* board = &BoardEvents::Get();
    // Raising the number makes every description and every block out of date at once, without
    // touching any of them. The work is done later, and only for what is drawn.
    const auto describeAllAgain = [this] { ++_generation; };
    connect(board, &BoardEvents::FogChanged, this, describeAllAgain);
    connect(board, &BoardEvents::SightRefreshed, this, describeAllAgain);
    connect(board, &BoardEvents::UnitLayerChanged, this, describeAllAgain);
    connect(board, &BoardEvents::CurrentPlayerChanged, this, describeAllAgain);
    connect(board, &BoardEvents::CounterChanged, this, &CounterLayer::NoteChange);
    connect(board, &BoardEvents::CounterGlides, this, &CounterLayer::NoteGlide);
    connect(board, &BoardEvents::CounterRemoved, this, &CounterLayer::Remove);
    connect(board, &BoardEvents::CounterDeployed, this, [this](UnitGO& p_counter) {
        Slot& slot = SlotOf(p_counter);
        slot.piece->deployedAt = Scheduler::Time();
        // The block is marked so that it is made again without the counter, which DrawMoving draws
        // until the reveal is over.
        MarkBlockAt(slot.position);
        SetMoving(p_counter);
    });
    connect(board, &BoardEvents::CounterFalls, this, [this](UnitGO& p_counter) {
        Slot& slot = SlotOf(p_counter);
        // Forces a description now, while the unit can still be read; DrawPiece does not describe
        // a falling counter again.
        slot.piece->describedIn = 0;
        Describe(*slot.piece);
        // A second event for the same fall keeps the first time, so the fall does not start over.
        slot.piece->fellAt = slot.piece->fellAt.value_or(Scheduler::Time());
        MarkBlockAt(slot.position);
        SetMoving(p_counter);
    });
    connect(board, &BoardEvents::CounterSelected, this, [this](UnitGO&, bool p_isAnimated) {
        _ring.isOn = true;
        // A start long past puts the ring straight at its final size and opacity.
        _ring.changedAt = p_isAnimated ? Scheduler::Time() : kLongAgo;
    });
    connect(board, &BoardEvents::SelectionCleared, this, [this] {
        // Only a ring that was on starts to fade; clearing an empty selection leaves the time
        // alone.
        if (std::exchange(_ring.isOn, false))
            _ring.changedAt = Scheduler::Time();
    });
}

CounterLayer::Slot& CounterLayer::SlotOf(const UnitGO& p_counter)
{
    // The size is the index the new slot will get; for a known counter try_emplace changes
    // nothing. A new counter needs a hex, as its position is read from there. The reference
    // returned holds only until _slots grows or shrinks, while the piece behind it stays where it
    // is.
    const auto [entry, isNew] = _indexOf.try_emplace(&p_counter, _slots.size());
    if (isNew) {
        _slots.push_back({.piece = std::make_unique<Piece>()});
        Place(_slots.back(), p_counter.tileGO->position);
        _slots.back().piece->counter = &p_counter;
    }
    return _slots[entry->second];
}

void CounterLayer::NoteChange(const UnitGO& p_counter)
{
    if (!p_counter.tileGO || p_counter.IsDestroyed())
        return Remove(p_counter);
    Slot& slot = SlotOf(p_counter);
    // Generations start at 1 and count up, so 0 matches none and forces a new description.
    slot.piece->describedIn = 0;
    // A falling counter is described no more once it has gone, so it shows what it was told last.
    if (slot.piece->fellAt)
        Describe(*slot.piece);
    // Marked before and after Place, because the counter may leave one block and enter another,
    // and both then need making again.
    MarkBlockAt(slot.position);
    // During a glide the slot already stands at the step's destination, so the hex's position is
    // not taken over until the glide has run out.
    if (!p_counter.isMoving || Since(slot.piece->glideStart) >= slot.piece->glideSeconds)
        Place(slot, p_counter.tileGO->position);
    MarkBlockAt(slot.position);
}

void CounterLayer::NoteGlide(const UnitGO& p_counter, const TileGO& p_from, const TileGO& p_to, float p_seconds)
{
    Slot& slot = SlotOf(p_counter);
    // A step this long cannot be one between neighbours: it goes over the map's seam. The glide
    // then starts at its own destination, so the counter does not sweep across the whole board.
    const bool crossesSeam = Distance(p_from, p_to) > 2 * kRowPitch;
    MarkBlockAt(slot.position);
    // The slot takes the destination at once, and DrawPiece works out the places in between from
    // glideFrom.
    Place(slot, p_to.position);
    MarkBlockAt(slot.position);
    SetMoving(p_counter);
    slot.piece->glideFrom = crossesSeam ? p_to.position : p_from.position;
    slot.piece->glideStart = Scheduler::Time();
    slot.piece->glideSeconds = p_seconds;
    slot.piece->describedIn = 0;
}

void CounterLayer::Remove(const UnitGO& p_counter)
{
    // Removing an unknown counter does nothing. The pointer may linger in _moving or _selected,
    // but there it is looked up in _indexOf before it is used.
    const auto entry = _indexOf.extract(&p_counter);
    if (!entry)
        return;
    Slot& slot = _slots[entry.mapped()];
    MarkBlockAt(slot.position);
    // The last slot fills the gap, so nothing else shifts: of A, B, C, removing A leaves C, B,
    // with C's index now 0. When the last slot itself goes this must be skipped, or its index
    // would be entered again.
    if (&slot != &_slots.back()) {
        slot = std::move(_slots.back());
        _indexOf[slot.piece->counter] = entry.mapped();
    }
    _slots.pop_back();
}

void CounterLayer::Describe(Piece& o_piece) const
{
    // Checks and stamps in one step, so a piece is described at most once a generation unless
    // describedIn is reset.
    if (std::exchange(o_piece.describedIn, _generation) == _generation)
        return;
    const Unit& unit = *o_piece.counter->unit;
    o_piece.face = {.look = DescribeCounter(*o_piece.counter),
                    .strength = unit.MaxHP > 0 ? float(unit.CurrHP) / float(unit.MaxHP) : 1,
                    .isRound = unit.IsPlane() || unit.IsBoat(),
                    .isSymbol = CounterStyle::isNATO && !unit.TileBuilding};
}

CounterLayer::Block& CounterLayer::BlockAt(Vec2 p_place)
{
    const HexCell hex = HexAt(p_place);
    // Places beyond the map's edge fall into the nearest block along it, so the result is always a
    // valid one.
    return _blocks(Clamp(hex.x / kBlockSide, 0, _blocks.SizeX() - 1),
                   Clamp(hex.y / kBlockSide, 0, _blocks.SizeY() - 1));
}

// Position and block are set together here, since MakeDueBlocks sorts counters by the block alone.
void CounterLayer::Place(Slot& o_slot, Vec2 p_position)
{
    o_slot.position = p_position;
    o_slot.block = &BlockAt(p_position);
}

void CounterLayer::MarkBlockAt(Vec2 p_place)
{
    Block& block = BlockAt(p_place);
    // All three are marked because a change can move a counter between the still and the blinking
    // ones.
    for (KeptTriangles* kept : {&block.still, &block.blinkingBodies, &block.blinkingRest})
        kept->isDue = true;
}

// Drawn at every frame from now until it stands still, in the order in which they were set moving.
void CounterLayer::SetMoving(const UnitGO& p_counter)
{
    if (!Contains(_moving, &p_counter))
        _moving.push_back(&p_counter);
}

bool CounterLayer::IsMoving(const Piece& p_piece) const
{
    // A falling counter counts as moving until it is removed. The defaults, a glide of 0 seconds
    // and times long ago, make a new piece stand still.
    return p_piece.fellAt || Since(p_piece.glideStart) < p_piece.glideSeconds ||
           Since(p_piece.deployedAt) < kRevealSeconds;
}

bool CounterLayer::Blinks(const Piece& p_piece) const
{
    const Unit& unit = *p_piece.counter->unit;
    return _isBlinking && unit.OwnerPlayer == TurnState::currPlayer && CameraGO::CanStillAct(unit);
}

void CounterLayer::DrawStill(Canvas& o_canvas)
{
    _shownBlocks = {};
    if (!MapGO::areUnitsShown)
        return;
    if (const UnitGO* selected = MapGO::selectedUnitGO.Get(); std::exchange(_selected, selected) != selected) {
        for (const UnitGO* counter : {_selected, selected})
            if (const auto at = _indexOf.find(counter); at != _indexOf.end())
                MarkBlockAt(_slots[at->second].position);
    }
    // Read once a frame, so that every block sorts its counters by the same answer.
    _isBlinking = CameraGO::instance->IsBlinking();
    _shownBlocks = BlocksOf(HexesInView(o_canvas.View(), Vec2{2, 2} * kHexWidth));
    MakeDueBlocks(o_canvas);
    for (int x = _shownBlocks.left; x <= _shownBlocks.right; ++x)
        for (int y = _shownBlocks.bottom; y <= _shownBlocks.top; ++y)
            o_canvas.Draw(_blocks(x, y).still, Canvas::Mode::Blended);
}

void CounterLayer::MakeDueBlocks(Canvas& o_canvas)
{
    const float zoom = o_canvas.Pixels(1);
    _dueBlocks.clear();
    for (int x = _shownBlocks.left; x <= _shownBlocks.right; ++x)
        for (int y = _shownBlocks.bottom; y <= _shownBlocks.top; ++y) {
            Block& block = _blocks(x, y);
            // The zoom counts too, since the size in pixels decides which details a counter shows.
            const bool isUpToDate = block.generation == _generation && block.wasBlinking == _isBlinking &&
                                    o_canvas.IsUpToDate(block.still, zoom) &&
                                    o_canvas.IsUpToDate(block.blinkingBodies, zoom) &&
                                    o_canvas.IsUpToDate(block.blinkingRest, zoom);
            if (!isUpToDate)
                _dueBlocks.push_back(&block);
        }
    if (_dueBlocks.empty())
        return;
    // One pass over all the counters finds those of every block that is to be made again.
    for (Block* block : _dueBlocks) {
        block->due.clear();
        block->isBeingMade = true;
    }
    // The pointers gathered here hold only while _slots is unchanged, so FillBlock drops them as
    // soon as it has used them.
    for (const Slot& slot : _slots)
        if (slot.block->isBeingMade)
            slot.block->due.push_back(&slot);
    for (Block* block : _dueBlocks)
        FillBlock(o_canvas, *block);
}

// A blinking counter is drawn over those that stand still round it, whichever block they are in.
void CounterLayer::DrawLively(Canvas& o_canvas)
{
    if (!MapGO::areUnitsShown)
        return;
    const float blink = _isBlinking ? CameraGO::instance->BlinkAlpha() : 1;
    for (int x = _shownBlocks.left; x <= _shownBlocks.right; ++x)
        for (int y = _shownBlocks.bottom; y <= _shownBlocks.top; ++y) {
            const Block& block = _blocks(x, y);
            // The blink is applied to triangles already kept, so a pulse needs no block made
            // again. What is written on the counters stays at full strength.
            o_canvas.Draw(block.blinkingBodies, Canvas::Mode::Blended, blink);
            o_canvas.Draw(block.blinkingRest, Canvas::Mode::Blended);
            if (!block.blinkingBodies.indices.empty())
                o_canvas.KeepDrifting(CameraGO::instance->SecondsToNextBlinkStep());
        }
    DrawMoving(o_canvas);
    // Drawn last, over all other counters. With nothing selected the null pointer finds no entry.
    if (const auto at = _indexOf.find(_selected); at != _indexOf.end())
        DrawPiece(o_canvas, _slots[at->second]);
}

void CounterLayer::FillBlock(Canvas& o_canvas, Block& o_block) const
{
    const float zoom = o_canvas.Pixels(1);
    std::vector<const Slot*> still;
    std::vector<const Slot*> blinking;
    for (const Slot* slot : o_block.due) {
        Piece& piece = *slot->piece;
        // Both kinds are drawn singly by DrawLively and would otherwise appear twice.
        if (piece.counter == _selected || IsMoving(piece))
            continue;
        Describe(piece);
        if (piece.face.look.isVisible)
            (Blinks(piece) ? blinking : still).push_back(slot);
    }
    const auto keep = [&](KeptTriangles& o_kept, const std::vector<const Slot*>& p_slots, CounterParts p_parts) {
        // All three are made again together, as a new generation or a change in blinking does not
        // show in their own flags.
        o_kept.isDue = true;
        o_canvas.Keep(o_kept, zoom, [&] {
            for (const Slot* slot : p_slots)
                DrawCounter(o_canvas, slot->piece->face, {slot->position}, p_parts);
        });
    };
    keep(o_block.still, still, CounterParts::All);
    keep(o_block.blinkingBodies, blinking, CounterParts::Body);
    keep(o_block.blinkingRest, blinking, CounterParts::Rest);
    o_block.generation = _generation;
    o_block.wasBlinking = _isBlinking;
    o_block.isBeingMade = false;
    o_block.due.clear();
}

void CounterLayer::DrawMoving(Canvas& o_canvas)
{
    // Clearing out comes before drawing: whatever remains in the list is sure to have an entry,
    // which the lookup with at() below relies on.
    std::erase_if(_moving, [this, &o_canvas](const UnitGO* p_counter) {
        const auto at = _indexOf.find(p_counter);
        if (at == _indexOf.end())
            return true;
        const Slot& slot = _slots[at->second];
        if (IsMoving(*slot.piece))
            return false;
        // Its block was drawn without it in this frame already: the next one, which nothing else may ask for, has it.
        MarkBlockAt(slot.position);
        o_canvas.KeepAnimating();
        return true;
    });
    for (const UnitGO* counter : _moving)
        if (counter != _selected)
            DrawPiece(o_canvas, _slots[_indexOf.at(counter)]);
}

void CounterLayer::DrawPiece(Canvas& o_canvas, const Slot& p_slot) const
{
    Piece& piece = *p_slot.piece;
    if (!piece.fellAt)
        Describe(piece);
    if (!piece.face.look.isVisible)
        return;
    CounterPlacement placement{p_slot.position};
    if (Since(piece.glideStart) < piece.glideSeconds) {
        placement.centre = Lerp(piece.glideFrom, p_slot.position, Since(piece.glideStart) / piece.glideSeconds);
        o_canvas.KeepAnimating();
    }
    if (Since(piece.deployedAt) < kRevealSeconds) {
        placement.opacity = EaseIn(Since(piece.deployedAt), kRevealSeconds);
        // The eased opacity drives the size as well: halfway, at 0.5, the counter is 1.85 times
        // its size.
        placement.scale = Lerp(kRevealScale, 1.0f, placement.opacity);
        o_canvas.KeepAnimating();
    }
    if (piece.fellAt) {
        placement.scale = 1 - EaseIn(Since(*piece.fellAt), kFallSeconds);
        o_canvas.KeepAnimating();
    }
    const Unit& unit = *piece.counter->unit;
    if (CameraGO::instance->IsBlinking() && unit.OwnerPlayer == TurnState::currPlayer && CameraGO::CanStillAct(unit)) {
        // Multiplied rather than set, so that a counter can blink while it is still fading in.
        placement.opacity *= CameraGO::instance->BlinkAlpha();
        o_canvas.KeepAnimating();
    }
    DrawCounter(o_canvas, piece.face, placement);
}

void CounterLayer::DrawRing(Canvas& o_canvas)
{
    if (!MapGO::areUnitsShown)
        return;
    const bool hasMoreContrast = PlayerSettings::GetInstance().MoreContrastSelectedUnit;
    const UnitGO* counter = MapGO::selectedUnitGO;
    const float elapsed = Since(_ring.changedAt);
    if (_ring.isOn) {
        if (!counter || counter->isMoving || counter->tileGO->isInFogOfWar)
            return;
        // Place and colour are stored while the ring is on, so that it can fade out where it was
        // once the selection is gone.
        _ring.position = counter->tileGO->position;
        _ring.colour = hasMoreContrast || counter->tileGO->tile->Season == Seasons::kWinter ? kContrastRing : kRing;
    }
    if (elapsed < kRingSeconds)
        o_canvas.KeepAnimating();
    // A new ring closes in from three times its size to its own, and a cleared one opens out
    // again: wide runs from 1 to 0, or from 0 to 1.
    const float wide = _ring.isOn ? 1 - EaseOut(elapsed, kRingSeconds, 5) : EaseIn(elapsed, kRingSeconds, 4);
    const float opacity = _ring.isOn ? EaseIn(elapsed, kRingSeconds, 2) : 1 - EaseIn(elapsed, kRingFadeSeconds, 4);
    if (opacity <= 0)
        return;
    const float scale = Lerp(1.0f, kEnlargedRing, wide);
    if (hasMoreContrast)
        DrawHexBand(o_canvas, 0, kRingRadius, scale, Faded(_ring.colour, kContrastFill * opacity));
    const RingLines& lines = hasMoreContrast ? kContrastRingLines : kPlainRing;
    // At 5 pixels a unit, the plain casing's 3.5 pixels come to 0.7 units and win over 0.43; at 10
    // they are only 0.35, and 0.43 holds.
    const float casing = std::max(lines.casing, o_canvas.Units(lines.smallestCasingPixels));
    const float line = std::max(lines.line, o_canvas.Units(lines.smallestLinePixels));
    // Casing and line share the same middle radius, and the line comes second so that the wider
    // casing shows on both sides of it.
    DrawHexBand(o_canvas, kRingRadius - casing / 2, kRingRadius + casing / 2, scale, Faded(kRingCasing, opacity));
    DrawHexBand(o_canvas, kRingRadius - line / 2, kRingRadius + line / 2, scale, Faded(_ring.colour, opacity));
}

void CounterLayer::DrawHexBand(Canvas& o_canvas, float p_inner, float p_outer, float p_scale, Color p_colour)
{
    // One mesh is reshaped for every band, so it has to be built anew before each is drawn.
    _ringMesh.innerSize = p_inner;
    _ringMesh.outerSize = p_outer;
    _ringMesh.DrawMesh();
    o_canvas.Band(_ringMesh.mesh, _ring.position, p_scale, p_outer - p_inner, p_colour);
}
