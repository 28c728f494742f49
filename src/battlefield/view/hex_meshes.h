#pragma once

#include "engine/vec2.h"

#include <QString>

#include <vector>

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const Vec3&) const = default;
};

// Triangles as indices into the points, and a texture point for each point.
struct Face {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec2> UVs;
};

struct Mesh {
    QString name;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec2> UVs;
};

// A flat hexagonal ring in its own X-Z plane, Y up, made of six quads; with an inner size of 0 a filled hexagon. The
// texture runs across each quad from the inner edge (v 0) to the outer edge (v 1).
class HexRenderer {
public:
    HexRenderer(float p_innerSize, float p_outerSize, float p_height = 0, bool p_isFlatTop = true);

    // A change of size or shape takes effect with the next DrawMesh.
    void DrawMesh();
    void DrawFaces();
    void CombineFaces();
    Face CreateFace(float p_innerRadius, float p_outerRadius, float p_heightA, float p_heightB, int p_point,
                    bool p_reverse) const;
    Vec3 GetPoint(float p_size, float p_height, int p_index) const;

    float innerSize;
    float outerSize;
    float height;
    bool isFlatTop;
    Mesh mesh{.name = QStringLiteral("Hex")};
    std::vector<Face> faces;
};
