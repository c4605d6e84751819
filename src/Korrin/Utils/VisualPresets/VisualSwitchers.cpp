/*
 * Puts type-erased preset values onto scene targets. Each switcher unpacks the std::any with the
 * pointer form of any_cast, so a value of another type leaves the target as it was. The general
 * switchers take an Object and tell its kind by casting, while the narrower ones get a weak handle
 * of one kind. The two material switchers share one way to bind a renderer and check the material
 * index again at every application. The template switcher also remembers what it last
 * instantiated, and its order of checks, destruction and instantiation matters.
 */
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

REFLECT(StringVisualSwitcher, AVisualSwitcher<StringVisualID>) {}
REFLECT(LocalizedStringVisualSwitcher, AVisualSwitcher<StringVisualID>) {}
REFLECT(ColorVisualSwitcher, AVisualSwitcher<ColorVisualID>) {}
REFLECT(ParticleSystemColorVisualSwitcher, AVisualSwitcher<ParticleSystem, ColorVisualID>) {}
REFLECT(SpriteRendererColorVisualSwitcher, AVisualSwitcher<SpriteRenderer, ColorVisualID>) {}
REFLECT(GradientVisualSwitcher, AVisualSwitcher<GradientVisualID>) {}
REFLECT(SpriteVisualSwitcher, AVisualSwitcher<SpriteVisualID>) {}
REFLECT(SpriteRendererSpriteVisualSwitcher, AVisualSwitcher<SpriteRenderer, SpriteVisualID>) {}
REFLECT(RendererMaterialVisualSwitcher, AVisualSwitcher<RendererMaterialVisualSwitcher::Target, MaterialVisualID>) {}
REFLECT(RendererMaterialMainTextureSpriteVisualSwitcher,
        AVisualSwitcher<RendererMaterialMainTextureSpriteVisualSwitcher::Target, SpriteVisualID>) {}
REFLECT(TemplateVisualSwitcher, AVisualSwitcher<SceneObject, TemplateVisualID>) {
    type.Check(&TemplateVisualSwitcher::CheckElements);
    FIELD(_CheckIfSameTemplate)
        .With(Tooltip("When set, a template that is already the current one is not instantiated again."));
}

namespace {

// The fold stops at the first kind whose cast succeeds.
template <class... Kinds>
bool IsAnyOf(Object& object) {
    return (Cast<Kinds>(&object) || ...);
}

/// Null unless the value is a handle to a T that exists.
template <class T>
T* HandleIn(const std::any& value) {
    // any_cast matches the stored type exactly: a Weak<T>, or a Ref to another class, gives null
    // here even if it refers to a T.
    const auto* handle = std::any_cast<Ref<T>>(&value);
    return handle && *handle ? handle->Get() : nullptr;
}

// An any holds one type at a time, so at most one of the two branches runs, and a value of a third
// type leaves the text alone.
void SetText(Text& text, const std::any& value) {
    if (const auto* plain = std::any_cast<std::string>(&value)) text.SetText(*plain);
    if (const auto* localized = std::any_cast<LocalizedString>(&value)) text.SetString(*localized);
}

/// A graphic, a sprite renderer or particles; any other renderer, a mesh's or a trail's, keeps its tint.
void SetColor(Object& target, const Color& color) {
    if (auto* graphic = Cast<Graphic>(&target)) graphic->SetColor(color);
    if (auto* sprite = Cast<SpriteRenderer>(&target)) sprite->Tint = color;
    if (auto* particles = Cast<ParticleSystem>(&target)) particles->Tint = color;
}

void SetSprite(Object& target, Sprite& sprite) {
    if (auto* image = Cast<Image>(&target)) image->SetSprite(&sprite);
    if (auto* renderer = Cast<SpriteRenderer>(&target)) renderer->SetSprite(&sprite);
}

/// Whether the renderer has a material at the index.
template <class TTarget>
MeshRenderer* RendererWithSlot(const Ref<TTarget>& target) {
    MeshRenderer* renderer = target ? target->Renderer().Get() : nullptr;
    // The sign test is needed beside cmp_less, which compares true values and so finds -1 less
    // than any size. With two materials, indexes 0 and 1 pass, while -1 and 2 give null.
    const bool has = renderer && target->MaterialIndex() >= 0 &&
                     std::cmp_less(target->MaterialIndex(), renderer->GetSharedMaterials().size());
    return has ? renderer : nullptr;
}

/// A view that names a mesh renderer binds its first material.
template <class TSwitcher>
bool BindFirstMaterial(TSwitcher& switcher, Object& object, const Ref<ABaseVisualID>& visualID) {
    using Id = std::remove_cvref_t<decltype(*std::declval<typename TSwitcher::Element>().VisualId())>;
    // The id must be of the kind that the switcher's elements hold; a colour id offered to a
    // material switcher becomes null here and is refused below.
    const Ref<Id> id = Cast<Id>(visualID);
    auto* renderer = Cast<MeshRenderer>(&object);
    // The object may be the renderer itself or the scene object that carries it; the component is
    // looked up only in the second case.
    if (const auto* sceneObject = Cast<SceneObject>(&object); sceneObject && !renderer)
        renderer = sceneObject->GetComponent<MeshRenderer>();
    // Refusing comes before AddElement, so a failed bind leaves the switcher's elements unchanged.
    if (!id || !renderer) return false;
    switcher.AddElement(New<typename TSwitcher::Element>(New<typename TSwitcher::Target>(renderer, 0), id));
    return true;
}

}  // namespace

