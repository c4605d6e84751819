/*
 * Holds what renderers share: the list of enabled ones, named floats with their fades, and the
 * tint and bounds that drawing needs. Fades have no update of their own: reading through Floats
 * first settles them into _Floats, so code that needs current values must go through it.
 */
#include "Engine/Rendering/Renderer.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"

namespace Engine {

REFLECT(Renderer, Component) {
    FIELD(Tint);
    FIELD(SortingOrder);
    FIELD(_Floats);
}

namespace {
EngineLocal<std::vector<Renderer*>> enabledRenderers;

/// The game time at which this frame began, at which its fades are shown.
double FrameStart() {
    return Time::GameTime() - Time::DeltaTime();
}
}  // namespace

std::span<Renderer* const> Renderer::All() {
    return *enabledRenderers;
}

float Renderer::GetFloat(const std::string& name) const {
    // Opacity counts as 1 when unset, so a renderer without it is not invisible.
    return Floats().GetOr(name, name == "Opacity" ? 1 : 0);
}

void Renderer::SetFloat(const std::string& name, float value) {
    // A fade left running would overwrite the new value at the next read.
    if (!_fades.empty()) _fades.erase(name);
    _Floats[name] = value;
}

void Renderer::FadeFloat(const std::string& name, const FloatFade& fade) {
    // Replaces a running fade of that name. Counting from the frame's start, it shows its first
    // value in this frame: at time 5.00 with a step of 0.02 it starts at 4.98.
    _fades.insert_or_assign(name, {fade, FrameStart()});
}

void Renderer::ClearFloats() {
    _fades.clear();
    _Floats.clear();
}

const OrderedMap<std::string, float>& Renderer::Floats() const {
    if (!_fades.empty()) SettleFades();
    return _Floats;
}

void Renderer::SettleFades() const {
    const double now = FrameStart();
    const auto elapsed = [now](const RunningFade& running) { return static_cast<float>(now - running.Start); };
    for (const auto& [name, running] : _fades) _Floats[name] = running.Fade.At(elapsed(running));
    // Erased only after the values are written, so a finished fade leaves its last value behind.
    _fades.EraseIf([&](const auto& entry) { return elapsed(entry.second) >= entry.second.Fade.Duration; });
}

MaterialPropertyBlock Renderer::GetPropertyBlock() const {
    MaterialPropertyBlock block = _block ? *_block : MaterialPropertyBlock();
    block.Floats = Floats();
    return block;
}

void Renderer::SetPropertyBlock(MaterialPropertyBlock block) {
    _fades.clear();
    _Floats = std::exchange(block.Floats, {});
    _block = std::make_unique<MaterialPropertyBlock>(std::move(block));
}

std::optional<Color> Renderer::BlockColor() const {
    const Vector4* color = _block ? _block->Vectors.Find("_Color") : nullptr;
    return color ? std::optional(Color{color->r, color->g, color->b, color->a}) : std::nullopt;
}

void Renderer::OnEnable() {
    _place = enabledRenderers->size();
    enabledRenderers->push_back(this);
}

void Renderer::OnDisable() {
    std::vector<Renderer*>& renderers = *enabledRenderers;
    // A place that no longer holds this renderer means it is not in the list, so a repeated call
    // does nothing.
    if (_place >= renderers.size() || renderers[_place] != this) return;
    // The last renderer fills the gap, which avoids shifting the rest but changes their order.
    // Removing A from [A, B, C] leaves [C, B], and C's place becomes 0.
    renderers[_place] = renderers.back();
    renderers[_place]->_place = _place;
    renderers.pop_back();
}

Color Renderer::FadedTint() const {
    const Color tint = _block ? Tint * BlockColor().value_or(Color::WHITE) : Tint;
    return Floats().empty() ? tint : tint.WithAlpha(tint.a * GetFloat("Opacity"));
}

float Renderer::UniformScale() const {
    const Vector3 scale = Owner().WorldScale();
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

Bounds Renderer::ToWorld(const Bounds& local) const {
    const Matrix4& matrix = Owner().LocalToWorld();
    Bounds world{MultiplyPoint(matrix, local.center)};
    // Absolute values of the axes give the box around the turned box: extents (2, 1, 1) turned 90
    // degrees about z become (1, 2, 1).
    for (int axis = 0; axis < 3; ++axis) world.extents += glm::abs(Vector3(matrix[axis])) * local.extents[axis];
    return world;
}

}  // namespace Engine
