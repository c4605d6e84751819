/*
 * Opens and closes a window with two authored sequences, each made of a list of steps and an
 * optional preset. No state is stored: whether the window is animating is read from the delay and
 * the two fields. Play stops the opposite animation, supplies the target and references and starts
 * the sequence; a jump starts it the same way and completes it at once.
 */
#include "Korrin/View/Windows/Animation/WindowTweenAnimationController.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/SequenceTween.h"
#include "Engine/Tweens/Tween.h"

namespace Korrin {

REFLECT_STRUCT(WindowTweenAnimationField) {
    FIELD(_Preset);
    FIELD(_Sequence);
    FIELD(_TimeScale);
}

REFLECT(WindowTweenAnimationController, AWindowAnimationController) {
    FIELD(_References);
    FIELD(_OpenAnimation);
    FIELD(_CloseAnimation);
    FIELD(_OpenFramesDelay);
}

SequenceTween& WindowTweenAnimationField::CreateSequence() {
    SceneObject* target = _target.Get();
    SequenceTween& sequence = _Sequence.CreateSequence(target);
    if (_Preset) sequence.Insert(0, _Preset->CreateSequence(target));
    // The scale is a speed: at 2, a one-second sequence lasts half a second. TimeScale in
    // WindowAnimationPresetsController works the other way round.
    sequence.SetUnscaled().SetTimeScale(_TimeScale);
    return sequence;
}

void WindowTweenAnimationField::ReadFrom(const Json& node, Reader& reader) {
    if (node.IsString()) return CodecOf<decltype(_Preset)>().Read(node, &_Preset, reader);
    if (node.IsArray()) return CodecOf<TweenSequence>().Read(node, &_Sequence, reader);
    reader.ReadFields(node, {&TypeOf<WindowTweenAnimationField>(), this});
}

// Writes by fields whatever form was read, so the string and array forms exist only for reading.
// The cast is needed because the type and pointer pair, which ReadFrom also uses, takes a mutable
// pointer.
Json WindowTweenAnimationField::WriteTo(Writer& writer) const {
    return writer.WriteFields({&TypeOf<WindowTweenAnimationField>(), const_cast<WindowTweenAnimationField*>(this)});
}

bool WindowTweenAnimationController::IsAnimating() const {
    return IsDelaying() || _OpenAnimation.IsPlaying() || _CloseAnimation.IsPlaying();
}

Tween& WindowTweenAnimationController::Play(bool open) {
    (open ? _CloseAnimation : _OpenAnimation).Kill();
    WindowTweenAnimationField& animation = open ? _OpenAnimation : _CloseAnimation;
    animation.SetTarget(&Owner());
    _References.AssignTempReferences();
    // The references are in force only while the animation is being started, and are cleared even
    // if that throws.
    const ScopeExit unbind([this] { _References.ClearTempReferences(); });
    return animation.Play();
}

// A jump leaves out the callbacks, so that opening a window does not play its closing sound.
void WindowTweenAnimationController::SetToOpenedState() {
    Play(true).Complete();
}

void WindowTweenAnimationController::SetToClosedState() {
    Play(false).Complete();
}

Task<bool> WindowTweenAnimationController::AnimateOpen() {
    // The jump comes before the delay, so that the window waits in its closed look.
    SetToClosedState();
    if (co_await DelayOpening(_OpenFramesDelay)) co_await Play(true);
    co_return true;
}

Task<bool> WindowTweenAnimationController::AnimateClose() {
    co_await Play(false);
    co_return true;
}

void WindowTweenAnimationController::FinishAnimation() {
    if (CutDelayShort()) return;
    if (_CloseAnimation.IsPlaying()) _CloseAnimation.Complete();
    if (_OpenAnimation.IsPlaying()) _OpenAnimation.Complete();
}

}  // namespace Korrin
