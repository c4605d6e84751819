#pragma once

#include <stdexcept>

#include "Engine/Rendering/MeshData.h"
#include "Korrin/Prelude.h"
#include "Korrin/Render/MeshMerge/SubMeshDetail.h"

namespace Korrin {

/// Edits a merged mesh in place. Each of its lists of vertex values is either empty or padded to the full length.
class MeshArrays {
public:
    static constexpr int MAX_VERTICES = 65535;

    /// Throws for a source that no merged mesh could hold.
    static void RequireFits(const MeshData& source);
    /// Only the first sub-mesh is merged.
    static int IndexCountOf(const MeshData& source);

    explicit MeshArrays(MeshData& merged);

    /// Adds the source's first sub-mesh and its decals, and notes in `detail` where they went.
    void Append(const MeshData& source, const Matrix4& placement, SubMeshDetail& detail);
    /// The coordinates of that source's vertices, to be rewritten.
    std::span<Vector2> Uvs(size_t channel, const SubMeshDetail& detail);
    /// The second and third coordinate channels, which only the modifications fill; empty until one does.
    std::vector<Vector2>& Uvs2() { return _mesh.Uvs[1]; }
    std::vector<Vector2>& Uvs3() { return _mesh.Uvs[2]; }
    bool IsUV2Set() const { return !_mesh.Uvs[1].empty(); }
    bool IsUV3Set() const { return !_mesh.Uvs[2].empty(); }
    /// Where the next kept source goes while sources are moved down.
    int VertexOffset() const { return _vertexOffset; }
    int TriangleOffset() const { return _triangleOffset; }

    /// Moves `count` values from `fromIndex` to `toIndex`, lowest first. A source only ever moves towards the front:
    /// asking to move one back is a programming error.
    template <class T>
    static void CopyDownwards(std::vector<T>& list, int fromIndex, int toIndex, int count) {
        if (toIndex > fromIndex) throw std::invalid_argument("A source can only move towards the front");
        if (toIndex < fromIndex && !list.empty())
            std::copy(list.begin() + fromIndex, list.begin() + fromIndex + count, list.begin() + toIndex);
    }
    /// The same for indices, which follow their vertices down by `addValueToEachItem`.
    static void CopyDownwardsAndAdd(std::vector<uint32_t>& list, int fromIndex, int toIndex, int count,
                                    int addValueToEachItem);

    /// Moves a source down to the end of what has been kept so far. Give them in their order, then cut off the rest.
    void CopyMeshToCurrentOffset(SubMeshDetail& detail);
    void CutOffUnusedListRange();

private:
    /// Visits each list of vertex values, with the same list of `source` and the value that pads it.
    template <class Visit>
    void ForEachList(const MeshData& source, Visit visit);

    MeshData& _mesh;
    int _vertexOffset = 0;
    int _triangleOffset = 0;
    int _decalOffset = 0;
};

}  // namespace Korrin
