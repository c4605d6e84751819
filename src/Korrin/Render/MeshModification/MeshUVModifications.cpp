/*
 * Turns the scale, offset and constants that a kind returns from GetChannels into texture
 * coordinates, either in a destination mesh or in the arrays of a merge. Vertices and indices keep
 * their number, so the final counts are those of the source mesh.
 */
#include "Korrin/Render/MeshModification/MeshUVModifications.h"

#include "Engine/Core/Exception.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Korrin/Render/MeshMerge/MeshArrays.h"

namespace Korrin::inline Render::inline MeshModification {

namespace {

// Column 3 holds the translation: an object at (4, 2, 7) has the pivot (4, 7).
Vector2 PivotOf(const Matrix4& placement) {
    return {placement[3].x, placement[3].z};
}

}  // namespace

int AMeshUVModification::GetFinalVertexCount(Mesh& mesh) const {
    return static_cast<int>(mesh.Data().Positions.size());
}

int AMeshUVModification::GetFinalIndexCount(Mesh& mesh) const {
    return MeshArrays::IndexCountOf(mesh.Data());
}

void AMeshUVModification::Apply(Mesh& source, Mesh& destination, const std::optional<Matrix4>& localToWorld) const {
    const Channels channels = GetChannels(localToWorld ? PivotOf(*localToWorld) : Vector2(), false);
    auto& uvs = destination.Edit().Uvs;
    // Starting from the source keeps a repeated Apply to a separate destination from adding up:
    // 0.5 with scale 2 and offset 0.1 gives 1.1 each time.
    uvs[0] = source.Data().Uvs[0];
    for (Vector2& uv : uvs[0]) uv = uv * channels.Scale + channels.Offset;
    // Sized by channel 0, so a mesh without coordinates there gets none here either.
    if (channels.Second) uvs[1].assign(uvs[0].size(), *channels.Second);
    if (channels.Third) uvs[2].assign(uvs[0].size(), *channels.Third);
}

void AMeshUVModification::Apply(MeshRenderer& renderer) const {
    GetChannels({}, false);  // A kind that only merges refuses before the renderer is given a copy of its mesh.
    Apply(renderer.OwnMesh(), renderer.Owner().LocalToWorld());
}

void AMeshUVModification::Apply(Mesh& mesh, SubMeshDetail& detail, MeshArrays& arrays, const Matrix4& placement) const {
    const Channels channels = GetChannels(PivotOf(placement), true);
    // Append has to come first, because the loops below rewrite the coordinates it adds for this
    // source.
    arrays.Append(mesh.Data(), placement, detail);
    for (Vector2& uv : arrays.SourceUvs(0, detail)) uv = uv * channels.Scale + channels.Offset;
    if (channels.Second) std::ranges::fill(arrays.SourceUvs(1, detail), *channels.Second);
    if (channels.Third) std::ranges::fill(arrays.SourceUvs(2, detail), *channels.Third);
}

void AMeshUVModification::Reset(Mesh& source, Mesh& destination) const {
    GetChannels({}, false);  // Refused by a kind that only merges.
    destination.Edit().Uvs[0] = source.Data().Uvs[0];
}

void AMeshUVModification::Reset(MeshRenderer& renderer) const {
    GetChannels({}, false);
    // Fetched before OwnMesh gives the renderer a copy, while GetMesh still leads to the shared
    // mesh.
    const Ref<Mesh> shared = renderer.GetMesh();
    Reset(*shared, renderer.OwnMesh());
}

AMeshUVModification::Channels MeshUV2Modification::GetChannels(Vector2 pivot, bool merging) const {
    if (!merging) throw Exception("MeshUV2Modification is not implemented outside a merge");
    // Scale stays 1 and the offset 0, which leaves channel 0 unchanged.
    return {.Second = pivot};
}

}  // namespace Korrin::inline Render::inline MeshModification
