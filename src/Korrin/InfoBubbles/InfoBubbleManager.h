#pragma once

#include <vector>

#include "Korrin/InfoBubbles/InfoBubbleDefinitions.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Korrin {

class WindowManager;

/// Shows one bubble at a time, above the windows and inside the safe area.
class InfoBubbleManager : public ALoadableServiceManager<InfoBubbleManager> {
    REFLECTED(InfoBubbleManager);

public:
    static constexpr int PRELOAD_COUNT = 2;

    /// For an object of the interface or of the world. Null when it is on a canvas without a camera.
    AInfoBubbleController<>* ShowBubble(IInfoBubbleDefinition& definition, SceneObject& target,
                                        InfoBubblePlacement preferredPlacement = InfoBubblePlacement::TopMiddle);
    AInfoBubbleController<>& ShowBubble(IInfoBubbleDefinition& definition, Vector2 screenPosition,
                                        InfoBubblePlacement preferredPlacement = InfoBubblePlacement::TopMiddle);
    /// Whether any was showing.
    bool HideAllBubbles();

    /// Any hidden bubble that takes this class of definition, whatever its template; or else a new one.
    AInfoBubbleController<>& GetInfoBubble(IInfoBubbleDefinition& definition);
    AInfoBubbleController<>& CreateNewBubble(IInfoBubbleDefinition& definition);
    /// The camera that sees targets in the world.
    virtual Camera* GetMainCamera() const;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    std::vector<Ref<InfoBubbleDefinition>> _PreloadDefinitions;
    Weak<SceneObject> _TopUIRoot;  ///< The views below it move to the top layer of the interface.
    Weak<SceneObject> _BubblesRoot;

    Weak<WindowManager> _windowManager;
    Weak<Camera> _mainCamera;  ///< The window manager's, through which bubbles are placed.
    std::vector<Weak<AInfoBubbleController<>>> _bubblePool;
};

}  // namespace Korrin
