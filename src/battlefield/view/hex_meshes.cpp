/*
 * Builds hexagon geometry as plain lists of points, triangle indices and texture points.
 * HexRenderer makes a single ring: it creates six separate quads and then merges them into one
 * mesh, shifting the indices of each. HexagonMeshGenerator walks the current map instead and
 * appends seven points and six triangles for each hex held by the current player, then picks the
 * colour of the whole mesh from that player's counter picture. Nothing here follows changes by
 * itself; the mesh is as old as the last DrawMesh or GenerateMesh.
 */
#include "battlefield/view/hex_meshes.h"

#include "battlefield/tile_go.h"
#include "battlefield/view/board_style.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "ui/widgets/pictures.h"

#include <QtMath>

namespace {
constexpr int kCorners = 6;
constexpr float kDegreesPerCorner = 60;
constexpr float kPointedTopTurn = -30;
constexpr int kPointsPerFace = 4;
constexpr float kCoverOpacity = 0.5f;
constexpr QSize kColourSample{32, 32};

Vec2 Corner(int p_index)
{
    const float radians = qDegreesToRadians(kDegreesPerCorner * float(p_index));
    return {std::cos(radians), std::sin(radians)};
}
} // namespace

HexRenderer::HexRenderer(float p_innerSize, float p_outerSize, float p_height, bool p_isFlatTop)
    : innerSize(p_innerSize), outerSize(p_outerSize), height(p_height), isFlatTop(p_isFlatTop)
{
    DrawMesh();
}

// The order matters: CombineFaces only merges what DrawFaces has left in faces.
void HexRenderer::DrawMesh()
{
    DrawFaces();
    CombineFaces();
}

void HexRenderer::DrawFaces()
{
    faces.clear();
    for (int point = 0; point < kCorners; ++point)
        faces.push_back(CreateFace(innerSize, outerSize, height / 2, height / 2, point, false));
}

// Each face numbers its points from 0, so its indices move up by the four points of every face
// before it: the third face's 0, 1, 2, 2, 3, 0 become 8, 9, 10, 10, 11, 8. The mesh ends up with
// 24 points and 36 indices, and its name is kept.
void HexRenderer::CombineFaces()
{
    mesh.vertices.clear();
    mesh.triangles.clear();
    mesh.UVs.clear();
    for (size_t i = 0; i < faces.size(); ++i) {
        const Face& face = faces[i];
        mesh.vertices.insert(mesh.vertices.end(), face.vertices.begin(), face.vertices.end());
        mesh.UVs.insert(mesh.UVs.end(), face.UVs.begin(), face.UVs.end());
        for (const int index : face.triangles)
            mesh.triangles.push_back(index + kPointsPerFace * int(i));
    }
}

