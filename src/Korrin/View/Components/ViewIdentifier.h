#pragma once

#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
inline namespace View {

/// Stands for a view, so that tutorials and popups can wait for it without knowing its scene.
class ViewIdentifier final : public EnhancedDataAsset {
    REFLECTED(ViewIdentifier);

public:
    bool IsVisible() const { return _isVisible; }
    bool IsFirstTimeVisible() const { return _isVisible && _isFirstTime; }
    void OnShow();
    void OnHide();

    Signal<> ShowSignal;
    Signal<> HideSignal;
    Signal<bool> VisibilityChangedSignal;

private:
    bool _isVisible = false;
    bool _isFirstTime = true;
};

/// Reports its own showing and hiding to an identifier.
class ViewStateNotifier final : public AViewBehaviour {
    REFLECTED(ViewStateNotifier);

public:
    const Ref<ViewIdentifier>& Identifier() const { return identifier; }

private:
    void OnShow() override;
    void OnHide() override;

    Ref<ViewIdentifier> identifier;
    bool _hasShown = false;
};

}  // namespace View
}  // namespace Korrin
