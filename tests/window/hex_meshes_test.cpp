/*
 * Checks the geometry of two hexagon meshes down to single vertices, indices and texture
 * coordinates. The first part covers a renderer that builds six quads and then joins them into one
 * mesh, as a ring or a filled hexagon. The second covers a generator that lays one filled hexagon
 * over each hex owned by the current player. The expected numbers depend on vertex order, so a
 * reordering breaks these tests even where the picture would look the same.
 */
#include "battlefield/view/hex_meshes.h"

#include "model/turn_state.h"
#include "support/battle_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

namespace {
// Compares coordinate by coordinate with a small tolerance, because the corners come from sines
// and cosines and rarely match exactly.
MATCHER_P3(IsPoint, p_x, p_y, p_z, "")
{
    constexpr float kClose = 1e-5f;
    return std::abs(arg.x - p_x) < kClose && std::abs(arg.y - p_y) < kClose && std::abs(arg.z - p_z) < kClose;
}
} // namespace

TEST(HexRenderer, ARingIsSixQuadsInItsFlatPlane)
{
    // Inner radius 1, outer radius 2, height 0.5. The flat ring lies at half the height, hence y
    // is 0.25 throughout.
    const HexRenderer ring(1, 2, 0.5f);
    ASSERT_EQ(ring.faces.size(), 6u);
    ASSERT_EQ(ring.mesh.vertices.size(), 24u);
    ASSERT_EQ(ring.mesh.UVs.size(), 24u);
    EXPECT_EQ(ring.mesh.name, "Hex");
    const float half = std::numbers::sqrt3_v<float> / 2;
    // The second quad, from the corner at 60 degrees to the one at 120, inner edge first.
    EXPECT_THAT(std::vector(ring.mesh.vertices.begin() + 4, ring.mesh.vertices.begin() + 8),
                testing::ElementsAre(IsPoint(0.5f, 0.25f, half), IsPoint(-0.5f, 0.25f, half),
                                     IsPoint(-1, 0.25f, 2 * half), IsPoint(1, 0.25f, 2 * half)));
    // The last quad closes the ring at the first corner.
    EXPECT_THAT(ring.mesh.vertices[21], IsPoint(1, 0.25f, 0));
    // Each quad uses the pattern 0, 1, 2, 2, 3, 0 shifted by four vertices per quad, so the second
    // one starts at 4.
    EXPECT_THAT(std::vector(ring.mesh.triangles.begin() + 6, ring.mesh.triangles.begin() + 12),
                testing::ElementsAre(4, 5, 6, 6, 7, 4));
    EXPECT_EQ(ring.mesh.triangles.size(), 36u);
    EXPECT_THAT(std::vector(ring.mesh.UVs.begin() + 20, ring.mesh.UVs.end()),
                testing::ElementsAre(Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}));
}

TEST(HexRenderer, WithoutAnInnerSizeItFillsTheHexagon)
{
    // With an inner radius of 0 the two inner corners of each quad meet at the centre. The quads
    // remain, with four vertices apiece.
    const HexRenderer filled(0, 3);
    for (size_t face = 0; face < 6; ++face) {
        EXPECT_THAT(filled.mesh.vertices[4 * face], IsPoint(0, 0, 0));
        EXPECT_THAT(filled.mesh.vertices[4 * face + 1], IsPoint(0, 0, 0));
    }
    EXPECT_THAT(filled.mesh.vertices[3], IsPoint(3, 0, 0));
}

