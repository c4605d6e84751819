#pragma once

#include "Korrin/View/Screens/Transitions/AScreenTransition.h"
#include "Korrin/View/Screens/Transitions/SwipeControllers.h"

namespace Korrin {

/// Slides the old screen out and the new one in. Each needs a swipe controller on its controller's object.
class SwipeTransition : public AScreenTransition {
    REFLECTED(SwipeTransition);

public:
    Task<> OnOldScreenClosing(Ref<IScreenDetail> screenDetail) override;
    Task<> OnNewScreenLoaded(Ref<IScreenDetail> screenDetail) override;
    bool DisposeOldScreenBeforeAnimation() const override { return false; }
    Task<> Animate(bool deactivateOnComplete) override;
    void Cleanup() override;

protected:
    virtual void PrepareLeaving() { _leaving->PrepareAnimation(); }

    Weak<ISwipeTransitionController> _leaving;

private:
    ISwipeTransitionController* FindController(const IScreenDetail& screenDetail, std::string_view which) const;

    SwipeDirection _Direction = SwipeDirection::Left;
    Ease _Ease = Ease::InOutQuad;
    float _Duration = 0.5f;

    Weak<ISwipeTransitionController> _arriving;
};

/// The same with a picture of the old screen, which then needs no swipe controller.
class ScreenshotSwipeTransition final : public SwipeTransition {
    REFLECTED(ScreenshotSwipeTransition);

public:
    Task<> OnOldScreenClosing(Ref<IScreenDetail> screenDetail) override;

private:
    void PrepareLeaving() override {}

    Ref<ImageSwipeTransitionController> _ScreenshotController = New<ImageSwipeTransitionController>();
};

}  // namespace Korrin
