#include "Engine/Rendering/MeshRenderer.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {

REFLECT(MeshRenderer, Renderer) {
    FIELD(_Mesh);
    FIELD(_Material);
}

float MeshRenderer::GetFloat(const std::string& name) const {
    return Floats().GetOr(name, GetMaterial().GetFloat(name));
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    if (!_Mesh) return std::nullopt;
    return ToWorld(_Mesh->GetBounds());
}

void MeshRenderer::Submit(DrawList& list) const {
    if (!_Mesh) return;
    const Material& material = GetMaterial();
    const MeshInstance instance{Owner().LocalToWorld(), Tint * material.Tint, material.PackObjectFloats(Floats())};
    list.AddMesh(*_Mesh, material, instance, SortingOrder);
}

}  // namespace Engine
