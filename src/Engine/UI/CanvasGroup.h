#pragma once

#include "Engine/UI/UIComponent.h"

namespace Engine {

/// Fades its object and all below it, and decides whether they take input.
class CanvasGroup final : public UIComponent {
    REFLECTED(CanvasGroup);

public:
    /// False when a group on or above the object is not interactable.
    static bool AllowsInteraction(const SceneObject& object);

    float Alpha() const { return _Alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _Interactable; }
    void SetInteractable(bool interactable) { _Interactable = interactable; }
    /// When false, pointers pass through.
    bool BlocksRaycasts() const { return _BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _BlocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _IgnoreParentGroups = ignore; }

private:
    void Describe(CanvasNode& node) override;

    float _Alpha = 1;
    bool _Interactable = true;
    bool _BlocksRaycasts = true;
    bool _IgnoreParentGroups = false;
};

}  // namespace Engine
