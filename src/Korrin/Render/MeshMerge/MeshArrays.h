#pragma once

#include <stdexcept>

#include "Engine/Rendering/MeshData.h"
#include "Korrin/Prelude.h"
#include "Korrin/Render/MeshMerge/SubMeshDetail.h"

namespace Korrin::inline Render::inline MeshMerge {

/// The lists that one source is read into on its way into a container, kept from source to source.
struct TempMeshData {
    std::vector<Vector3> TempVertices;
    std::vector<Vector3> TempNormals;
    std::vector<uint32_t> TempIndices;
    std::vector<Vector2> TempUVs;
    std::vector<Color> TempColor32;
};

/// The vertex values of one container while it is rebuilt: read back from its merged mesh, compacted, extended with
/// new sources and written back in one go. One set serves every container of a group's rebuild. Each list of vertex
/// values is either empty or as long as the vertices: a source without colours, or without the channels that the
/// modifications fill, is padded.
class MeshArrays {
public:
    static constexpr int MAX_VERTICES = 65535;

    /// Throws for a source that no merged mesh could hold.
    static void RequireFits(const MeshData& source);
    /// Only the first sub-mesh is merged.
    static int IndexCountOf(const MeshData& source);

    /// Has no lists.
    MeshArrays() = default;
    /// With room for so many vertices and indices; the number of sources needs none.
    MeshArrays(int vertexCount, int indexCount, int meshCount);

    /// Channels 1 and 2, which only the modifications fill; made with room for the vertices when first asked for.
    std::vector<Vector2>& Uvs2() { return Made(_uvs2, _vertexCount); }
    std::vector<Vector2>& Uvs3() { return Made(_uvs3, _vertexCount); }
    /// The same, made without room, to read a mesh's channel into.
    std::vector<Vector2>& EmptyUvs2() { return Made(_uvs2, 0); }
    std::vector<Vector2>& EmptyUvs3() { return Made(_uvs3, 0); }
    bool IsUV2Set() const { return _uvs2 && !_uvs2->empty(); }
    bool IsUV3Set() const { return _uvs3 && !_uvs3->empty(); }

    /// Loads everything a merged mesh holds; the offsets stay where they are.
    void ReadFrom(const MeshData& merged);
    /// Gives the merged mesh these lists, in place of what it held.
    void WriteTo(MeshData& merged) const;
    /// Adds the source's first sub-mesh and its decals at the offsets, and notes in `detail` where they went.
    void Append(const MeshData& source, const Matrix4& placement, SubMeshDetail& detail);
    /// The coordinates of channel 0, 1 or 2 of a source that has been appended, to be rewritten.
    std::span<Vector2> SourceUvs(size_t channel, const SubMeshDetail& detail);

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

    /// Moves a source down to the offsets, the end of what has been kept so far. Give them in their order, then cut
    /// off the rest.
    void CopyMeshToCurrentOffset(SubMeshDetail& detail);
    /// Cuts every list at its offset.
    void CutOffUnusedListRange();
    /// Empties every list, keeping its room for the next container, and sets the offsets back to 0.
    void Reset();

    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<uint32_t> Triangles;  ///< Of the one sub-mesh.
    std::vector<Vector2> Uvs;         ///< Channel 0.
    std::vector<Color> Color32;
    std::vector<float> Emissions;
    std::vector<MeshDecal> Decals;  ///< Placed with their sources.
    Korrin::TempMeshData TempMeshData;
    /// Where the next vertex, index, source and decal go.
    int VertexOffset = 0;
    int TriangleOffset = 0;
    int MeshOffset = 0;
    int DecalOffset = 0;

private:
    static std::vector<Vector2>& Made(std::optional<std::vector<Vector2>>& list, int room);
    /// Visits each list of vertex values that exists.
    template <class Visit>
    void ForEachList(Visit visit);

    int _vertexCount = 0;  ///< The room to give a channel made on demand.
    std::optional<std::vector<Vector2>> _uvs2;
    std::optional<std::vector<Vector2>> _uvs3;
};

}  // namespace Korrin::inline Render::inline MeshMerge
