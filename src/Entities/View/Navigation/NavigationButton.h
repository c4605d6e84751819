#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Components/SingleButtonViewBehaviour.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {
class AToggleableBehaviour;
class TweenAnimationController;
}  // namespace Korrin

namespace Entities {

class NavigationScreenDefinition;

/// One place on the navigation bar. It changes to its screen, or says why that is still locked.
class NavigationButton final : public SingleButtonViewBehaviour {
    REFLECTED(NavigationButton);

private:
    void OnShow() override;
    void OnHide() override;
    void OnButtonClicked() override;
    void OnNewScreenShown(IScreenDetail&) { Refresh(); }
    void Refresh() { Show(false); }
    void Show(bool immediate);
    void Refuse();

    Ref<NavigationScreenDefinition> _Screen;
    Weak<AToggleableBehaviour> _SelectedToggle;
    Weak<AToggleableBehaviour> _LockedToggle;
    Weak<TweenAnimationController> _RefusalAnimation;
    bool _listening = false;
};

}  // namespace Entities
