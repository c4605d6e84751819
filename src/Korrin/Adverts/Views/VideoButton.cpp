/*
 * Drives a rewarded video from press to pay-out and keeps an availability control in step with the
 * ads service. A refresh, asked for or signalled, passes through the readiness check and StateFor
 * into the control. A press subscribes to the service first and then asks for the video, so the
 * rest arrives as signals matched by location ID. Two flags link those handlers: one spans the
 * press to the closed signal, the other records whether this showing was watched.
 */
#include "Korrin/Adverts/Views/VideoButton.h"

#include "Engine/Device/Device.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Utils/Helpers/HashHelper.h"

namespace Korrin {

namespace {

bool AskService(bool (IAds::*question)() const) {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    return ads && (*ads.*question)();
}

}  // namespace

REFLECT(VideoDisplay, AViewBehaviour) {
    FIELD(_AvailabilityState).Alias("availabilityState");
}

REFLECT(VideoButton, VideoDisplay) {
    FIELD(_Button).Alias("button").Alias("_button");
    FIELD(_UniqueLocationID).Alias("uniqueLocationID").Alias("UniqueLocationID");
    FIELD(_OnCloseDispatchDelay);
}

void VideoDisplay::SetIsDisabled(bool disabled) {
    // Only a real change refreshes: calling this twice with true applies the state once.
    if (std::exchange(_isDisabled, disabled) != disabled) UpdateState();
}

bool VideoDisplay::ForceRemoveAds() {
    return AskService(&IAds::ForceRemoveAds);
}

bool VideoDisplay::IsRewardedVideoReady() {
    return AskService(&IAds::IsRewardedVideoReady);
}

bool VideoDisplay::IsRewardedVideoTurnedOff() {
    return AskService(&IAds::IsRewardedVideoTurnedOff);
}

void VideoDisplay::OnShow() {
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>())
        ads->OnRewardedVideoAvailabilityChangeSignal.AddListener(this,
                                                                 &VideoDisplay::OnRewardedVideoAvailabilityChanged);
    // Availability changes are not heard while hidden, so the state is read afresh here.
    UpdateState();
}

void VideoDisplay::OnHide() {
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>())
        ads->OnRewardedVideoAvailabilityChangeSignal.RemoveListener(this,
                                                                    &VideoDisplay::OnRewardedVideoAvailabilityChanged);
}

void VideoDisplay::UpdateState(bool ready) {
    // Stored before the control is looked at, so CurrentState() is right even when no control is
    // set.
    _currentState = StateFor(ready);
    if (_AvailabilityState) {
        _AvailabilityState->ApplyState(_currentState);
        return;
    }
    const SceneObject* parent = Owner().Parent();
    Debug::LogWarningFormat("Availability state display not set on -> {} with parent -> {}", Owner().Name(),
                            parent ? parent->Name() : "");
}

void VideoDisplay::OnRewardedVideoAvailabilityChanged(bool isAvailable) {
    // The signal speaks only of availability, so being turned off is checked here for both the
    // signal and a plain UpdateState().
    UpdateState(isAvailable && !IsRewardedVideoTurnedOff());
}

// The order decides: offline with adverts forced off gives Disabled, and a ready video while
// offline still gives Unavailable.
AdvertState VideoDisplay::StateFor(bool ready) const {
    if (_isDisabled || ForceRemoveAds()) return AdvertState::Disabled;
    if (Device::InternetReachability() == NetworkReachability::NotReachable) return AdvertState::Unavailable;
    return ready ? AdvertState::Ready : AdvertState::Loading;
}

void VideoButton::OnWake() {
    VideoDisplay::OnWake();
    // The handlers tell their own video by this ID, so an empty one is replaced by one derived
    // from the owner's path.
    if (_UniqueLocationID.empty())
        _UniqueLocationID = fmt::format("undefined_{0}", HashHelper::GetDeterministicHashCode(Owner().Path()));
    if (!_Button) _Button = GetComponent<Button>();
    if (_Button) _Button->ClickedSignal.AddListener(this, &VideoButton::OnClick);
}

