#pragma once

#include "engine/color.h"
#include "engine/vec2.h"

#include <array>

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

// One translucent mesh over every hex whose ground the current player holds, in the colour of its counters, lying in
// the map's own X-Y plane.
class HexagonMeshGenerator {
public:
    static inline HexagonMeshGenerator* instance = nullptr;

    HexagonMeshGenerator() { instance = this; }
    ~HexagonMeshGenerator();
    HexagonMeshGenerator(const HexagonMeshGenerator&) = delete;
    HexagonMeshGenerator& operator=(const HexagonMeshGenerator&) = delete;

    void GenerateMesh();
    // The six corners, then the centre.
    static std::array<Vec3, 7> CalculateHexagonVertices(Vec2 p_centre, float p_size);
    static std::array<int, 18> CalculateHexagonTriangles(int p_baseIndex);
    static std::array<Vec2, 7> CalculateHexagonUVs();
    static QString GetBackgroundForColour(const QString& p_country);

    float hexagonSize = 3; // The corners' radius
    Mesh mesh;
    Color colour;
};
