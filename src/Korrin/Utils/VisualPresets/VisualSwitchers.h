#pragma once

#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Korrin/Utils/VisualPresets/AVisualSwitcher.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace Korrin {

/// Gives a text its words, plain or localized.
class StringVisualSwitcher final : public AVisualSwitcher<StringVisualID> {
    REFLECTED(StringVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "String"; }
    int SortOrder() const override { return 10; }
    bool FilterTarget(Object& object) const override;

    void ApplyValue(Object& target, const std::any& value) override;
};

/// The same for localized strings only; StringVisualSwitcher does what it does and more.
class LocalizedStringVisualSwitcher final : public AVisualSwitcher<StringVisualID> {
    REFLECTED(LocalizedStringVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Localized String"; }
    int SortOrder() const override { return 10; }
    bool FilterTarget(Object& object) const override;

    void ApplyValue(Object& target, const std::any& value) override;
};

/// Colours a graphic, a sprite renderer or particles.
class ColorVisualSwitcher final : public AVisualSwitcher<ColorVisualID> {
    REFLECTED(ColorVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Colors"; }
    int SortOrder() const override { return 20; }
    bool FilterTarget(Object& object) const override;

    void ApplyValue(Object& target, const std::any& value) override;
};

/// Colours particles only; ColorVisualSwitcher does it too.
class ParticleSystemColorVisualSwitcher final : public AVisualSwitcher<ParticleSystem, ColorVisualID> {
    REFLECTED(ParticleSystemColorVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Colors"; }
    int SortOrder() const override { return 21; }

    void ApplyValue(const Weak<ParticleSystem>& target, const std::any& value) override;
};

/// Colours sprite renderers only; ColorVisualSwitcher does it too.
class SpriteRendererColorVisualSwitcher final : public AVisualSwitcher<SpriteRenderer, ColorVisualID> {
    REFLECTED(SpriteRendererColorVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "SpriteRenderer Color"; }
    int SortOrder() const override { return 22; }

    void ApplyValue(const Weak<SpriteRenderer>& target, const std::any& value) override;
};

/// Colours the corners of a text's letters.
class GradientVisualSwitcher final : public AVisualSwitcher<GradientVisualID> {
    REFLECTED(GradientVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Gradients"; }
    int SortOrder() const override { return 20; }
    bool FilterTarget(Object& object) const override;

    void ApplyValue(Object& target, const std::any& value) override;
};

/// Gives an image or a sprite renderer its sprite.
class SpriteVisualSwitcher final : public AVisualSwitcher<SpriteVisualID> {
    REFLECTED(SpriteVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Sprites"; }
    int SortOrder() const override { return 30; }
    bool FilterTarget(Object& object) const override;

    void ApplyValue(Object& target, const std::any& value) override;
};

/// Gives sprite renderers only their sprite; SpriteVisualSwitcher does it too.
class SpriteRendererSpriteVisualSwitcher final : public AVisualSwitcher<SpriteRenderer, SpriteVisualID> {
    REFLECTED(SpriteRendererSpriteVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Sprites"; }
    int SortOrder() const override { return 31; }

    void ApplyValue(const Weak<SpriteRenderer>& target, const std::any& value) override;
};

/// One material of a mesh renderer, the target of a material switcher: `{Renderer: "#Body", MaterialIndex: 1}`. Each
/// switcher has a class of its own, as its nested Target.
template <class TSwitcher>
class RendererMaterialTarget final : public Object {
    REFLECTED_TEMPLATE(RendererMaterialTarget, Object) {
        FIELD(_Renderer);
        FIELD(_MaterialIndex);
    }

    RendererMaterialTarget() = default;
    RendererMaterialTarget(Weak<MeshRenderer> renderer, int materialIndex)
        : _Renderer(std::move(renderer)), _MaterialIndex(materialIndex) {}

    const Weak<MeshRenderer>& Renderer() const { return _Renderer; }
    int MaterialIndex() const { return _MaterialIndex; }

private:
    Weak<MeshRenderer> _Renderer;
    int _MaterialIndex = 0;
};

/// Gives a material of a mesh renderer, in its shared list.
class RendererMaterialVisualSwitcher final
    : public AVisualSwitcher<RendererMaterialTarget<RendererMaterialVisualSwitcher>, MaterialVisualID> {
    REFLECTED(RendererMaterialVisualSwitcher);

public:
    using Target = RendererMaterialTarget<RendererMaterialVisualSwitcher>;

    std::string_view TypeLabel() const override { return "Materials"; }
    int SortOrder() const override { return 40; }
    /// A view that names a renderer binds its first material.
    bool TryBind(Object& object, const Ref<ABaseVisualID>& visualID) override;

    void ApplyValue(const Ref<Target>& target, const std::any& value) override;
};

/// Gives a material of a mesh renderer the sprite as "_MainTex", in the renderer's own copies of its materials, for a
/// shader or a canvas that samples it.
class RendererMaterialMainTextureSpriteVisualSwitcher final
    : public AVisualSwitcher<RendererMaterialTarget<RendererMaterialMainTextureSpriteVisualSwitcher>, SpriteVisualID> {
    REFLECTED(RendererMaterialMainTextureSpriteVisualSwitcher);

public:
    using Target = RendererMaterialTarget<RendererMaterialMainTextureSpriteVisualSwitcher>;

    std::string_view TypeLabel() const override { return "Materials Main Textures"; }
    int SortOrder() const override { return 41; }
    bool TryBind(Object& object, const Ref<ABaseVisualID>& visualID) override;

    void ApplyValue(const Ref<Target>& target, const std::any& value) override;
};

/// Replaces all the children of an object with an instance of a template.
class TemplateVisualSwitcher final : public AVisualSwitcher<SceneObject, TemplateVisualID> {
    REFLECTED(TemplateVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Templates"; }
    std::string_view TargetColumnName() const override { return "Parent"; }
    int SortOrder() const override { return 50; }

    void ApplyValue(const Weak<SceneObject>& parent, const std::any& value) override;

private:
    /// What the content checker says of the elements: one with an id needs a parent, and a parent's other children go.
    void CheckElements(ContentCheck& check) const;
    void WarnOfMissing(std::string_view what, const Weak<SceneObject>& parent) const;

    bool _CheckIfSameTemplate = false;  ///< Leaves things as they are for the template that was instantiated last.

    Weak<SceneObject> _currentTemplate;
};

}  // namespace Korrin