// A button that goes while its video shows leaves nothing behind in the ads service.
void VideoButton::OnDestroy() {
    VideoDisplay::OnDestroy();
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) {
        ads->OnRewardedVideoCompletedSignal.RemoveListener(this, &VideoButton::OnRewardedVideoCompleted);
        ads->OnRewardedVideoVisibleChangeSignal.RemoveListener(this, &VideoButton::OnRewardedVideoVisibleChange);
    }
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &VideoButton::OnClick);
}

void VideoButton::OnClick() {
    // A second press would be refused, and the refusal would stop the wait for the first one's reward.
    if (_isShowing) return;
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    if (!ads) return OnFailedToStartVideo();
    // Both listeners go in before the request, so nothing signalled during that call is missed.
    ads->OnRewardedVideoVisibleChangeSignal.AddListener(this, &VideoButton::OnRewardedVideoVisibleChange);
    ads->OnRewardedVideoCompletedSignal.AddListener(this, &VideoButton::OnRewardedVideoCompleted);
    _isShowing = true;
    if (ads->ShowRewardedVideoIfReady(_UniqueLocationID)) return OnVideoStarted();
    _isShowing = false;
    OnFailedToStartVideo();
}

void VideoButton::OnRewardedVideoCompleted(const std::string& uniqueVideoID, const Ref<IAdInfo>&) {
    // The service's signal carries the ID of the video concerned; another place's completion must
    // not pay here.
    if (uniqueVideoID != _UniqueLocationID) return;
    AGame::Service<IAds>()->OnRewardedVideoCompletedSignal.RemoveListener(this, &VideoButton::OnRewardedVideoCompleted);
    OnVideoWatched();
}

void VideoButton::OnVideoStarted() {
    // Without this reset, a second video closed early would still report the first one's watched
    // result.
    _videoInstanceWatched = false;
    SignalVideoStarted.Dispatch();
    // Passing false bypasses the service's answer: the control shows Loading during the video,
    // unless disabled or offline.
    UpdateState(false);
}

void VideoButton::OnFailedToStartVideo() {
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) {
        ads->OnRewardedVideoVisibleChangeSignal.RemoveListener(this, &VideoButton::OnRewardedVideoVisibleChange);
        ads->OnRewardedVideoCompletedSignal.RemoveListener(this, &VideoButton::OnRewardedVideoCompleted);
    }
    SignalVideoNotAvailable.Dispatch();
    UpdateState();
}

void VideoButton::OnRewardedVideoVisibleChange(const std::string& uniqueVideoID, bool isVisible) {
    // Only the hiding of this button's own video counts. The completion listener is left in place,
    // since a reward may come after the ad has gone.
    if (uniqueVideoID != _UniqueLocationID || isVisible) return;
    AGame::Service<IAds>()->OnRewardedVideoVisibleChangeSignal.RemoveListener(
        this, &VideoButton::OnRewardedVideoVisibleChange);
    // With a delay of 0.5, an ad hidden at 10.0 s and completed at 10.3 s gives watched, then
    // closed with true at 10.5 s. A zero delay or an inactive owner closes at once.
    if (_OnCloseDispatchDelay > 0 && Owner().ActiveInHierarchy()) {
        CloseAfterDelay();
    } else {
        DispatchClosedSignal();
    }
}

void VideoButton::OnVideoWatched() {
    // Set before the signal, so a listener that closes at once reports the video as watched.
    _videoInstanceWatched = true;
    SignalVideoWatched.Dispatch();
    UpdateState();
}

void VideoButton::DispatchClosedSignal() {
    // Cleared before the signals, so a listener may start the next video from within them. Until
    // then, the delay included, presses are ignored.
    _isShowing = false;
    if (!_videoInstanceWatched) SignalVideoCanceled.Dispatch();
    SignalVideoClosed.Dispatch(_videoInstanceWatched);
}

Task<> VideoButton::CloseAfterDelay() {
    // Not a routine: an owner that hides the button when it pays must still hear that the video has closed.
    co_await DelayRealtime(_OnCloseDispatchDelay, DestroyToken());
    DispatchClosedSignal();
}

}  // namespace Korrin