TEST(HexRenderer, ShapeAndOrderFollowItsSettings)
{
    // The last argument turns the hexagon by 30 degrees: corner 0 lies at -30 degrees, which for
    // size 2 gives x = 2 cos 30 and z = -1.
    HexRenderer pointed(0, 2, 0, false);
    const float half = std::numbers::sqrt3_v<float> / 2;
    EXPECT_THAT(pointed.GetPoint(2, 0, 0), IsPoint(2 * half, 0, -1));
    EXPECT_THAT(pointed.mesh.vertices[3], IsPoint(2 * half, 0, -1));

    // Reversing flips the vertices, not the indices: the outer corner comes first and the inner
    // one last, so the same triangles wind the other way.
    const Face reversed = pointed.CreateFace(1, 2, 0, 0, 0, true);
    EXPECT_THAT(reversed.vertices.front(), IsPoint(2 * half, 0, -1));
    EXPECT_THAT(reversed.vertices.back(), IsPoint(half, 0, -0.5f));
    EXPECT_EQ(reversed.triangles, (std::vector{0, 1, 2, 2, 3, 0}));

    // A new size shows only once the mesh is drawn again.
    pointed.outerSize = 4;
    // Rebuilds the faces alone; the mesh keeps its old corners until DrawMesh copies them over.
    pointed.DrawFaces();
    EXPECT_THAT(pointed.faces[0].vertices[3], IsPoint(4 * half, 0, -2));
    EXPECT_THAT(pointed.mesh.vertices[3], IsPoint(2 * half, 0, -1));
    pointed.DrawMesh();
    EXPECT_THAT(pointed.mesh.vertices[3], IsPoint(4 * half, 0, -2));
}

namespace {
class HexagonCover : public BattleTest {};
} // namespace

TEST_F(HexagonCover, CoversTheHexesOfTheCurrentPlayerOnly)
{
    NewMap(4, 3);
    StartBattle();
    HexagonMeshGenerator cover;
    EXPECT_EQ(HexagonMeshGenerator::instance, &cover);
    // Every hex goes to another side first, so the first mesh must come out empty.
    for (const auto& tile : CurrentMap().TilesTable)
        tile->terrainOwner = poland;
    cover.GenerateMesh();
    EXPECT_TRUE(cover.mesh.vertices.empty() && cover.mesh.triangles.empty() && cover.mesh.UVs.empty());

    const std::vector<std::pair<int, int>> ours{{0, 1}, {2, 0}, {3, 2}};
    for (const auto& [x, y] : ours)
        Hex(x, y).tile->terrainOwner = TurnState::currPlayer;
    cover.GenerateMesh();
    // Seven vertices a hex, six corners and a centre, make 21 for three hexes. Six triangles of
    // three indices make 54.
    ASSERT_EQ(cover.mesh.vertices.size(), 21u);
    ASSERT_EQ(cover.mesh.triangles.size(), 54u);
    EXPECT_EQ(cover.mesh.UVs.size(), 21u);
    EXPECT_EQ(cover.colour.a, 128);
    for (size_t triangle = 0; triangle < 18; ++triangle) {
        // Dividing a vertex index by 7 gives its hex: 8, 9 and 13 all give 1. A triangle with
        // mixed results would stretch between two hexes.
        const int hex = cover.mesh.triangles[3 * triangle] / 7;
        for (size_t corner = 0; corner < 3; ++corner)
            EXPECT_EQ(cover.mesh.triangles[3 * triangle + corner] / 7, hex) << "triangle " << triangle;
    }
    // The first hex is met first in a scan by columns, each from its first row, and the centre comes last.
    const Vec2 centre = Hex(0, 1).position;
    EXPECT_THAT(cover.mesh.vertices[6], IsPoint(centre.x, centre.y, 0));
    EXPECT_THAT(cover.mesh.vertices[1], IsPoint(centre.x + 1.5f, centre.y + 1.5f * std::numbers::sqrt3_v<float>, 0));
    // The second hex starts at vertex 7, so its centre is 7 + 6 = 13, and each triangle joins two
    // neighbouring corners to it.
    EXPECT_THAT(std::vector(cover.mesh.triangles.begin() + 18, cover.mesh.triangles.begin() + 24),
                testing::ElementsAre(7, 8, 13, 8, 9, 13));
    // The texture is centred on the hex: the centre maps to the middle, and corner 0, at 0
    // degrees, to the middle of the right edge.
    EXPECT_EQ(cover.mesh.UVs[6], (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(cover.mesh.UVs[0], (Vec2{1, 0.5f}));
}
