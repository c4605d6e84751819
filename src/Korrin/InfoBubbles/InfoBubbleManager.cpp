/*
 * Shows info bubbles from a pool of instances that are hidden and reused. Both ways to show one
 * first hide whatever is visible, then take a hidden bubble that accepts the definition or
 * instantiate its template, and place it in window space. A bubble shown for an object also
 * follows it, while one shown at a screen position stays there. LoadRoutine has to run first,
 * since it fetches the window manager and the camera that placing relies on.
 */
#include "Korrin/InfoBubbles/InfoBubbleManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/UI/Canvas.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"
#include "Korrin/View/Behaviour/EventBehaviour.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(InfoBubbleManager, ALoadableServiceManager<>) {
    FIELD(_PreloadDefinitions);
    FIELD(_TopUIRoot).Required();
    FIELD(_BubblesRoot).Required();
}

AInfoBubbleController<>* InfoBubbleManager::ShowBubble(IInfoBubbleDefinition& definition, SceneObject& target,
                                                       InfoBubblePlacement preferredPlacement) {
    // Comes before the camera check, so earlier bubbles are gone even when this call ends in null.
    HideAllBubbles();
    // A rectangle is seen through the camera of its canvas, which must be drawn by one; anything else through the
    // world's.
    Canvas* canvas = Canvas::RootOf(target);
    const bool inInterface = target.GetComponent<RectTransform>() != nullptr;
    const bool byCamera = canvas && canvas->Mode() == CanvasMode::Camera;
    // A rectangle on a canvas that no camera draws gets null here and ends in the error below; it
    // does not fall back to the world's camera.
    const Weak<Camera> camera = inInterface ? (byCamera ? canvas->EventCamera() : nullptr) : GetMainCamera();
    if (!camera) {
        Debug::LogError("Unable to translate position to window space", &target);
        return nullptr;
    }
    // Holds the camera and the window manager weakly and by value, because the bubble is given
    // this function to follow its target with. If either has gone, the position comes back
    // untranslated.
    const auto translate = [camera, windows = _windowManager](SceneObject& object) {
        // The middle of a rectangle, since its pivot is in a corner whenever its anchor is.
        auto* rect = object.GetComponent<RectTransform>();
        const Vector3 position = rect ? object.TransformPoint({rect->GetRect().Center(), 0}) : object.Position();
        if (!camera || !windows) return position;
        return windows->TransformScreenPositionToWindowSpace(camera->WorldToScreenPoint(position));
    };
    AInfoBubbleController<>& bubble = GetInfoBubble(definition);
    // Following starts only if the bubble reports that it was shown.
    if (bubble.ShowBubble(translate(target), definition, *_mainCamera, preferredPlacement)) {
        bubble.FollowTransform(target, &camera->Owner(), translate);
    }
    return &bubble;
}

AInfoBubbleController<>& InfoBubbleManager::ShowBubble(IInfoBubbleDefinition& definition, Vector2 screenPosition,
                                                       InfoBubblePlacement preferredPlacement) {
    HideAllBubbles();
    AInfoBubbleController<>& bubble = GetInfoBubble(definition);
    const Vector3 position = _windowManager->TransformScreenPositionToWindowSpace({screenPosition, 0});
    bubble.ShowBubble(position, definition, *_mainCamera, preferredPlacement);
    return bubble;
}

bool InfoBubbleManager::HideAllBubbles() {
    bool anyShowing = false;
    // Walks a copy of the pool, so that a bubble created while another is being hidden cannot
    // invalidate the loop.
    for (const Weak<AInfoBubbleController<>>& bubble : std::vector(_bubblePool)) {
        if (!bubble || !bubble->IsVisible()) continue;
        anyShowing = true;
        bubble->HideBubble();
    }
    return anyShowing;
}

// Pool entries are weak: a destroyed bubble is skipped here and its entry stays in the list.
AInfoBubbleController<>& InfoBubbleManager::GetInfoBubble(IInfoBubbleDefinition& definition) {
    for (const Weak<AInfoBubbleController<>>& bubble : _bubblePool) {
        if (bubble && !bubble->IsVisible() && bubble->CanShowDefinition(definition)) return *bubble;
    }
    return CreateNewBubble(definition);
}

// The definition must have a template, which a runtime definition without a base does not.
AInfoBubbleController<>& InfoBubbleManager::CreateNewBubble(IInfoBubbleDefinition& definition) {
    AInfoBubbleController<>& bubble = Instantiate(*definition.Template(), _BubblesRoot.Get());
    _bubblePool.push_back(&bubble);
    bubble.SetDefaultState();
    return bubble;
}

Task<> InfoBubbleManager::LoadRoutine(ProgressCallback) {
    _windowManager = AGame::Service<WindowManager>();
    _mainCamera = _windowManager->MainCamera();
    for (const Ref<InfoBubbleDefinition>& definition : _PreloadDefinitions) {
        // Fills the pool ahead of the first request: three definitions give six hidden bubbles.
        for (int i = 0; i < PRELOAD_COUNT; ++i) CreateNewBubble(*definition);
    }
    // Iterates over a snapshot, since handing a view to the top layer takes it out of these
    // children.
    for (const Ref<SceneObject>& child : _TopUIRoot->Children().ToVector()) {
        if (auto* view = child->GetComponent<EventBehaviour>()) _windowManager->AddViewToTopUI(child.Get(), view);
    }
    // Only after the views have been moved, or they would be destroyed along with their old root.
    _TopUIRoot->Destroy();
    return {};
}

void InfoBubbleManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // LoadRoutine uses this service straight away, so it must be up before this manager loads.
    dependencies.Add<WindowManager>();
}

Camera* InfoBubbleManager::GetMainCamera() const {
    return Camera::Main();
}

}  // namespace Korrin
