/*
 * Submits a mesh to the draw list with one or several materials, and makes private copies of
 * either on request. Mesh and materials are shared until OwnMesh or OwnMaterials puts copies in
 * their place; weak references remember which ones are private. When the renderer has a property
 * block, SubmitPart draws with a merged material of its own instead of the shared one.
 */
#include "Engine/Rendering/MeshRenderer.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {

REFLECT(MeshRenderer, Renderer) {
    type.AfterLoad(&MeshRenderer::TakeSingleMaterial);
    FIELD(_Mesh);
    FIELD(_Material);
    FIELD(_Materials);
}

void MeshRenderer::TakeSingleMaterial() {
    // Moves the material to the first slot, replacing one that the list already names there.
    if (Ref<Material> single = std::exchange(_Material, nullptr)) SetMaterial(std::move(single));
}

Material& MeshRenderer::GetMaterial() const {
    return !_Materials.empty() && _Materials[0] ? *_Materials[0] : Material::Default();
}

void MeshRenderer::SetMaterial(Ref<Material> material) {
    if (_Materials.empty()) return _Materials.push_back(std::move(material));
    _Materials[0] = std::move(material);
}

void MeshRenderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    _Materials = std::move(materials);
}

const std::vector<Ref<Material>>& MeshRenderer::OwnMaterials() {
    // One replaced, added or removed material is enough to have all of them copied again, so
    // references from an earlier call may then point to materials no longer drawn.
    if (std::ranges::equal(_ownMaterials, _Materials, [](const Weak<Material>& own, const Ref<Material>& shared) {
            return own && own == shared;
        })) {
        return _Materials;
    }
    _ownMaterials.clear();
    for (Ref<Material>& material : _Materials) {
        material = material ? material->Copy() : Material::Default().Copy();
        _ownMaterials.emplace_back(material);
    }
    return _Materials;
}

Mesh& MeshRenderer::OwnMesh() {
    // After SetMesh has put in another mesh this no longer matches, and that mesh is copied in
    // turn.
    if (_ownMesh && _ownMesh == _Mesh) return *_Mesh;
    const auto copy = New<Mesh>();
    if (_Mesh) copy->Edit() = _Mesh->Data();
    _ownMesh = _Mesh = copy;
    return *copy;
}

Material& MeshRenderer::MaterialWithBlock(size_t slot) const {
    if (_materialsWithBlock.size() <= slot) _materialsWithBlock.resize(slot + 1);
    if (!_materialsWithBlock[slot]) _materialsWithBlock[slot] = New<Material>();
    Material& material = *_materialsWithBlock[slot];
    // Starting afresh from the base at every call keeps values that have left the block from
    // lingering. The material is reused, so its contents last only until the next call for this
    // slot.
    material.CopyFrom(slot < _Materials.size() && _Materials[slot] ? *_Materials[slot] : GetMaterial());
    const MaterialPropertyBlock block = GetPropertyBlock();
    for (const auto& [name, value] : block.Floats) material.Floats[name] = value;
    for (const auto& [name, value] : block.Vectors) material.Vectors[name] = value;
    for (const auto& [name, value] : block.Textures) material.Textures[name] = value;
    material.Tint = BlockColor().value_or(material.Tint);
    return material;
}

float MeshRenderer::GetFloat(const std::string& name) const {
    return Floats().GetOr(name, GetMaterial().GetFloat(name));
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    if (!_Mesh) return std::nullopt;
    return ToWorld(_Mesh->GetBounds());
}

void MeshRenderer::Submit(DrawList& list) const {
    if (_Mesh) SubmitMesh(list, *_Mesh);
}

void MeshRenderer::SubmitMesh(DrawList& list, Mesh& mesh) const {
    if (_Materials.size() <= 1) return SubmitPart(list, mesh, 0, std::nullopt);
    const size_t parts = mesh.Data().SubMeshes.size();
    // Without this, parts - 1 would wrap around to a huge index.
    if (parts == 0) return;
    // Three materials on two sub-meshes draw parts 0, 1 and 1.
    for (size_t slot = 0; slot < _Materials.size(); ++slot) SubmitPart(list, mesh, slot, std::min(slot, parts - 1));
}

void MeshRenderer::SubmitPart(DrawList& list, Mesh& mesh, size_t slot, std::optional<size_t> part) const {
    const Material& base = slot < _Materials.size() && _Materials[slot] ? *_Materials[slot] : Material::Default();
    const Material& material = HasPropertyBlock() ? MaterialWithBlock(slot) : base;
    // Tint and object floats travel with the instance, so renderers that differ only in these can
    // still share a draw call.
    const MeshInstance instance{Owner().LocalToWorld(), Tint * material.Tint, material.PackObjectFloats(Floats())};
    list.AddMesh(mesh, material, instance, SortingOrder, part, slot == 0);
}

}  // namespace Engine
