#pragma once

#include <vector>

#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Graphic;
class SpriteRenderer;
}  // namespace Engine

namespace Korrin {

class Gradient1DPreset;

/// Shows how far something has come.
class IProgressDisplay {
public:
    virtual void SetProgress(float progress) = 0;

protected:
    ~IProgressDisplay() = default;
};

/// A progress display that is a view.
class AProgressDisplay : public AViewBehaviour, public virtual IProgressDisplay {
    REFLECTED(AProgressDisplay);
};

/// Holds a progress, and tells when it is set.
class AProgressController : public AViewBehaviour {
    REFLECTED(AProgressController);

public:
    virtual float Progress() const { return _Progress; }
    virtual void SetProgress(float progress);
    /// For the authoring tools: the same as SetProgress.
    void SetProgressInEditor(float value) { SetProgress(value); }
    virtual float DisplayedProgress() const = 0;
    virtual void SetDisplayedProgress(float progress) = 0;
    bool HasConstraint() const { return _Constrain; }
    Vector2 RangeConstraint() const { return _Range; }

    ListenerList<AProgressController&> OnChangeEvent;

protected:
    /// Only stores it, within the range when constrained.
    virtual void StoreProgress(float progress);
    /// `delta` is the change that was asked for, before any clamping.
    virtual void HandleProgressChanged(float delta) { OnChangeEvent(*this); }

private:
    float _Progress = 1;
    bool _Constrain = true;
    Vector2 _Range{0, 1};
};

/// Hands its progress to any number of displays.
class BasicProgressController : public AProgressController {
    REFLECTED(BasicProgressController);

public:
    float DisplayedProgress() const override { return Progress(); }
    void SetDisplayedProgress(float progress) override { SetProgress(progress); }

protected:
    void HandleProgressChanged(float delta) override;
    void OnFirstFrame() override { HandleProgressChanged(0); }

private:
    std::vector<Weak<AProgressDisplay>> _Displays;
};

/// Reshapes a progress before it is shown.
class IProgressTransform : public virtual Object {
public:
    virtual float ApplyTransform(float progress) const = 0;
};

/// The base of the authored transforms.
class AProgressTransform : public IProgressTransform {
    REFLECTED(AProgressTransform);
};

/// There and back again: 1 at the half, 0 at both ends.
class HalvedMirroredProgressTransform final : public AProgressTransform {
    REFLECTED(HalvedMirroredProgressTransform);

public:
    float ApplyTransform(float progress) const override;
};

/// A display that passes the progress through its transforms first.
class AProgressTransformsDisplay : public AProgressDisplay {
    REFLECTED(AProgressTransformsDisplay);

public:
    void SetProgress(float progress) override;

protected:
    virtual void ApplyProgress(float progress) = 0;

private:
    std::vector<Ref<AProgressTransform>> _ProgressTransforms;
};

/// Colours graphics and sprites from a gradient.
class GradientProgressDisplay final : public AProgressTransformsDisplay {
    REFLECTED(GradientProgressDisplay);

public:
    void SetGradient(Ref<Gradient1DPreset> preset);

private:
    void ApplyProgress(float progress) override;

    Ref<Gradient1DPreset> _Preset;
    std::vector<Weak<Graphic>> _Graphics;
    std::vector<Weak<SpriteRenderer>> _SpriteRenderers;

    float _currentProgress = 0;
};

/// Moves, turns and scales objects between two placements, like the needle of a gauge.
class IndicatorTransformProgressDisplay final : public AProgressTransformsDisplay {
    REFLECTED(IndicatorTransformProgressDisplay);

public:
    /// Puts one object where the progress says.
    class IProgressPreset {
    public:
        virtual void SetProgress(float progress) const = 0;

    protected:
        ~IProgressPreset() = default;
    };

    /// The way of one object.
    struct TranslationPreset final : IProgressPreset {
        REFLECTED_STRUCT(TranslationPreset);

        void SetProgress(float progress) const override;

        Vector3 _MinPosition;
        Vector3 _MaxPosition;
        Weak<SceneObject> _Target;
    };

    /// The turn of one object. Two equal angles mean no rotation at all.
    struct RotationPreset final : IProgressPreset {
        REFLECTED_STRUCT(RotationPreset);

        /// Both of its rotations are none.
        static RotationPreset CreateNew(Weak<SceneObject> target = nullptr) {
            RotationPreset preset;
            preset._Target = std::move(target);
            return preset;
        }

        void SetProgress(float progress) const override;

        Quaternion _MinAngle = IDENTITY_ROTATION;
        Quaternion _MaxAngle = IDENTITY_ROTATION;
        Weak<SceneObject> _Target;
    };

    /// The growth of one object.
    struct ScalePreset final : IProgressPreset {
        REFLECTED_STRUCT(ScalePreset);

        void SetProgress(float progress) const override;

        Vector3 _MinScale;
        Vector3 _MaxScale;
        Weak<SceneObject> _Target;
    };

private:
    void ApplyProgress(float progress) override;

    std::vector<TranslationPreset> _TranslationPresets;
    std::vector<RotationPreset> _RotationPresets;
    std::vector<ScalePreset> _ScalePresets;
};

}  // namespace Korrin
