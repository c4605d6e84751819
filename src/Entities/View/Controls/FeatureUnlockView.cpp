/*
 * Runs an unlocker while the view is shown and passes its state on to a toggle.
 */
#include "Entities/View/Controls/FeatureUnlockView.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Unlockables/Unlocker.h"

namespace Entities {

REFLECT(FeatureUnlockView, AViewBehaviour) {
    FIELD(_Unlocker).Required();
    FIELD(_UnlockedToggle).Required();
}

void FeatureUnlockView::OnShow() {
    _Unlocker->Initialize();
    _Unlocker->UnlockedStateChangedSignal.AddListener(this, &FeatureUnlockView::Refresh);
    // The signal only tells of changes, so the state at the time of showing is set here.
    _UnlockedToggle->SetState(_Unlocker->IsUnlocked(), true);
}

void FeatureUnlockView::OnHide() {
    // Detached first, so that nothing Terminate does can reach Refresh.
    _Unlocker->UnlockedStateChangedSignal.RemoveListener(this, &FeatureUnlockView::Refresh);
    _Unlocker->Terminate();
}

void FeatureUnlockView::Refresh() {
    _UnlockedToggle->SetState(_Unlocker->IsUnlocked());
}

}  // namespace Entities
