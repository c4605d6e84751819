/*
 * Rebuilds the vertex, index and decal lists of a merged mesh in plain memory. The usual path is
 * ReadFrom, CopyMeshToCurrentOffset for the sources that stay, CutOffUnusedListRange, Append for
 * new ones and WriteTo. The four offsets mark the end of what is kept and tie these steps
 * together: each source is placed at them and moves them on. Reset must come before the lists
 * serve another container.
 */
#include "Korrin/Render/MeshMerge/MeshArrays.h"

#include "Engine/Core/Exception.h"

namespace Korrin::inline Render::inline MeshMerge {

namespace {

template <class T>
int Count(const std::vector<T>& list) {
    return static_cast<int>(list.size());
}

}  // namespace

// Indices and decals are left out, because their lengths and offsets differ from those of the
// vertices.
template <class Visit>
void MeshArrays::ForEachList(Visit visit) {
    visit(Vertices);
    visit(Normals);
    visit(Color32);
    visit(Emissions);
    visit(Uvs);
    if (_uvs2) visit(*_uvs2);
    if (_uvs3) visit(*_uvs3);
}

// Adds to the moved range alone, after the copy. The value is negative when vertices move down:
// from vertex 10 to 4 it is -6, and the unsigned sum wraps round so that index 12 becomes 6.
void MeshArrays::CopyDownwardsAndAdd(std::vector<uint32_t>& list, int fromIndex, int toIndex, int count,
                                     int addValueToEachItem) {
    CopyDownwards(list, fromIndex, toIndex, count);
    for (uint32_t& index : std::span(list).subspan(toIndex, count)) index += static_cast<uint32_t>(addValueToEachItem);
}

void MeshArrays::RequireFits(const MeshData& source) {
    if (source.Positions.size() > MAX_VERTICES) throw Exception("Model is too large (>65,535)");
}

int MeshArrays::IndexCountOf(const MeshData& source) {
    return source.SubMeshes.empty() ? 0 : Count(source.SubMeshes[0]);
}

MeshArrays::MeshArrays(int vertexCount, int indexCount, int) : _vertexCount(vertexCount) {
    Vertices.reserve(vertexCount);
    Normals.reserve(vertexCount);
    Uvs.reserve(vertexCount);
    Triangles.reserve(indexCount);
}

std::vector<Vector2>& MeshArrays::Made(std::optional<std::vector<Vector2>>& list, int room) {
    if (!list) list.emplace().reserve(room);
    return *list;
}

void MeshArrays::ReadFrom(const MeshData& merged) {
    Vertices = merged.Positions;
    Normals = merged.Normals;
    Uvs = merged.Uvs[0];
    // This makes the channel exist even when the mesh has none; it then stays empty and counts as
    // not set.
    EmptyUvs2() = merged.Uvs[1];
    EmptyUvs3() = merged.Uvs[2];
    Triangles = merged.SubMeshes.empty() ? std::vector<uint32_t>() : merged.SubMeshes[0];
    Color32 = merged.Colors;
    Emissions = merged.Emissions;
    Decals = merged.Decals;
}

void MeshArrays::WriteTo(MeshData& merged) const {
    // Starts from fresh data, so that a channel or colours no longer set here do not survive from
    // the earlier mesh.
    if (!merged.Positions.empty()) merged = {};
    merged.Positions = Vertices;
    merged.Normals = Normals;
    if (!Color32.empty()) merged.Colors = Color32;
    merged.Emissions = Emissions;
    merged.Uvs[0] = Uvs;
    if (IsUV2Set()) merged.Uvs[1] = *_uvs2;
    if (IsUV3Set()) merged.Uvs[2] = *_uvs3;
    merged.SubMeshes = {Triangles};
    merged.Decals = Decals;
}

// Everything is placed from the offsets as they were on entry; they move on at the end, once the
// details and lists have used them.
void MeshArrays::Append(const MeshData& source, const Matrix4& placement, SubMeshDetail& detail) {
    const int start = detail.VertexStart = VertexOffset;
    detail.VertexCount = Count(source.Positions);
    detail.IndexStart = TriangleOffset;
    detail.IndexCount = IndexCountOf(source);
    detail.MeshIndex = MeshOffset;
    detail.DecalStart = DecalOffset;
    detail.DecalCount = Count(source.Decals);

    // The source is read into the scratch lists, placed, and then added to every list.
    Korrin::TempMeshData& scratch = TempMeshData;
    scratch.TempIndices.clear();
    // Indices count from the source's own first vertex, so at start 100 index 2 becomes 102.
    for (int i = 0; i < detail.IndexCount; ++i) scratch.TempIndices.push_back(source.SubMeshes[0][i] + start);
    scratch.TempVertices.clear();
    for (const Vector3& position : source.Positions) scratch.TempVertices.push_back(MultiplyPoint(placement, position));
    scratch.TempNormals.clear();
    for (const Vector3& normal : source.Normals)
        scratch.TempNormals.push_back(Normalized(MultiplyVector(placement, normal)));
    scratch.TempUVs.assign(source.Uvs[0].begin(), source.Uvs[0].end());
    scratch.TempColor32.assign(source.Colors.begin(), source.Colors.end());

    // Keeps a list empty until a source has values for it, then pads both sides. If the first
    // colours come with a source of 24 vertices at start 100, the list gets 100 whites and then
    // the 24 colours; a later source without colours adds whites for its own vertices.
    const auto add = [&](auto& list, const auto& added, auto padding) {
        if (list.empty() && added.empty()) return;
        list.resize(start, padding);
        list.insert(list.end(), added.begin(), added.end());
        list.resize(start + detail.VertexCount, padding);
    };
    static const std::vector<Vector2> none;
    add(Vertices, scratch.TempVertices, Vectors::ZERO);
    add(Normals, scratch.TempNormals, Vectors::UP);
    add(Color32, scratch.TempColor32, Color::WHITE);
    add(Emissions, source.Emissions, 0.0f);
    add(Uvs, scratch.TempUVs, Vector2());
    if (_uvs2) add(*_uvs2, none, Vector2());
    if (_uvs3) add(*_uvs3, none, Vector2());
    Triangles.resize(TriangleOffset);
    Triangles.insert(Triangles.end(), scratch.TempIndices.begin(), scratch.TempIndices.end());
    Decals.resize(DecalOffset);
    for (const MeshDecal& decal : source.Decals) Decals.push_back(decal.Transformed(placement));

    VertexOffset += detail.VertexCount;
    TriangleOffset += detail.IndexCount;
    DecalOffset += detail.DecalCount;
    ++MeshOffset;
}

// The source must have been appended first, as its detail gives the range. Resizing brings a
// channel that was just made up to the vertex count; the span is good until that list next grows.
std::span<Vector2> MeshArrays::SourceUvs(size_t channel, const SubMeshDetail& detail) {
    std::vector<Vector2>& list = channel == 0 ? Uvs : channel == 1 ? Uvs2() : Uvs3();
    list.resize(Vertices.size());
    return std::span(list).subspan(detail.VertexStart, detail.VertexCount);
}

// If 24 vertices at 40 have left, a source at 64 moves to 40 and its indices drop by 24. Each
// exchange stores the old offset as the source's new start and moves the offset past it.
void MeshArrays::CopyMeshToCurrentOffset(SubMeshDetail& detail) {
    if (detail.VertexStart != VertexOffset) {
        ForEachList([&](auto& list) { CopyDownwards(list, detail.VertexStart, VertexOffset, detail.VertexCount); });
        CopyDownwardsAndAdd(Triangles, detail.IndexStart, TriangleOffset, detail.IndexCount,
                            VertexOffset - detail.VertexStart);
    }
    // Outside the test, since decals have their own offset and may have to move when the vertices
    // do not.
    CopyDownwards(Decals, detail.DecalStart, DecalOffset, detail.DecalCount);
    detail.VertexStart = std::exchange(VertexOffset, VertexOffset + detail.VertexCount);
    detail.IndexStart = std::exchange(TriangleOffset, TriangleOffset + detail.IndexCount);
    detail.DecalStart = std::exchange(DecalOffset, DecalOffset + detail.DecalCount);
    detail.MeshIndex = MeshOffset++;
}

void MeshArrays::CutOffUnusedListRange() {
    // The smaller of the two lengths leaves an empty list empty instead of padding it.
    ForEachList([this](auto& list) { list.resize(std::min(Count(list), VertexOffset)); });
    Triangles.resize(TriangleOffset);
    Decals.resize(DecalOffset);
}

void MeshArrays::Reset() {
    VertexOffset = TriangleOffset = MeshOffset = DecalOffset = 0;
    // The extra channels are emptied but still exist, so the next container treats them as not
    // set.
    ForEachList([](auto& list) { list.clear(); });
    Triangles.clear();
    Decals.clear();
}

}  // namespace Korrin::inline Render::inline MeshMerge
