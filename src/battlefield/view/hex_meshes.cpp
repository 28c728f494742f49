#include "battlefield/view/hex_meshes.h"

#include <QtMath>

namespace {
constexpr int kCorners = 6;
constexpr float kDegreesPerCorner = 60;
constexpr float kPointedTopTurn = -30;
constexpr int kPointsPerFace = 4;
} // namespace

HexRenderer::HexRenderer(float p_innerSize, float p_outerSize, float p_height, bool p_isFlatTop)
    : innerSize(p_innerSize), outerSize(p_outerSize), height(p_height), isFlatTop(p_isFlatTop)
{
    DrawMesh();
}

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

Face HexRenderer::CreateFace(float p_innerRadius, float p_outerRadius, float p_heightA, float p_heightB, int p_point,
                             bool p_reverse) const
{
    const int next = p_point < kCorners - 1 ? p_point + 1 : 0;
    Face face{.vertices = {GetPoint(p_innerRadius, p_heightB, p_point), GetPoint(p_innerRadius, p_heightB, next),
                           GetPoint(p_outerRadius, p_heightA, next), GetPoint(p_outerRadius, p_heightA, p_point)},
              .triangles = {0, 1, 2, 2, 3, 0},
              .UVs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    if (p_reverse)
        std::ranges::reverse(face.vertices);
    return face;
}

Vec3 HexRenderer::GetPoint(float p_size, float p_height, int p_index) const
{
    const float degrees = kDegreesPerCorner * float(p_index) + (isFlatTop ? 0 : kPointedTopTurn);
    const float radians = qDegreesToRadians(degrees);
    return {std::cos(radians) * p_size, p_height, std::sin(radians) * p_size};
}
