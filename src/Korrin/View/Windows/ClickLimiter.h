#pragma once

#include "Engine/UI/PointerEvents.h"
#include "Korrin/View/Behaviour/EventBehaviour.h"

namespace Korrin {
inline namespace View {
inline namespace Window {

/// Covers the screen and catches every click, except those on its allowed objects.
class ClickLimiter final : public EventBehaviour, public IPointerClickHandler {
    REFLECTED(ClickLimiter);

public:
    /// On top of the top layer; null without a window manager.
    static ClickLimiter* CreateNew(std::vector<Weak<SceneObject>> allowedObjects = {});
    /// Also null for an empty list.
    static ClickLimiter* CreateNew(const std::vector<Weak<Component>>& allowedComponents);

    void OnPointerClick(const PointerEvent& event) override;

    std::vector<Weak<SceneObject>> AllowedObjects;
    bool BlockClickOnAllowedObject = false;  ///< The click is reported, but does not reach the object.
    bool DestroyOnClickPass = true;
    bool IncludeChildObjects = true;

    ListenerList<ClickLimiter&> OnClickLimitedEvent;
    ListenerList<ClickLimiter&, SceneObject&> OnClickPassedEvent;

private:
    SceneObject* AllowedObjectFor(SceneObject& hit) const;
};

}  // namespace Window
}  // namespace View
}  // namespace Korrin
