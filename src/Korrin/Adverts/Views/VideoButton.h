#pragma once

#include "Korrin/Adverts/AdFormats.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {

class AMultiStateBehaviour;

/// The names are the ids of the states that a VideoDisplay's control must have.
enum class AdvertState { Unavailable, Loading, Ready, Disabled };

/// Shows whether a rewarded video can be had.
class VideoDisplay : public AViewBehaviour {
    REFLECTED(VideoDisplay);

public:
    AdvertState CurrentState() const { return _currentState; }
    bool IsDisabled() const { return _isDisabled; }
    void SetIsDisabled(bool disabled);

    // Each is false without the ads service.
    static bool ForceRemoveAds();
    static bool IsRewardedVideoReady();
    static bool IsRewardedVideoTurnedOff();

    /// Ready when the service has a video and rewarded videos are not turned off.
    void UpdateState() { OnRewardedVideoAvailabilityChanged(IsRewardedVideoReady()); }
    /// Disabled, then offline, then ready or loading; into the availability control.
    virtual void UpdateState(bool ready);
    void OnRewardedVideoAvailabilityChanged(bool isAvailable);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    AdvertState StateFor(bool ready) const;

    Weak<AMultiStateBehaviour> _AvailabilityState;
    AdvertState _currentState = AdvertState::Unavailable;
    bool _isDisabled = false;
};

/// Shows a rewarded video when it is pressed. Its owner hears: started, then watched or canceled, then closed; or only
/// not available. Pay on SignalVideoWatched.
class VideoButton : public VideoDisplay {
    REFLECTED(VideoButton);

public:
    const std::string& LocationID() const { return _UniqueLocationID; }
    void SetLocationID(std::string locationID) { _UniqueLocationID = std::move(locationID); }
    /// Real seconds after the ad is hidden in which a completion still counts as part of it.
    float OnCloseDispatchDelay() const { return _OnCloseDispatchDelay; }
    void SetOnCloseDispatchDelay(float seconds) { _OnCloseDispatchDelay = seconds; }

    void ShowAd() { OnClick(); }
    /// Counts a video as watched without showing one.
    void InvokeAdWatch() { OnVideoWatched(); }
    /// Canceled unless the video was watched, then closed.
    void DispatchClosedSignal();

    Signal<> SignalVideoNotAvailable;
    Signal<> SignalVideoStarted;
    Signal<> SignalVideoWatched;
    Signal<> SignalVideoCanceled;
    /// Whether it was watched.
    Signal<bool> SignalVideoClosed;

    virtual void OnClick();
    virtual void OnRewardedVideoCompleted(const std::string& uniqueVideoID, const Ref<IAdInfo>& adInfo);
    virtual void OnVideoStarted();
    virtual void OnFailedToStartVideo();
    virtual void OnRewardedVideoVisibleChange(const std::string& uniqueVideoID, bool isVisible);
    virtual void OnVideoWatched();

protected:
    void OnWake() override;
    void OnDestroy() override;

    Weak<Button> _Button;

private:
    Task<> CloseAfterDelay();

    std::string _UniqueLocationID;
    float _OnCloseDispatchDelay = 0.5f;
    bool _videoInstanceWatched = false;
    bool _isShowing = false;
};

}  // namespace Korrin
