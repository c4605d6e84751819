#include "Korrin/Utils/VisualPresets/VisualSwitchers.h"

#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"
#include "Korrin/Utils/VisualPresets/VisualPresets.h"

namespace Korrin {

REFLECT(StringVisualSwitcher, AVisualSwitcher) {}
REFLECT(LocalizedStringVisualSwitcher, StringVisualSwitcher) {}
REFLECT(ColorVisualSwitcher, AVisualSwitcher) {}
REFLECT(ParticleSystemColorVisualSwitcher, ColorVisualSwitcher) {}
REFLECT(SpriteRendererColorVisualSwitcher, ColorVisualSwitcher) {}
REFLECT(GradientVisualSwitcher, AVisualSwitcher) {}
REFLECT(SpriteVisualSwitcher, AVisualSwitcher) {}
REFLECT(SpriteRendererSpriteVisualSwitcher, SpriteVisualSwitcher) {}
REFLECT(RendererMaterialVisualSwitcher, AVisualSwitcher) {}
REFLECT(RendererMaterialMainTextureSpriteVisualSwitcher, AVisualSwitcher) {}
REFLECT(TemplateVisualSwitcher, AVisualSwitcher) {
    type.Check(&TemplateVisualSwitcher::CheckElements);
    FIELD(_CheckIfSameTemplate);
}

namespace {

template <class... Kinds>
bool IsAnyOf(Object& object) {
    return (Cast<Kinds>(&object) || ...);
}

/// Null unless the value is a handle to a T that exists.
template <class T>
T* HandleIn(const std::any& value) {
    const auto* handle = std::any_cast<Ref<T>>(&value);
    return handle && *handle ? handle->Get() : nullptr;
}

void WarnOfMissing(std::string_view what, const ABaseVisualID& visualID) {
    Debug::LogWarningFormat("TemplateVisualSwitcher: {} of ID {} is null!", what, visualID.ToString());
}

}  // namespace

bool StringVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<Text>(object);
}

void StringVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    Text& text = *Cast<Text>(&target);
    if (const auto* plain = std::any_cast<std::string>(&value)) text.SetText(*plain);
    if (const auto* localized = std::any_cast<LocalizedString>(&value)) text.SetString(*localized);
}

void LocalizedStringVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    if (std::any_cast<LocalizedString>(&value)) StringVisualSwitcher::ApplyValue(target, value);
}

bool ColorVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<Graphic, SpriteRenderer, ParticleSystem>(object);
}

void ColorVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    const auto* color = std::any_cast<Color>(&value);
    if (!color) return;
    if (auto* graphic = Cast<Graphic>(&target)) graphic->SetColor(*color);
    if (auto* renderer = Cast<Renderer>(&target)) renderer->Tint = *color;
}

bool ParticleSystemColorVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<ParticleSystem>(object);
}

bool SpriteRendererColorVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<SpriteRenderer>(object);
}

bool GradientVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<Text>(object);
}

void GradientVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    const auto* gradient = std::any_cast<ColorGradient>(&value);
    if (!gradient) return;
    Cast<Text>(&target)->SetCornerColors(*gradient);
}

bool SpriteVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<Image, SpriteRenderer>(object);
}

void SpriteVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    Sprite* sprite = HandleIn<Sprite>(value);
    if (!sprite) return;
    if (auto* image = Cast<Image>(&target)) image->SetSprite(sprite);
    if (auto* renderer = Cast<SpriteRenderer>(&target)) renderer->SetSprite(sprite);
}

bool SpriteRendererSpriteVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<SpriteRenderer>(object);
}

bool RendererMaterialVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<MeshRenderer>(object);
}

bool RendererMaterialSlot::Exists() const {
    return _Renderer && _MaterialIndex >= 0 && std::cmp_less(_MaterialIndex, _Renderer->GetSharedMaterials().size());
}

void RendererMaterialVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    ApplyElement({}, target, value);
}

void RendererMaterialVisualSwitcher::ApplyElement(const VisualSwitcherElement& element, Object& target,
                                                  const std::any& value) {
    Material* material = HandleIn<Material>(value);
    const RendererMaterialSlot slot{Cast<MeshRenderer>(&target), element.MaterialIndex()};
    if (!material || !slot.Exists()) return;
    std::vector<Ref<Material>> materials = slot.Renderer()->GetSharedMaterials();
    materials[slot.MaterialIndex()] = material;
    slot.Renderer()->SetSharedMaterials(std::move(materials));
}

bool RendererMaterialMainTextureSpriteVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<MeshRenderer>(object);
}

void RendererMaterialMainTextureSpriteVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    ApplyElement({}, target, value);
}

void RendererMaterialMainTextureSpriteVisualSwitcher::ApplyElement(const VisualSwitcherElement& element, Object& target,
                                                                   const std::any& value) {
    Sprite* sprite = HandleIn<Sprite>(value);
    const RendererMaterialSlot slot{Cast<MeshRenderer>(&target), element.MaterialIndex()};
    if (!sprite || !slot.Exists()) return;
    slot.Renderer()->OwnMaterials()[slot.MaterialIndex()]->Textures["_MainTex"] = sprite;
}

bool TemplateVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<SceneObject>(object);
}

void TemplateVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    const auto* original = std::any_cast<Ref<SceneObject>>(&value);
    if (!original || !original->Get()) return;
    if (!*original)
        return WarnOfMissing("Template", *std::ranges::find_if(_Elements, [&](const auto& element) {
                                              return element.Target() == &target && element.VisualId();
                                          })->VisualId());
    if (_CheckIfSameTemplate && *original == _currentTemplate) return;

    SceneObject& parent = *Cast<SceneObject>(&target);
    TransformExtensions::DestroyChildren(parent);
    Instantiate(**original, &parent).SetLocalPosition(Vector3(0));
    _currentTemplate = *original;
}

void TemplateVisualSwitcher::CheckElements(ContentCheck& check) const {
    for (const VisualSwitcherElement& element : _Elements) {
        if (!element.VisualId()) continue;
        const auto* parent = Cast<SceneObject>(element.Target().Get());
        if (!element.Target()) {
            check.Report(fmt::format("Target is null in element {}", element.VisualId()->ToString()));
        } else if (parent && parent->ChildCount() > 1) {
            // Not a mistake when it is meant, so the checker lets it through and says it once.
            Debug::LogWarningFormat(
                "TemplateVisualSwitcher: '{}' has {} children, and all of them are destroyed before the template of "
                "ID {} is instantiated: this may give unexpected results",
                parent->Name(), parent->ChildCount(), element.VisualId()->ToString());
        }
    }
}

void TemplateVisualSwitcher::HandleLostTarget(const ABaseVisualID& visualID, const std::any& value) {
    if (HandleIn<SceneObject>(value)) WarnOfMissing("Parent", visualID);
}

}  // namespace Korrin
