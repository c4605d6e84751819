/*
 * Flattens meshes into UI vertices and depth-sorted triangles. Each provider finds its mesh, calls
 * UpdateDrawColor and then AddMesh, which places the vertices and hands each sub-mesh to
 * AddSortedTriangles. These steps pass the colour and the placed points through one shared scratch
 * object, so the colour has to be set before a mesh is added, and the points belong to the mesh
 * added last. A provider whose source is not set adds nothing.
 */
#include "Korrin/CustomUI/CanvasMeshProviders.h"

#include <cmath>
#include <ranges>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/SkinnedMeshRenderer.h"
#include "Engine/Rendering/Sprite.h"

namespace Korrin {
inline namespace CustomUI {
inline namespace CanvasMeshRendering {

// The material is registered by the derived providers that keep one; those over a renderer use the
// renderer's instead.
REFLECT(ACanvasMeshProvider, Component) {
    FIELD(UVChannel);
}

REFLECT(CanvasMeshProvider, ACanvasMeshProvider) {
    FIELD(_mesh).Alias("_Mesh");
    FIELD(_material).Alias("_Material");
}

REFLECT(CanvasMultiMeshProvider, ACanvasMeshProvider) {
    FIELD(_templateToRender).Alias("_TemplateToRender");
    FIELD(_material).Alias("_Material");
}

REFLECT(CanvasSceneMeshProvider, ACanvasMeshProvider) {
    FIELD(_meshRenderer).Alias("_MeshRenderer");
}

REFLECT(CanvasSkinnedMeshProvider, CanvasSceneMeshProvider) {}

namespace {

/// Shared, since these meshes are rebuilt every frame.
struct Scratch {
    Color DrawColor;
    // The corners of the mesh being added, already placed and indexed as in the mesh, without the
    // offset into the builder.
    std::vector<Vector3> Positions;
    std::vector<ACanvasMeshProvider::Triangle> Triangles;
    MeshData Baked;
};

EngineLocal<Scratch> scratch;

void AddSortedTriangles(UIMesh& builder, const std::vector<uint32_t>& indices, uint32_t start) {
    using Triangle = ACanvasMeshProvider::Triangle;
    const std::vector<Vector3>& positions = scratch->Positions;
    std::vector<Triangle>& triangles = scratch->Triangles;
    triangles.clear();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Triangle& triangle = triangles.emplace_back(Triangle{.v1 = static_cast<int>(indices[i]),
                                                             .v2 = static_cast<int>(indices[i + 1]),
                                                             .v3 = static_cast<int>(indices[i + 2])});
        const Vector3 a = positions.at(indices[i]), b = positions.at(indices[i + 1]), c = positions.at(indices[i + 2]);
        // Left as a sum, since dividing all of them by three would not change the order.
        triangle.z = a.z + b.z + c.z;
        triangle.normal = Cross(b - a, c - a);
    }
    // The view looks towards +z: the farthest are drawn first, and those that face away not at all.
    std::ranges::stable_sort(triangles, std::greater(), &Triangle::z);
    for (const Triangle& triangle : triangles) {
        // For corners (0,0), (1,0), (0,1) at one depth the cross product is (0,0,1), so the
        // triangle is left out; in the reverse order it gives (0,0,-1) and is drawn. One seen
        // edge-on gives 0 and is kept.
        if (triangle.normal.z > 0) continue;
        builder.AddTriangle(start + static_cast<uint32_t>(triangle.v1), start + static_cast<uint32_t>(triangle.v2),
                            start + static_cast<uint32_t>(triangle.v3));
    }
}

}  // namespace

Matrix4 ACanvasMeshProvider::NormalTransform(const Matrix4& transformation) {
    // Keeps normals at right angles to their surface under uneven scale: stretching x by 2 halves
    // the x of a normal.
    return glm::transpose(glm::inverse(transformation));
}

Sprite* ACanvasMeshProvider::GetMainTexture() const {
    const Material* material = GetMaterial();
    return material ? material->Textures.GetOr("_MainTex").Get() : nullptr;
}

void ACanvasMeshProvider::UpdateDrawColor(Color tint) const {
    if (const Material* material = GetMaterial()) tint = tint * material->Tint;
    // Vertices keep eight bits a channel, as the canvas stores them.
    const auto byte = [](float channel) { return std::nearbyint(Math::Clamp01(channel) * 255) / 255; };
    // Rounds to steps of 1/255: 0.5 becomes 128/255, about 0.502, and 1.5 is clamped to 1 first.
    scratch->DrawColor = {byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
}

void ACanvasMeshProvider::AddMesh(UIMesh& builder, const MeshData& mesh, const Matrix4& transformation,
                                  const Matrix4& normalTransform) const {
    const Color tint = scratch->DrawColor;
    // Taken before any vertex is added: with 8 vertices present, index 3 of this mesh becomes 11.
    const auto start = static_cast<uint32_t>(builder.Vertices.size());
    // A channel that no mesh has reads as missing coordinates.
    static const std::vector<Vector2> NONE;
    // The sign is tested before the cast, since a negative channel would turn into a huge index.
    const bool known = UVChannel >= 0 && static_cast<size_t>(UVChannel) < mesh.Uvs.size();
    const std::vector<Vector2>& uvs = known ? mesh.Uvs[static_cast<size_t>(UVChannel)] : NONE;
    scratch->Positions.clear();
    // Positions decide the vertex count; where the other lists are shorter, a vertex gets a
    // forward normal, the plain tint or default coordinates.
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

void CanvasMeshProvider::OnPopulateMesh(UIMesh& builder, const Matrix4& transformation, const Matrix4& normalsTransform,
                                        Color tint) {
    if (!_mesh) return;
    UpdateDrawColor(tint);
    AddMesh(builder, _mesh->Data(), transformation, normalsTransform);
}

void CanvasMultiMeshProvider::OnPopulateMesh(UIMesh& builder, const Matrix4& transformation, const Matrix4&,
                                             Color tint) {
    if (!_templateToRender) return;
    UpdateDrawColor(tint);
    // Walked backwards, so the first parts are added last. Depth is sorted only within a sub-mesh,
    // so this order decides which part covers another.
    for (const MeshRenderer* part : _templateToRender->GetComponentsInChildren<MeshRenderer>() | std::views::reverse) {
        if (!part->GetMesh()) continue;
        // A part turned within the model turns its normals with it.
        const Matrix4 placed = transformation * part->Owner().LocalToWorld();
        AddMesh(builder, part->GetMesh()->Data(), placed, NormalTransform(placed));
    }
}

void CanvasSceneMeshProvider::OnPopulateMesh(UIMesh& builder, const Matrix4& transformation,
                                             const Matrix4& normalsTransform, Color tint) {
    if (!_meshRenderer || !_meshRenderer->GetMesh()) return;
    UpdateDrawColor(tint);
    AddMesh(builder, _meshRenderer->GetMesh()->Data(), transformation, normalsTransform);
}

// The base class asks this method too, so the tint and the main texture also follow the renderer's
// material.
Material* CanvasSceneMeshProvider::GetMaterial() const {
    return _meshRenderer ? &_meshRenderer->GetMaterial() : nullptr;
}

void CanvasSceneMeshProvider::SetMaterial(Ref<Material> material) {
    _meshRenderer->SetMaterial(std::move(material));
}

void CanvasSceneMeshProvider::Reset() {
    _meshRenderer = GetComponent<MeshRenderer>();
}

void CanvasSkinnedMeshProvider::Reset() {
    CanvasSceneMeshProvider::Reset();
    Owner().SetLocalScale(Vectors::ONE);
}

void CanvasSkinnedMeshProvider::OnPopulateMesh(UIMesh& builder, const Matrix4& transformation,
                                               const Matrix4& normalsTransform, Color tint) {
    const auto skinned = Cast<SkinnedMeshRenderer>(_meshRenderer);
    if (!skinned || !skinned->GetMesh()) return;
    // The next skinned provider overwrites this pose, so it has to be added to the builder before
    // another one is baked.
    skinned->BakeMesh(scratch->Baked);
    UpdateDrawColor(tint);
    // The pose is baked in the renderer's own space, so the placement scales it once, as any other mesh.
    AddMesh(builder, scratch->Baked, transformation, normalsTransform);
}

}  // namespace CanvasMeshRendering
}  // namespace CustomUI
}  // namespace Korrin