bool StringVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<Text>(object);
}

void StringVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    if (auto* text = Cast<Text>(&target)) SetText(*text, value);
}

bool LocalizedStringVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<Text>(object);
}

void LocalizedStringVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    auto* text = Cast<Text>(&target);
    // The type is tested here because SetText would also accept a plain string, which this
    // switcher has to ignore.
    if (text && std::any_cast<LocalizedString>(&value)) SetText(*text, value);
}

// These are the kinds that SetColor handles. A kind added only here would pass the filter and then
// keep its colour.
bool ColorVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<Graphic, SpriteRenderer, ParticleSystem>(object);
}

void ColorVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    if (const auto* color = std::any_cast<Color>(&value)) SetColor(target, *color);
}

void ParticleSystemColorVisualSwitcher::ApplyValue(const Weak<ParticleSystem>& target, const std::any& value) {
    const auto* color = std::any_cast<Color>(&value);
    // The weak target is tested on every call, since the particles may have been destroyed after
    // the element was set up.
    if (color && target) target->Tint = *color;
}

void SpriteRendererColorVisualSwitcher::ApplyValue(const Weak<SpriteRenderer>& target, const std::any& value) {
    const auto* color = std::any_cast<Color>(&value);
    if (color && target) target->Tint = *color;
}

bool GradientVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<Text>(object);
}

void GradientVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    const auto* gradient = std::any_cast<ColorGradient>(&value);
    auto* text = Cast<Text>(&target);
    if (gradient && text) text->SetCornerColors(*gradient);
}

// Keep this in step with SetSprite, which casts to the same two kinds.
bool SpriteVisualSwitcher::FilterTarget(Object& object) const {
    return IsAnyOf<Image, SpriteRenderer>(object);
}

void SpriteVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    if (Sprite* sprite = HandleIn<Sprite>(value)) SetSprite(target, *sprite);
}

void SpriteRendererSpriteVisualSwitcher::ApplyValue(const Weak<SpriteRenderer>& target, const std::any& value) {
    Sprite* sprite = HandleIn<Sprite>(value);
    if (sprite && target) target->SetSprite(sprite);
}

bool RendererMaterialVisualSwitcher::TryBind(Object& object, const Ref<ABaseVisualID>& visualID) {
    return BindFirstMaterial(*this, object, visualID);
}

