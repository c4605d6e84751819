/*
 * Runs the intro as one routine started on wake: it plays the clip, waits until the clip stops or
 * a long press sets Skipped, and reports the outcome through the global event aggregator. It then
 * hands over to the sequel or the play screen. The analytics module turns the reported event into
 * a logged one.
 */
#include "Entities/Intro/IntroAnimationController.h"

#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/Image.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"

namespace Entities {

REFLECT(SkipButton, HoldButton) {
    FIELD(_FillImage);
}

REFLECT(IntroAnimationController, Component) {
    FIELD(_IntroAnimationDirector).Required();
    FIELD(_SkipButton).Required();
    FIELD(_Sequel);
    FIELD(_playScreen).Alias("_PlayScreen").Required();
}

REFLECT(IntroAnalyticsModule, AAnalyticsModule) {}

void SkipButton::PointerDownTimerChanged() {
    HoldButton::PointerDownTimerChanged();
    if (_FillImage) _FillImage->SetFillAmount(PointerDownTimerNormalized());
}

void IntroAnimationController::OnWake() {
    PlayRoutine(DestroyToken());
    _SkipButton->OnLongClick.AddListener(this, [this] { Skipped = true; });
}

Task<> IntroAnimationController::PlayRoutine(CancellationToken token) {
    _IntroAnimationDirector->Play();
    co_await While([this] { return !Skipped && _IntroAnimationDirector->IsPlaying(); }, token);
    // A clip that has stopped counts as fully watched, while one skipped at 40 percent reports
    // 0.4.
    const float watched = _IntroAnimationDirector->IsPlaying() ? _IntroAnimationDirector->NormalizedTime() : 1;
    AGame::GlobalEventAggregator().Trigger(IntroWatchedEvent{.Result = !Skipped, .PctWatched = watched});

    const auto screens = AGame::Service<ScreenManager>();
    // A screen change already under way has to finish before the next one is requested.
    co_await While([screens] { return screens->IsChanging(); }, token);
    // True ends the routine, so the play screen does not replace what the sequel shows.
    if (_Sequel && co_await _Sequel->TryFinalizeLoad()) co_return;
    screens->ChangeScreenAsync(_playScreen);
}

void IntroAnalyticsModule::OnIntroWatched(const IntroWatchedEvent& watched) {
    LogEvent(EVENT_INTRO_WATCHED)
        .Param(PARAM_RESULT, watched.Result ? 1 : 0)
        .Param(PARAM_PCT_WATCHED, double{watched.PctWatched});
}

}  // namespace Entities
