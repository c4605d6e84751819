#pragma once

#include "Engine/UI/Layout.h"

namespace Engine {

/// Makes its rectangle as large as its content: its text, or the children of its layout group.
class SizeFitter final : public LayoutController {
    REFLECTED(SizeFitter);

public:
    bool Fits(Axis axis) const { return axis == HORIZONTAL ? _Width : _Height; }
    void SetFits(Axis axis, bool fits);
    void Arrange(Axis axis) override;

private:
    bool _Width = false;
    bool _Height = false;
};

enum class AspectMode { WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

/// Keeps the shape of its rectangle.
class AspectFitter final : public LayoutController, public ILayoutContent {
    REFLECTED(AspectFitter);

public:
    /// Width over height.
    float Ratio() const { return _Ratio; }
    void SetRatio(float ratio);
    float PreferredSize(Axis axis) override;
    void Arrange(Axis axis) override;

protected:
    void OnEnable() override { FollowParent(); }
    void OnParentChanged() override { FollowParent(); }

private:
    void FollowParent();

    AspectMode _Mode = AspectMode::FitInParent;
    float _Ratio = 1;
};

/// Keeps its rectangle clear of notches and rounded corners. Its parent must cover the screen.
class SafeAreaFitter final : public UIComponent {
    REFLECTED(SafeAreaFitter);

protected:
    void OnEnable() override { Fit(); }

private:
    void OnLateUpdate() override { Fit(); }
    void Fit();
};

}  // namespace Engine
