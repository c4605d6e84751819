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
    virtual void PrepareLeaving() { Controller1->PrepareAnimation(); }

    Weak<ISwipeTransitionController> Controller1;

private:
    ISwipeTransitionController* FindController(const IScreenDetail& screenDetail,
                                               std::string_view errorIfMissing) const;

    SwipeDirection Direction = SwipeDirection::Left;
    Ease _Ease = Ease::InOutQuad;
    float Duration = 0.5f;

    Weak<ISwipeTransitionController> Controller2;
};

/// The same with a picture of the old screen, which then needs no swipe controller.
class ScreenshotSwipeTransition final : public SwipeTransition {
    REFLECTED(ScreenshotSwipeTransition);

public:
    Task<> OnOldScreenClosing(Ref<IScreenDetail> screenDetail) override;

private:
    void PrepareLeaving() override {}

    Ref<ImageSwipeTransitionController> ScreenshotController = New<ImageSwipeTransitionController>();
};

}  // namespace Korrin
