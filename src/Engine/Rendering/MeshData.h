#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector.h"

namespace Engine {

/// A halo that faces the viewer, a flat pool of light, or a flat blob of shade.
enum class DecalKind { Glow, Pool, Shadow };

/// A soft patch that is drawn wherever its mesh is.
struct MeshDecal {
    static constexpr Color SHADE{0.03f, 0.03f, 0.1f, 0.5f};

    DecalKind Kind = DecalKind::Glow;
    Color Tint = Color::WHITE;
    Vector3 Center;
    Vector3 Right{0.5f, 0, 0};  ///< From the middle to the edge.
    Vector3 Forward{0, 0, 0.5f};

    MeshDecal Transformed(const Matrix4& matrix) const;
};

/// The bones that move a vertex, and how much each does.
struct BoneWeight {
    glm::ivec4 Bones;
    Vector4 Weights{1, 0, 0, 0};
};

/// Vertices and triangles. Any list of vertex values but the positions may be left empty.
struct MeshData {
    std::vector<Vector3> Positions;
    std::vector<Vector3> Normals;
    std::vector<Color> Colors;
    std::vector<float> Emissions;  ///< 1: ignores the light.
    std::array<std::vector<Vector2>, 3> Uvs;
    /// Three indices a triangle, clockwise from the front. They all draw with the renderer's one material.
    std::vector<std::vector<uint32_t>> SubMeshes;
    std::vector<MeshDecal> Decals;
    // For a SkinnedMeshRenderer.
    std::vector<BoneWeight> BoneWeights;
    std::vector<Matrix4> BindPoses;  ///< From the mesh's space to each bone's.
};

}  // namespace Engine
