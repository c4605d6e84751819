#pragma once

#include "Korrin/Utils/VisualPresets/AVisualSwitcher.h"

namespace Engine {
class ContentCheck;
class MeshRenderer;
}  // namespace Engine

namespace Korrin {

/// Gives a text its words, plain or localized.
class StringVisualSwitcher : public AVisualSwitcher {
    REFLECTED(StringVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "String"; }
    int SortOrder() const override { return 10; }
    bool FilterTarget(Object& object) const override;

protected:
    void ApplyValue(Object& target, const std::any& value) override;
};

/// The same for localized strings only.
class LocalizedStringVisualSwitcher final : public StringVisualSwitcher {
    REFLECTED(LocalizedStringVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Localized String"; }

protected:
    void ApplyValue(Object& target, const std::any& value) override;
};

/// Colours a graphic, a sprite renderer or particles.
class ColorVisualSwitcher : public AVisualSwitcher {
    REFLECTED(ColorVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Colors"; }
    int SortOrder() const override { return 20; }
    bool FilterTarget(Object& object) const override;

protected:
    void ApplyValue(Object& target, const std::any& value) override;
};

/// The same for particles only.
class ParticleSystemColorVisualSwitcher final : public ColorVisualSwitcher {
    REFLECTED(ParticleSystemColorVisualSwitcher);

public:
    int SortOrder() const override { return 21; }
    bool FilterTarget(Object& object) const override;
};

/// The same for sprite renderers only.
class SpriteRendererColorVisualSwitcher final : public ColorVisualSwitcher {
    REFLECTED(SpriteRendererColorVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "SpriteRenderer Color"; }
    int SortOrder() const override { return 22; }
    bool FilterTarget(Object& object) const override;
};

/// Colours the corners of a text's letters.
class GradientVisualSwitcher final : public AVisualSwitcher {
    REFLECTED(GradientVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Gradients"; }
    int SortOrder() const override { return 20; }
    bool FilterTarget(Object& object) const override;

protected:
    void ApplyValue(Object& target, const std::any& value) override;
};

/// Gives an image or a sprite renderer its sprite.
class SpriteVisualSwitcher : public AVisualSwitcher {
    REFLECTED(SpriteVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Sprites"; }
    int SortOrder() const override { return 30; }
    bool FilterTarget(Object& object) const override;

protected:
    void ApplyValue(Object& target, const std::any& value) override;
};

/// The same for sprite renderers only.
class SpriteRendererSpriteVisualSwitcher final : public SpriteVisualSwitcher {
    REFLECTED(SpriteRendererSpriteVisualSwitcher);

public:
    int SortOrder() const override { return 31; }
    bool FilterTarget(Object& object) const override;
};

/// One material of a mesh renderer: the element's target and its MaterialIndex.
struct RendererMaterialSlot {
    MeshRenderer* _Renderer = nullptr;
    int _MaterialIndex = 0;

    MeshRenderer* Renderer() const { return _Renderer; }
    int MaterialIndex() const { return _MaterialIndex; }
    /// Whether the renderer has a material at the index.
    bool Exists() const;
};

/// Gives a material of a mesh renderer, in its shared list.
class RendererMaterialVisualSwitcher final : public AVisualSwitcher {
    REFLECTED(RendererMaterialVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Materials"; }
    int SortOrder() const override { return 40; }
    bool FilterTarget(Object& object) const override;

protected:
    void ApplyValue(Object& target, const std::any& value) override;
    void ApplyElement(const VisualSwitcherElement& element, Object& target, const std::any& value) override;
};

/// Gives a material of a mesh renderer the sprite as "_MainTex", in the renderer's own copies of its materials, for a
/// shader or a canvas that samples it.
class RendererMaterialMainTextureSpriteVisualSwitcher final : public AVisualSwitcher {
    REFLECTED(RendererMaterialMainTextureSpriteVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Materials Main Textures"; }
    int SortOrder() const override { return 41; }
    bool FilterTarget(Object& object) const override;

protected:
    void ApplyValue(Object& target, const std::any& value) override;
    void ApplyElement(const VisualSwitcherElement& element, Object& target, const std::any& value) override;
};

/// Replaces all the children of an object with an instance of a template.
class TemplateVisualSwitcher final : public AVisualSwitcher {
    REFLECTED(TemplateVisualSwitcher);

public:
    std::string_view TypeLabel() const override { return "Templates"; }
    std::string_view TargetColumnName() const override { return "Parent"; }
    int SortOrder() const override { return 50; }
    bool FilterTarget(Object& object) const override;

private:
    void ApplyValue(Object& target, const std::any& value) override;
    void HandleLostTarget(const ABaseVisualID& visualID, const std::any& value) override;
    /// What the content checker says of the elements: one with an id needs a parent, and a parent's other children go.
    void CheckElements(ContentCheck& check) const;

    bool _CheckIfSameTemplate = false;  ///< Leaves things as they are for the template that was instantiated last.

    Weak<SceneObject> _currentTemplate;
};

}  // namespace Korrin
