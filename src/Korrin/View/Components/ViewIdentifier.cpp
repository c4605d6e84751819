#include "Korrin/View/Components/ViewIdentifier.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {
inline namespace View {

REFLECT(ViewIdentifier, EnhancedDataAsset) {}

REFLECT(ViewStateNotifier, AViewBehaviour) {
    FIELD(identifier).Alias("_Identifier").Required();
}

void ViewIdentifier::OnShow() {
    _isVisible = true;
    ShowSignal.Dispatch();
    VisibilityChangedSignal.Dispatch(true);
}

void ViewIdentifier::OnHide() {
    _isVisible = false;
    _isFirstTime = false;
    HideSignal.Dispatch();
    VisibilityChangedSignal.Dispatch(false);
}

void ViewStateNotifier::OnShow() {
    _hasShown = true;
    identifier->OnShow();
}

void ViewStateNotifier::OnHide() {
    // A screen is hidden as it loads, which must not use up the first time that it is seen.
    if (_hasShown) identifier->OnHide();
}

}  // namespace View
}  // namespace Korrin
