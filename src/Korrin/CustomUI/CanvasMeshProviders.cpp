#include "Korrin/CustomUI/CanvasMeshProviders.h"

#include <cmath>
#include <ranges>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/SkinnedMeshRenderer.h"
#include "Engine/Rendering/Sprite.h"

namespace Korrin {
inline namespace CanvasMeshRendering {

REFLECT(ACanvasMeshProvider, Component) {
    FIELD(UVChannel);
}

REFLECT(CanvasMeshProvider, ACanvasMeshProvider) {
    FIELD(_Mesh);
    FIELD(_Material);
}

REFLECT(CanvasMultiMeshProvider, ACanvasMeshProvider) {
    FIELD(_TemplateToRender);
    FIELD(_Material);
}

REFLECT(CanvasSceneMeshProvider, ACanvasMeshProvider) {
    FIELD(_MeshRenderer);
}

REFLECT(CanvasSkinnedMeshProvider, CanvasSceneMeshProvider) {}

namespace {

struct Triangle {
    const uint32_t* Corners;
    float Depth;
};

/// Shared, since these meshes are rebuilt every frame.
struct Scratch {
    Color DrawColor;
    std::vector<Vector3> Positions;
    std::vector<Triangle> Triangles;
    MeshData Baked;
};

EngineLocal<Scratch> scratch;

void AddSortedTriangles(UIMesh& builder, const std::vector<uint32_t>& indices, uint32_t start) {
    const std::vector<Vector3>& positions = scratch->Positions;
    std::vector<Triangle>& triangles = scratch->Triangles;
    triangles.clear();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 a = positions.at(indices[i]), b = positions.at(indices[i + 1]), c = positions.at(indices[i + 2]);
        if (Cross(b - a, c - a).z <= 0) triangles.push_back({&indices[i], a.z + b.z + c.z});
    }
    std::ranges::stable_sort(triangles, std::greater(), &Triangle::Depth);
    for (const auto& [corners, depth] : triangles)
        builder.AddTriangle(start + corners[0], start + corners[1], start + corners[2]);
}

}  // namespace

Sprite* ACanvasMeshProvider::GetMainTexture() const {
    const Material* material = GetMaterial();
    return material ? material->Textures.GetOr("_MainTex").Get() : nullptr;
}

void ACanvasMeshProvider::UpdateDrawColor(Color tint) const {
    if (const Material* material = GetMaterial()) tint = tint * material->Tint;
    // Vertices keep eight bits a channel, as the canvas stores them.
    const auto byte = [](float channel) { return std::nearbyint(Math::Clamp01(channel) * 255) / 255; };
    scratch->DrawColor = {byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
}

void ACanvasMeshProvider::AddMesh(UIMesh& builder, const MeshData& mesh, const Matrix4& transformation) const {
    const Color tint = scratch->DrawColor;
    const auto start = static_cast<uint32_t>(builder.Vertices.size());
    const Matrix4 normalTransform = glm::transpose(glm::inverse(transformation));
    // A channel that no mesh has reads as missing coordinates.
    static const std::vector<Vector2> NONE;
    const bool known = UVChannel >= 0 && static_cast<size_t>(UVChannel) < mesh.Uvs.size();
    const std::vector<Vector2>& uvs = known ? mesh.Uvs[static_cast<size_t>(UVChannel)] : NONE;
    scratch->Positions.clear();
    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        const Vector3 normal = i < mesh.Normals.size() ? mesh.Normals[i] : Vectors::FORWARD;
        builder.Vertices.push_back(
            {.Position = scratch->Positions.emplace_back(MultiplyPoint(transformation, mesh.Positions[i])),
             .Tint = i < mesh.Colors.size() ? tint * mesh.Colors[i] : tint,
             .Uv = i < uvs.size() ? uvs[i] : Vector2(),
             .Channel1 = Vector4(Normalized(MultiplyVector(normalTransform, normal)), 0),
             .Channel2 = transformation[0]});
    }
    for (const std::vector<uint32_t>& indices : mesh.SubMeshes) AddSortedTriangles(builder, indices, start);
}

void CanvasMeshProvider::OnPopulateMesh(UIMesh& builder, const Matrix4& transformation, Color tint) {
    if (!_Mesh) return;
    UpdateDrawColor(tint);
    AddMesh(builder, _Mesh->Data(), transformation);
}

void CanvasMultiMeshProvider::OnPopulateMesh(UIMesh& builder, const Matrix4& transformation, Color tint) {
    if (!_TemplateToRender) return;
    UpdateDrawColor(tint);
    for (const MeshRenderer* part : _TemplateToRender->GetComponentsInChildren<MeshRenderer>() | std::views::reverse) {
        if (part->GetMesh()) AddMesh(builder, part->GetMesh()->Data(), transformation * part->Owner().LocalToWorld());
    }
}

void CanvasSceneMeshProvider::OnPopulateMesh(UIMesh& builder, const Matrix4& transformation, Color tint) {
    if (!_MeshRenderer || !_MeshRenderer->GetMesh()) return;
    UpdateDrawColor(tint);
    AddMesh(builder, _MeshRenderer->GetMesh()->Data(), transformation);
}

Material* CanvasSceneMeshProvider::GetMaterial() const {
    return _MeshRenderer ? &_MeshRenderer->GetMaterial() : nullptr;
}

void CanvasSceneMeshProvider::SetMaterial(Ref<Material> material) {
    _MeshRenderer->SetMaterial(std::move(material));
}

void CanvasSceneMeshProvider::Reset() {
    _MeshRenderer = GetComponent<MeshRenderer>();
}

void CanvasSkinnedMeshProvider::OnPopulateMesh(UIMesh& builder, const Matrix4& transformation, Color tint) {
    const auto skinned = Cast<SkinnedMeshRenderer>(_MeshRenderer);
    if (!skinned || !skinned->GetMesh()) return;
    skinned->BakeMesh(scratch->Baked);
    UpdateDrawColor(tint);
    AddMesh(builder, scratch->Baked, transformation);
}

}  // namespace CanvasMeshRendering
}  // namespace Korrin
