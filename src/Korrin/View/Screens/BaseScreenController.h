#pragma once

#include "Korrin/View/Behaviour/ABaseParentViewBehaviour.h"
#include "Korrin/View/Behaviour/IBackKeyHandler.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {

/// What happens to the active screen while a window covers it.
enum class ScreenOcclusionMode { NoAction, Hide };

/// Sits on a root object of a screen's scene and is the master of its views.
///
/// A visit runs InitializeScreen (only after a load), OnShow, PrepareScreen, OnScreenOpened and, as soon as no window
/// is open, OnScreenReady. Leaving runs OnScreenClosing, OnScreenWillDestroy if the scene will go, and OnHide.
class BaseScreenController : public ABaseParentViewBehaviour,
                             public IScreenController,
                             public IMasterViewBehaviour,
                             public IScreenRootViewBehaviour,
                             public IBackKeyHandler {
    REFLECTED(BaseScreenController);

public:
    /// The first parameter that is a T, or a `Boxed` one; null when there is none.
    template <class T>
    static T* GetParam(const ScreenParams& paramList) {
        for (const Ref<Object>& param : paramList) {
            if constexpr (std::is_base_of_v<Object, T>) {
                if (T* found = Cast<T>(param.Get())) return found;
            } else {
                if (T* found = Unbox<T>(param)) return found;
            }
        }
        return nullptr;
    }

    bool IsActive() const override { return _isActive; }
    bool IsOccluded() const override { return _isOccluded; }
    /// Whether the back key is its own.
    bool HasFocus() const override { return _hasFocus; }
    bool HideScreenOnLoad() const { return _HideScreenOnLoad; }

    // For the screen manager.
    void SetActive(bool active);
    void SetOccluded(bool occluded);
    void SetFocus(bool focus);
    void ShowScreenInternal();
    void HideScreenInternal();
    void HideScreenAfterLoad();

    /// The screen counts as loaded when this has ended.
    Task<> InitializeScreen() override { return {}; }
    void PrepareScreen(const ScreenParams& paramList) override {}
    void OnScreenOpened() override {}
    /// Once an opening, at its first focus.
    void OnScreenReady() override {}
    /// An override calls this one.
    void OnScreenClosing() override { _firstFocus = false; }
    virtual void OnScreenWillDestroy() {}
    void OnScreenOccludedChange(bool occluded) override {}
    void OnScreenActiveChange(bool active) override {}
    void OnScreenFocusChange(bool hasFocus) override {}
    void HandleBackKeyPress() override;
    // Before the views are shown, and before they are hidden.
    virtual void ShowScreen() {}
    virtual void HideScreen() {}

protected:
    void ThisClassShouldNotBeInheritedDirectly() override {}

private:
    bool _HideScreenOnLoad = true;
    ScreenOcclusionMode _OcclusionMode = ScreenOcclusionMode::NoAction;
    bool _hasFocus = false;
    bool _isOccluded = false;
    bool _isActive = false;
    bool _firstFocus = false;
};

}  // namespace Korrin
