#include "Korrin/Render/MeshMerge/MeshArrays.h"

#include "Engine/Core/Exception.h"

namespace Korrin {

namespace {

template <class T>
int Count(const std::vector<T>& list) {
    return static_cast<int>(list.size());
}

}  // namespace

template <class Visit>
void MeshArrays::ForEachList(const MeshData& source, Visit visit) {
    visit(_mesh.Positions, source.Positions, Vectors::ZERO);
    visit(_mesh.Normals, source.Normals, Vectors::UP);
    visit(_mesh.Colors, source.Colors, Color::WHITE);
    visit(_mesh.Emissions, source.Emissions, 0.0f);
    visit(_mesh.Uvs[0], source.Uvs[0], Vector2());
    // The further channels belong to the modifications.
    for (const size_t channel : {1, 2}) visit(_mesh.Uvs[channel], std::vector<Vector2>(), Vector2());
}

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

MeshArrays::MeshArrays(MeshData& merged) : _mesh(merged) {
    _mesh.SubMeshes.resize(1);
}

void MeshArrays::Append(const MeshData& source, const Matrix4& placement, SubMeshDetail& detail) {
    std::vector<uint32_t>& indices = _mesh.SubMeshes[0];
    const int start = detail.VertexStart = Count(_mesh.Positions);
    detail.VertexCount = Count(source.Positions);
    detail.IndexStart = Count(indices);
    detail.IndexCount = IndexCountOf(source);
    detail.DecalStart = Count(_mesh.Decals);
    detail.DecalCount = Count(source.Decals);

    ForEachList(source, [&](auto& list, const auto& added, auto padding) {
        if (list.empty() && added.empty()) return;
        list.resize(start, padding);
        list.insert(list.end(), added.begin(), added.end());
        list.resize(start + detail.VertexCount, padding);
    });
    for (size_t i = start; i < _mesh.Positions.size(); ++i)
        _mesh.Positions[i] = MultiplyPoint(placement, _mesh.Positions[i]);
    for (size_t i = start; i < _mesh.Normals.size(); ++i)
        _mesh.Normals[i] = Normalized(MultiplyVector(placement, _mesh.Normals[i]));
    for (int i = 0; i < detail.IndexCount; ++i) indices.push_back(source.SubMeshes[0][i] + start);
    for (const MeshDecal& decal : source.Decals) _mesh.Decals.push_back(decal.Transformed(placement));
}

std::span<Vector2> MeshArrays::Uvs(size_t channel, const SubMeshDetail& detail) {
    _mesh.Uvs.at(channel).resize(_mesh.Positions.size());
    return std::span(_mesh.Uvs[channel]).subspan(detail.VertexStart, detail.VertexCount);
}

void MeshArrays::CopyMeshToCurrentOffset(SubMeshDetail& detail) {
    ForEachList(_mesh, [&](auto& list, const auto&, auto) {
        CopyDownwards(list, detail.VertexStart, _vertexOffset, detail.VertexCount);
    });
    CopyDownwards(_mesh.Decals, detail.DecalStart, _decalOffset, detail.DecalCount);
    CopyDownwardsAndAdd(_mesh.SubMeshes[0], detail.IndexStart, _triangleOffset, detail.IndexCount,
                        _vertexOffset - detail.VertexStart);
    detail.VertexStart = std::exchange(_vertexOffset, _vertexOffset + detail.VertexCount);
    detail.IndexStart = std::exchange(_triangleOffset, _triangleOffset + detail.IndexCount);
    detail.DecalStart = std::exchange(_decalOffset, _decalOffset + detail.DecalCount);
}

void MeshArrays::CutOffUnusedListRange() {
    ForEachList(_mesh, [this](auto& list, const auto&, auto) { list.resize(std::min(Count(list), _vertexOffset)); });
    _mesh.SubMeshes[0].resize(_triangleOffset);
    _mesh.Decals.resize(_decalOffset);
}

}  // namespace Korrin
