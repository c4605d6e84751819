/*
 * Reveals the children of the effect root by scaling them from zero to full size, either staggered
 * or all at once. The running tween sequence is kept in one weak field, which playing, skipping
 * and killing all share, so a new reveal first kills the old one. As a staggered entry appears, it
 * plays a sound and takes a pooled effect that follows it until its time is up. The end of a
 * reveal switches the skip button off and raises the completion signal.
 */
#include "Entities/Rewards/Claiming/RewardSummaryRevealController.h"

#include "Engine/Pooling/PoolGroup.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Entities/Pooling/PoolRegistry.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Tweens/EaseBundle.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT(RewardSummaryEffect, Component) {
    FIELD(effect).Required();
    FIELD(minDuration);
}

// The fields that are not required may be left empty where they are references; the code tests the
// template, the button and the animation before use.
REFLECT(RewardSummaryRevealController, Component) {
    FIELD(_EffectTemplate);
    FIELD(_SkipEffectWholeScreenButton);
    FIELD(_MinCountForSkipEnabled);
    FIELD(_EffectRoot).Required();
    FIELD(_StartDelay);
    FIELD(_ItemShowDelay);
    FIELD(_ItemScaleTime);
    FIELD(_ItemScaleEase);
    FIELD(_ItemShowSound);
    FIELD(_ShowAllAnimation);
}

namespace {

constexpr int PRELOADED_EFFECTS = 10;

PoolGroup& EffectPool() {
    return *AGame::Service<PoolRegistry>()->GetOrCreatePool(PoolIDs::REWARD_EFFECT_POOL_ID);
}

}  // namespace

// With a minimum of 2, particles of 1.2 seconds give 2, and particles of 3.5 give 3.5.
float RewardSummaryEffect::Duration() const {
    return std::max(minDuration, effect->Duration);
}

void RewardSummaryEffect::PlayOn(SceneObject* target) {
    _attachTarget = target;
    Tweens::DelayedCall(Duration(), {this, &RewardSummaryEffect::ReturnToPool});
}

// The target is cleared first, so that an instance taken from the pool again does not chase its
// former entry.
void RewardSummaryEffect::ReturnToPool() {
    _attachTarget = nullptr;
    EffectPool().Despawn(Owner());
}

// If the entry is destroyed or inactive, the effect stays where it last was.
void RewardSummaryEffect::OnLateUpdate() {
    if (_attachTarget && _attachTarget->ActiveInHierarchy()) Owner().SetPosition(_attachTarget->Position());
}

void RewardSummaryRevealController::OnWake() {
    // The pool is topped up, not made anew: another window's effects may still be playing.
    if (_EffectTemplate) EffectPool().AddTemplatePool({&_EffectTemplate->Owner(), PRELOADED_EFFECTS});
    if (_SkipEffectWholeScreenButton)
        _SkipEffectWholeScreenButton->ClickedSignal.AddListener(this,
                                                                &RewardSummaryRevealController::TrySkipRevealEffect);
    SetSkipEnabled(false);
}

void RewardSummaryRevealController::OnDestroy() {
    // The running reveal dies with its owner, silently: killing it here would tell the window of an ending while the
    // services it reaches for may already be gone.
    if (_SkipEffectWholeScreenButton)
        _SkipEffectWholeScreenButton->ClickedSignal.RemoveListener(this,
                                                                   &RewardSummaryRevealController::TrySkipRevealEffect);
}

// Also true while the short growth that follows a skip is active, as it takes over the same field.
bool RewardSummaryRevealController::IsRunning() const {
    return _sequence && _sequence->IsActive();
}

void RewardSummaryRevealController::SetInitialState() {
    SetEntriesScale(Vectors::ZERO);
}

Task<> RewardSummaryRevealController::PlayRevealEffect(bool showAllAtOnce) {
    // Must come before the field is overwritten, or the old sequence could no longer be reached.
    // It also turns skipping off, so the line that may enable it comes later.
    KillEffect();
    SequenceTween& sequence = Tweens::Sequence(this);
    _sequence = &sequence.SetUnscaled();
    // With the default of 3, two entries cannot be skipped and three can.
    SetSkipEnabled(_EffectRoot->ChildCount() >= _MinCountForSkipEnabled);
    SetEntriesScale(showAllAtOnce ? Vectors::ONE : Vectors::ZERO);
    if (!showAllAtOnce) {
        RevealOneByOne(sequence);
    } else if (_ShowAllAnimation) {
        sequence.Insert(0, _ShowAllAnimation->Play());
    }
    return TweenExtensions::OnEnded(sequence, {this, &RewardSummaryRevealController::OnEffectFinished}).Ended();
}

void RewardSummaryRevealController::RevealOneByOne(SequenceTween& sequence) {
    sequence.AppendInterval(_StartDelay);
    for (int i = 0; i < _EffectRoot->ChildCount(); ++i) {
        const Weak<SceneObject> entry = &_EffectRoot->Child(i);
        const float time = static_cast<float>(i) * _ItemShowDelay;
        sequence.Insert(time, Tweens::Scale(*entry, Vectors::ONE, _ItemScaleTime).SetEase(_ItemScaleEase));
        sequence.InsertCallback(time, this, [this, entry] {
            if (entry) OnEntryAppears(*entry);
        });
    }
}

void RewardSummaryRevealController::OnEntryAppears(SceneObject& entry) {
    Sounds::Play(_ItemShowSound);
    if (!_EffectTemplate) return;
    // Beside the list: in the same canvas, but not one of the entries.
    EffectPool().Spawn(*_EffectTemplate, entry.Position(), IDENTITY_ROTATION, _EffectRoot->Parent()).PlayOn(&entry);
}

void RewardSummaryRevealController::TrySkipRevealEffect() {
    if (_sequence && _sequence->IsPlaying()) SkipRevealEffect();
}

void RewardSummaryRevealController::SkipRevealEffect() {
    SetSkipEnabled(false);
    if (_sequence) _sequence->Complete(true);
    // Whatever the finished reveal left half grown grows the rest of the way together.
    SequenceTween& sequence = Tweens::Sequence(this);
    // Kept in the field so that KillEffect can stop this growth too. It is not tied to
    // OnEffectFinished, so it raises no second completion signal.
    _sequence = &sequence.SetUnscaled();
    for (const Ref<SceneObject>& entry : _EffectRoot->Children())
        sequence.Join(Tweens::Scale(*entry, Vectors::ONE, _ItemScaleTime).SetEase(_ItemScaleEase));
}

void RewardSummaryRevealController::KillEffect() {
    SetSkipEnabled(false);
    if (_sequence) _sequence->Kill();
}

void RewardSummaryRevealController::OnEffectFinished() {
    SetSkipEnabled(false);
    EffectCompletedSignal.Dispatch();
}

void RewardSummaryRevealController::SetEntriesScale(const Vector3& scale) {
    for (const Ref<SceneObject>& entry : _EffectRoot->Children()) entry->SetLocalScale(scale);
}

// The raycast target is switched as well: a full-screen graphic would otherwise go on catching
// clicks meant for what lies beneath it.
void RewardSummaryRevealController::SetSkipEnabled(bool enabled) {
    if (!_SkipEffectWholeScreenButton) return;
    _SkipEffectWholeScreenButton->SetInteractable(enabled);
    if (auto* area = _SkipEffectWholeScreenButton->GetComponent<Graphic>()) area->SetRaycastTarget(enabled);
}

}  // namespace Entities
