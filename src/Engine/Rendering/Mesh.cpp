/*
 * Keeps a mesh's vertices in memory and a copy of them on the GPU, and makes each only when it is
 * first needed. Data composes the parts once; Edit hands out the result and drops the cached
 * bounds and the upload, which GetBounds and Draw then renew. Changes made through an older
 * reference after that go unnoticed.
 */
#include "Engine/Rendering/Mesh.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Mesh, Asset) {
    type.Check(&Mesh::Validate);
    FIELD(_Parts);
}

namespace {

struct Vertex {
    Vector3 Position;
    Vector3 Normal;
    uint32_t Rgba;
    Vector3 UvAndEmission;
};

template <class T>
T ValueOr(const std::vector<T>& values, size_t index, T fallback) {
    return index < values.size() ? values[index] : fallback;
}

void CheckParts(const std::vector<MeshPart>& parts, ContentCheck& check) {
    for (const MeshPart& part : parts) {
        if (part.Shape == PartShape::None && part.Profile.empty() && part.Outline.empty() && !part.Model &&
            part.Parts.empty()) {
            check.Report("A part needs a Shape, Profile, Outline, Model or Parts");
        }
        CheckParts(part.Parts, check);
    }
}

}  // namespace

MeshDecal MeshDecal::Transformed(const Matrix4& matrix) const {
    // The centre moves as a point and the two edges as directions, so moving a patch does not
    // stretch it.
    return {Kind, Tint, MultiplyPoint(matrix, Center), MultiplyVector(matrix, Right), MultiplyVector(matrix, Forward)};
}

const MeshData& Mesh::Data() {
    // The flag is set first, so a model that contains itself finds itself empty.
    if (!std::exchange(_composed, true) && !_Parts.empty()) _data = ComposeMesh(_Parts);
    return _data;
}

MeshData& Mesh::Edit() {
    // Composing comes first, since a later composition would overwrite the edit.
    Data();
    _bounds.reset();
    _uploaded = false;
    return _data;
}

Bounds Mesh::GetBounds() {
    if (_bounds) return *_bounds;
    const std::vector<Vector3>& positions = Data().Positions;
    // Grows from the first vertex, because the origin may lie outside the mesh.
    _bounds = Bounds{ValueOr(positions, 0, {})};
    for (const Vector3& position : positions) _bounds->Encapsulate(position);
    return *_bounds;
}

void Mesh::Draw(const Gpu::DrawState& state, const std::vector<MeshInstance>& instances, std::optional<size_t> part) {
    // The flag is set even when the upload fails, so a bad mesh logs its error once per edit and
    // not at every draw.
    if (!std::exchange(_uploaded, true)) Upload();
    if (!_geometry) return;
    if (!part) return _geometry->DrawInstances(state, instances);
    // Sub-meshes of 6 and 9 indices give the starts 0, 6 and 15: part 1 draws 9 indices from 6 on,
    // and part 2 draws nothing.
    if (*part + 1 >= _partStarts.size()) return;
    _geometry->DrawInstances(state, instances, _partStarts[*part], _partStarts[*part + 1] - _partStarts[*part]);
}

void Mesh::Upload() {
    const MeshData& data = Data();
    std::vector<uint32_t> indices;
    _partStarts = {0};
    for (const std::vector<uint32_t>& subMesh : data.SubMeshes) {
        indices.insert(indices.end(), subMesh.begin(), subMesh.end());
        _partStarts.push_back(indices.size());
    }
    if (std::ranges::any_of(indices, [&](uint32_t index) { return index >= data.Positions.size(); })) {
        _geometry.reset();
        return Log::Write(LogType::Error, "A triangle names a vertex that the mesh does not have", this);
    }

    std::vector<Vertex> vertices;
    for (size_t i = 0; i < data.Positions.size(); ++i) {
        vertices.push_back({data.Positions[i],
                            ValueOr(data.Normals, i, Vectors::UP),
                            ValueOr(data.Colors, i, Color::WHITE).ToRgba8(),
                            {ValueOr(data.Uvs[0], i, {}), ValueOr(data.Emissions, i, 0.0f)}});
    }
    using enum Gpu::Attribute;
    // The first list must match Vertex field by field. The six Float4 are a MeshInstance: four for
    // its matrix, one each for Tint and Floats.
    if (!_geometry) _geometry.emplace(std::vector{Float3, Float3, Rgba8, Float3}, std::vector(6, Float4));
    _geometry->Upload(vertices, indices, _dynamic ? Gpu::BufferUsage::Dynamic : Gpu::BufferUsage::Static);
}

void Mesh::Validate(ContentCheck& check) const {
    CheckParts(_Parts, check);
}

}  // namespace Engine
