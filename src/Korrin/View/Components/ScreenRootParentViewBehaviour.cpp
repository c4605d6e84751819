/*
 * Wakes a root view of a screen and, when its link type is Dynamic, hands it to the master view.
 * Any other link type leaves waking at TryInit, with no search.
 */
#include "Korrin/View/Components/ScreenRootParentViewBehaviour.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {
inline namespace View {

REFLECT(ScreenRootParentViewBehaviour, ABaseParentViewBehaviour) {
    FIELD(_LinkType).Alias("_linkType");
}

void ScreenRootParentViewBehaviour::OnWake() {
    TryInit();
    if (_LinkType == ViewBehaviourLinkType::Dynamic) FindAndLinkToScreenController();
}

void ScreenRootParentViewBehaviour::FindAndLinkToScreenController() {
    IMasterViewBehaviour* master = nullptr;
    // Without a master view the error is logged and this view stays unlinked; nothing here tries
    // again.
    if (!TryGetMasterView(master))
        return Debug::LogError("[ScreenRootParentViewBehaviour] Could not find MasterView.", this);
    master->LinkViewBehavior(*this);
}

}  // namespace View
}  // namespace Korrin
