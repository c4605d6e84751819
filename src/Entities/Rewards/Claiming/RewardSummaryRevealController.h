#pragma once

#include "Engine/Tweens/Ease.h"
#include "Entities/Prelude.h"

namespace Engine {
class Button;
class ParticleSystem;
class SequenceTween;
class Tween;
}  // namespace Engine

namespace Korrin {
class TweenAnimationController;
}

namespace Entities {

/// The pooled burst that follows an entry as it appears.
class RewardSummaryEffect final : public Component {
    REFLECTED(RewardSummaryEffect);

public:
    float Duration() const;
    /// `target` may be null.
    void PlayOn(SceneObject* target);
    void Play() { PlayOn(nullptr); }
    void ReturnToPool();

    Weak<ParticleSystem> effect;
    float minDuration = 2;  ///< Seconds; the effect lasts as long as its particles do if they last longer.

private:
    void OnLateUpdate() override;

    Weak<SceneObject> _attachTarget;
};

/// Pops the entries of a reward list into view, one after another, on real time.
class RewardSummaryRevealController final : public Component {
    REFLECTED(RewardSummaryRevealController);

public:
    /// While a reveal's sequence exists and has not been killed.
    bool IsRunning() const;

    /// Hides the entries.
    void SetInitialState();
    Task<> PlayRevealEffect(bool showAllAtOnce);
    void TrySkipRevealEffect();
    void SkipRevealEffect();
    void KillEffect();

    /// Once for each reveal, however it ends.
    Signal<> EffectCompletedSignal;

private:
    void OnWake() override;
    void OnDestroy() override;
    void RevealOneByOne(SequenceTween& sequence);
    void OnEntryAppears(SceneObject& entry);
    void OnEffectFinished();
    void SetEntriesScale(const Vector3& scale);
    void SetSkipEnabled(bool enabled);

    Ref<RewardSummaryEffect> _EffectTemplate;
    Weak<Button> _SkipEffectWholeScreenButton;
    int _MinCountForSkipEnabled = 3;
    Weak<SceneObject> _EffectRoot;  ///< Its children are the entries.
    float _StartDelay = 0;          ///< The least that a reveal lasts; it does not hold back the entries.
    float _ItemShowDelay = 0.2f;
    float _ItemScaleTime = 0.3f;
    Ease _ItemScaleEase = Ease::OutQuad;
    std::string _ItemShowSound;
    Weak<TweenAnimationController> _ShowAllAnimation;

    Weak<Tween> _sequence;
};

}  // namespace Entities
