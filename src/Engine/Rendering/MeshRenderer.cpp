#include "Engine/Rendering/MeshRenderer.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {

REFLECT(MeshRenderer, Renderer) {
    FIELD(_Mesh);
    FIELD(_Material);
}

Mesh& MeshRenderer::OwnMesh() {
    if (_ownMesh && _ownMesh == _Mesh) return *_Mesh;
    const auto copy = New<Mesh>();
    if (_Mesh) copy->Edit() = _Mesh->Data();
    _ownMesh = _Mesh = copy;
    return *copy;
}

Material& MeshRenderer::MaterialWithBlock() const {
    if (!_materialWithBlock) _materialWithBlock = New<Material>();
    Material& material = *_materialWithBlock;
    material.CopyFrom(GetMaterial());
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
    const Material& material = HasPropertyBlock() ? MaterialWithBlock() : GetMaterial();
    const MeshInstance instance{Owner().LocalToWorld(), Tint * material.Tint, material.PackObjectFloats(Floats())};
    list.AddMesh(mesh, material, instance, SortingOrder);
}

}  // namespace Engine