void RendererMaterialVisualSwitcher::ApplyValue(const Ref<Target>& target, const std::any& value) {
    Material* material = HandleIn<Material>(value);
    MeshRenderer* renderer = RendererWithSlot(target);
    if (!material || !renderer) return;
    // Works on a local list and hands the whole of it back, so the other slots keep their
    // materials: with three materials and index 1, slots 0 and 2 are written back as they were.
    std::vector<Ref<Material>> materials = renderer->GetSharedMaterials();
    materials[target->MaterialIndex()] = material;
    renderer->SetSharedMaterials(std::move(materials));
}

bool RendererMaterialMainTextureSpriteVisualSwitcher::TryBind(Object& object, const Ref<ABaseVisualID>& visualID) {
    return BindFirstMaterial(*this, object, visualID);
}

void RendererMaterialMainTextureSpriteVisualSwitcher::ApplyValue(const Ref<Target>& target, const std::any& value) {
    Sprite* sprite = HandleIn<Sprite>(value);
    MeshRenderer* renderer = RendererWithSlot(target);
    // RendererWithSlot checked the index against the shared list, so this relies on OwnMaterials
    // having the same slots in the same order.
    if (sprite && renderer) renderer->OwnMaterials()[target->MaterialIndex()]->Textures["_MainTex"] = sprite;
}

void TemplateVisualSwitcher::ApplyValue(const Weak<SceneObject>& parent, const std::any& value) {
    // A template reference whose asset is gone is still a template value: it is reported below, not ignored.
    const auto* original = std::any_cast<Ref<SceneObject>>(&value);
    if (!original) return;
    // Comes before the checks for missing objects, so a repeated template returns without a
    // warning. The comparison is by identity, not by name or content.
    if (_CheckIfSameTemplate && original->Identity() == _currentTemplate.Identity()) return;
    if (!parent) return WarnOfMissing("Parent", parent);
    // Both checks precede the destruction below: when the template is missing, the children that
    // are already there stay.
    if (!*original) return WarnOfMissing("Template", parent);

    // Has to run before Instantiate, which puts the new instance under the same parent; the other
    // way round the instance would be destroyed with the rest.
    TransformExtensions::DestroyChildren(*parent);
    SceneObject& instance = Instantiate(**original, parent.Get());
    // Recorded only once an instance exists, so a call that ended in a warning does not make the
    // next one look like a repeat.
    _currentTemplate = *original;
    instance.SetName((*original)->Name());
    // Places the instance at its parent's origin, whatever position the template was saved with.
    instance.SetLocalPosition(Vector3(0));
}

// Only the parent is known here, so the id for the message is found by searching the elements for
// the first one with that target. Without a match, or without an id, the message has an empty id.
void TemplateVisualSwitcher::WarnOfMissing(std::string_view what, const Weak<SceneObject>& parent) const {
    const auto element = std::ranges::find_if(
        _Elements, [&](const Ref<Element>& each) { return each && each->Target().Identity() == parent.Identity(); });
    const bool named = element != _Elements.end() && (*element)->VisualId();
    Debug::LogWarningFormat("TemplateVisualSwitcher: {} of ID {} is null!", what,
                            named ? (*element)->VisualId()->ToString() : std::string());
}

void TemplateVisualSwitcher::CheckElements(ContentCheck& check) const {
    for (const Ref<Element>& element : _Elements) {
        if (!element || !element->VisualId()) continue;
        const SceneObject* parent = element->Target().Get();
        // An empty identity means that no target was set. A target with an identity that does not
        // resolve to an object is neither reported nor counted, because its children cannot be
        // seen. One child or none passes silently; two or more give the warning.
        if (element->Target().Identity() == ObjectId{}) {
            check.Report(fmt::format("Target is null in element {}", element->VisualId()->ToString()));
        } else if (parent && parent->ChildCount() > 1) {
            // Not a mistake when it is meant, so the checker lets it through and says it once.
            Debug::LogWarningFormat(
                "TemplateVisualSwitcher: '{}' has {} children, and all of them are destroyed before the template of "
                "ID {} is instantiated: this may give unexpected results",
                parent->Name(), parent->ChildCount(), element->VisualId()->ToString());
        }
    }
}

}  // namespace Korrin