// The points run along the inner edge and back along the outer one; p_heightA is for the outer
// edge and p_heightB for the inner. With an inner radius of 0 the two inner points coincide, so
// the first triangle has no area and the second fills the sector.
Face HexRenderer::CreateFace(float p_innerRadius, float p_outerRadius, float p_heightA, float p_heightB, int p_point,
                             bool p_reverse) const
{
    // The last quad closes the ring by returning to corner 0.
    const int next = p_point < kCorners - 1 ? p_point + 1 : 0;
    Face face{.vertices = {GetPoint(p_innerRadius, p_heightB, p_point), GetPoint(p_innerRadius, p_heightB, next),
                           GetPoint(p_outerRadius, p_heightA, next), GetPoint(p_outerRadius, p_heightA, p_point)},
              .triangles = {0, 1, 2, 2, 3, 0},
              .UVs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    // Reversing the points under unchanged indices turns the winding of both triangles round.
    if (p_reverse)
        std::ranges::reverse(face.vertices);
    return face;
}

Vec3 HexRenderer::GetPoint(float p_size, float p_height, int p_index) const
{
    // Flat-topped hexagons have corner 0 on the X axis. The turn of -30 degrees puts corner 2 at
    // 90 degrees instead, so a corner points along Z.
    const float degrees = kDegreesPerCorner * float(p_index) + (isFlatTop ? 0 : kPointedTopTurn);
    const float radians = qDegreesToRadians(degrees);
    return {std::cos(radians) * p_size, p_height, std::sin(radians) * p_size};
}

HexagonMeshGenerator::~HexagonMeshGenerator()
{
    // A newer generator may have taken over the instance, and it must not be cleared by the end of
    // an older one.
    if (instance == this)
        instance = nullptr;
}

// Rebuilds everything from scratch. Without a current player the mesh stays empty and the colour
// is a translucent white.
void HexagonMeshGenerator::GenerateMesh()
{
    mesh = {};
    const Player* player = TurnState::currPlayer;
    int count = 0;
    for (const std::shared_ptr<Tile>& tile : CurrentMap().TilesTable) {
        if (!player || tile->terrainOwner != player || !tile->tileGO)
            continue;
        const std::array vertices = CalculateHexagonVertices(tile->tileGO->position, hexagonSize);
        // The count goes up only for hexes that are really added, which keeps it in step with the
        // points: the third one added starts at index 14, whatever was skipped before it.
        const std::array triangles = CalculateHexagonTriangles(int(vertices.size()) * count++);
        const std::array UVs = CalculateHexagonUVs();
        mesh.vertices.insert(mesh.vertices.end(), vertices.begin(), vertices.end());
        mesh.triangles.insert(mesh.triangles.end(), triangles.begin(), triangles.end());
        mesh.UVs.insert(mesh.UVs.end(), UVs.begin(), UVs.end());
    }
    const QImage counter = player ? Pictures::Load(GetBackgroundForColour(player->Country), kColourSample) : QImage();
    // One pixel from the middle of the counter stands for its colour; a picture that fails to load
    // gives white.
    colour = counter.isNull() ? Ink::kWhite : FromQColor(counter.pixelColor(counter.rect().center()));
    colour.a = uint8_t(std::lround(255 * kCoverOpacity));
}

std::array<Vec3, 7> HexagonMeshGenerator::CalculateHexagonVertices(Vec2 p_centre, float p_size)
{
    std::array<Vec3, 7> vertices;
    for (int i = 0; i < kCorners; ++i) {
        const Vec2 corner = p_centre + Corner(i) * p_size;
        vertices[size_t(i)] = {corner.x, corner.y, 0};
    }
    vertices[kCorners] = {p_centre.x, p_centre.y, 0};
    return vertices;
}

// Each triangle joins a corner, the next corner and the centre. With a base of 7 the last one is
// 12, 7, 13: the remainder brings it back to the first corner.
std::array<int, 18> HexagonMeshGenerator::CalculateHexagonTriangles(int p_baseIndex)
{
    std::array<int, 18> triangles;
    for (int i = 0; i < kCorners; ++i) {
        triangles[size_t(3 * i)] = p_baseIndex + i;
        triangles[size_t(3 * i + 1)] = p_baseIndex + (i + 1) % kCorners;
        triangles[size_t(3 * i + 2)] = p_baseIndex + kCorners;
    }
    return triangles;
}

std::array<Vec2, 7> HexagonMeshGenerator::CalculateHexagonUVs()
{
    std::array<Vec2, 7> UVs;
    // Fits the hexagon into the unit square around (0.5, 0.5), so corner 0 lands at (1, 0.5) and
    // corner 3 at (0, 0.5).
    for (int i = 0; i < kCorners; ++i)
        UVs[size_t(i)] = Corner(i) * 0.5f + Vec2{0.5f, 0.5f};
    UVs[kCorners] = {0.5f, 0.5f};
    return UVs;
}

QString HexagonMeshGenerator::GetBackgroundForColour(const QString& p_country)
{
    return StaticClass::GetBackgroundForColour(p_country);
}
