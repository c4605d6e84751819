#pragma once

#include "Engine/Math/Color.h"
#include "Korrin/CustomUI/Progress/ProgressDisplays.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Korrin {

class AnchoredProgressBarFill;

/// A display of a bar with one fill, which shows a progress as its fill.
class IProgressBarDisplay : public virtual IProgressDisplay {
public:
    void SetProgress(float progress) override { SetFill(progress); }
    virtual void SetFill(float fill) = 0;
    virtual void SetFillColor(Color color) = 0;

protected:
    ~IProgressBarDisplay() = default;
};

/// The picture of a bar with one fill.
class ABasicProgressBarDisplay : public AProgressDisplay, public IProgressBarDisplay {
    REFLECTED(ABasicProgressBarDisplay);

public:
    void SetProgress(float progress) override { IProgressBarDisplay::SetProgress(progress); }
};

/// Fills an image or a panel.
class BasicProgressBarDisplay final : public ABasicProgressBarDisplay {
    REFLECTED(BasicProgressBarDisplay);

public:
    void SetFill(float fill) override;
    void SetFillColor(Color color) override;

private:
    Weak<Image> _FillImage;
    /// A nine-sliced image, cut off at the fill as a plain one is.
    Weak<Image> _ScaledFilledImage;
};

/// Stretches a sprite in the world. Give that a pivot of [0, 0.5].
class SpriteBasicProgressBarDisplay final : public ABasicProgressBarDisplay {
    REFLECTED(SpriteBasicProgressBarDisplay);

public:
    void SetFill(float fill) override;
    void SetFillColor(Color color) override;
    /// For the authoring tools, which warn while it is true: false only for a sprite drawn from its left middle, from
    /// which a bar grows to the right.
    static bool ValidatePivot(const SpriteRenderer* renderer);

private:
    Weak<SpriteRenderer> _FillSpriteRenderer;
    float _MaxWidth = 1;
};

/// The picture of a bar with two fills: the main one, and behind it one that shows what was just gained or lost.
class ABaseDeltaProgressBarView : public Component {
    REFLECTED(ABaseDeltaProgressBarView);

public:
    enum class BarMode { Increasing, Decreasing };

    void Setup(float targetFill, float currentFill);
    /// Moves the fill that is catching up: the main one after a gain, the other after a loss.
    void SetDeltaProgress(float fill);
    /// The value of the last set-up.
    float TargetFill() const { return _targetFill; }

    virtual void SetMainFill(float fill) = 0;
    virtual float GetMainFill() const = 0;
    virtual void SetMainFillColor(Color color) = 0;
    virtual void SetDeltaFill(float fill) = 0;
    virtual float GetDeltaFill() const = 0;
    virtual void SetDeltaFillColor(Color color) = 0;

private:
    float _targetFill = 0;  ///< Where the bar is heading.
    BarMode _currentMode = BarMode::Increasing;
};

/// Fills two images or panels.
class DeltaProgressBarView : public ABaseDeltaProgressBarView {
    REFLECTED(DeltaProgressBarView);

public:
    void SetMainFill(float fill) override;
    float GetMainFill() const override;
    void SetMainFillColor(Color color) override;
    void SetDeltaFill(float fill) override;
    float GetDeltaFill() const override;
    void SetDeltaFillColor(Color color) override;

private:
    Weak<Image> _MainFillImage;
    Weak<Image> _DeltaFillImage;
    // Nine-sliced images, filled beside the plain ones.
    Weak<Image> _MainScaledFilledImage;
    Weak<Image> _DeltaScaledFilledImage;
};

/// Stretches two anchored fills; its images only take the colours.
class DeltaProgressBarViewSliced final : public ABaseDeltaProgressBarView {
    REFLECTED(DeltaProgressBarViewSliced);

public:
    void SetMainFill(float fill) override;
    float GetMainFill() const override;
    void SetMainFillColor(Color color) override;
    void SetDeltaFill(float fill) override;
    float GetDeltaFill() const override;
    void SetDeltaFillColor(Color color) override;

    Weak<AnchoredProgressBarFill> MainFill;
    Weak<AnchoredProgressBarFill> DeltaFill;
    Weak<Image> MainFillImage;
    Weak<Image> DeltaFillImage;
};

/// Stretches two sprites in the world. Give them a pivot of [0, 0.5].
class SpriteDeltaProgressBarView final : public ABaseDeltaProgressBarView {
    REFLECTED(SpriteDeltaProgressBarView);

public:
    void SetMainFill(float fill) override;
    float GetMainFill() const override { return _currentMainFill; }
    void SetMainFillColor(Color color) override;
    void SetDeltaFill(float fill) override;
    float GetDeltaFill() const override { return _currentDeltaFill; }
    void SetDeltaFillColor(Color color) override;
    /// As SpriteBasicProgressBarDisplay::ValidatePivot.
    static bool ValidatePivot(const SpriteRenderer* renderer);

private:
    Weak<SpriteRenderer> _MainFillRenderer;
    Weak<SpriteRenderer> _DeltaFillRenderer;
    float _MaxWidth = 1;

    float _currentMainFill = 0;
    float _currentDeltaFill = 0;
};

}  // namespace Korrin
