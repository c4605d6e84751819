/*
 * Puts a graphic over the top layer that takes clicks, and decides for each click whether to pass
 * it on. The click is cast again at its position, and the first hit that belongs to an allowed
 * object is reported and, unless blocked, forwarded to a click handler. If no hit belongs to one,
 * the click is reported as limited.
 */
#include "Korrin/View/Windows/ClickLimiter.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {
inline namespace View {
inline namespace Window {

REFLECT(ClickLimiter, EventBehaviour) {
    FIELD(AllowedObjects);
    FIELD(BlockClickOnAllowedObject);
    FIELD(DestroyOnClickPass);
    FIELD(IncludeChildObjects);
}

ClickLimiter* ClickLimiter::CreateNew(std::vector<Weak<SceneObject>> allowedObjects) {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!windows) return nullptr;
    SceneObject& object = SceneObject::Create("ClickLimiter", &windows->TopUI());
    RectTransform::Of(object).FillParent();
    object.AddComponent<Graphic>();
    auto& limiter = object.AddComponent<ClickLimiter>();
    limiter.AllowedObjects = std::move(allowedObjects);
    windows->AddViewToTopUI(&object, &limiter);
    return &limiter;
}

ClickLimiter* ClickLimiter::CreateNew(const std::vector<Weak<Component>>& allowedComponents) {
    if (allowedComponents.empty()) return nullptr;
    std::vector<Weak<SceneObject>> objects;
    for (const Weak<Component>& component : allowedComponents) {
        if (component) objects.emplace_back(&component->Owner());
    }
    return CreateNew(std::move(objects));
}

SceneObject* ClickLimiter::AllowedObjectFor(SceneObject& hit) const {
    // With a button allowed, a click on its label finds the button by climbing to the parent.
    // Without IncludeChildObjects the loop ends after the label itself.
    for (SceneObject* object = &hit; object; object = IncludeChildObjects ? object->Parent() : nullptr) {
        if (std::find(AllowedObjects.begin(), AllowedObjects.end(), object) != AllowedObjects.end()) return object;
    }
    return nullptr;
}

void ClickLimiter::OnPointerClick(const PointerEvent& event) {
    // With nothing allowed the click ends here, and neither event is raised.
    if (AllowedObjects.empty()) return;
    for (const PointerHit& hit : EventSystem::RaycastAll(event.Position)) {
        // The limiter lies under the pointer too, so its own hit is skipped.
        SceneObject* allowed = hit.Target && hit.Target != &Owner() ? AllowedObjectFor(*hit.Target) : nullptr;
        if (!allowed) continue;

        auto* handler = hit.Target->GetComponentInParent<IPointerClickHandler>();
        OnClickPassedEvent(*this, *allowed);
        if (handler && !BlockClickOnAllowedObject) handler->OnPointerClick(event);
        // Also done when the click was kept from the handler, since it still counts as passed.
        if (DestroyOnClickPass) Owner().Destroy();
        return;
    }
    OnClickLimitedEvent(*this);
}

}  // namespace Window
}  // namespace View
}  // namespace Korrin
