#include "Engine/Rendering/Renderer.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Renderer, Component) {
    FIELD(Tint);
    FIELD(SortingOrder);
    FIELD(_Floats);
}

namespace {
EngineLocal<std::vector<Renderer*>> enabledRenderers;
}

std::span<Renderer* const> Renderer::All() {
    return *enabledRenderers;
}

float Renderer::GetFloat(const std::string& name) const {
    return _Floats.GetOr(name, name == "Opacity" ? 1 : 0);
}

void Renderer::OnEnable() {
    _place = enabledRenderers->size();
    enabledRenderers->push_back(this);
}

void Renderer::OnDisable() {
    std::vector<Renderer*>& renderers = *enabledRenderers;
    if (_place >= renderers.size() || renderers[_place] != this) return;
    renderers[_place] = renderers.back();
    renderers[_place]->_place = _place;
    renderers.pop_back();
}

Color Renderer::FadedTint() const {
    return _Floats.empty() ? Tint : Tint.WithAlpha(Tint.a * GetFloat("Opacity"));
}

float Renderer::UniformScale() const {
    const Vector3 scale = Owner().WorldScale();
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

Bounds Renderer::ToWorld(const Bounds& local) const {
    const Matrix4& matrix = Owner().LocalToWorld();
    Bounds world{MultiplyPoint(matrix, local.center)};
    for (int axis = 0; axis < 3; ++axis) world.extents += glm::abs(Vector3(matrix[axis])) * local.extents[axis];
    return world;
}

}  // namespace Engine
