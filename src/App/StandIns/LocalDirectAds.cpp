#include "App/StandIns/LocalDirectAds.h"

#include "App/StandIns/LocalMediation.h"
#include "App/StandIns/PlaceholderAdvert.h"
#include "Engine/Tasks/Waits.h"

namespace App {

using namespace Korrin;

namespace {

// Any format but Rewarded follows the interstitial's switch. Without a local mediation nothing
// fails.
LocalMediation::Failure FailureFor(DirectAdFormat format) {
    const LocalMediation* mediation = LocalMediation::Current();
    if (!mediation) return LocalMediation::Failure::None;
    return mediation->FailureOf(format == DirectAdFormat::Rewarded ? MediationFormat::Rewarded
                                                                   : MediationFormat::Interstitial);
}

Task<> OnNextFrame(std::function<void()> action) {
    co_await NextFrame();
    action();
}

/// One ad, shown at most once.
class LocalDirectAd final : public IDirectAd {
public:
    LocalDirectAd(DirectAdFormat format, std::string unit) : _format(format), _unit(std::move(unit)) {}

    bool CanShowAd() const override { return !_used && FailureFor(_format) != LocalMediation::Failure::NoFill; }
    void Show(std::function<void()> rewardEarned) override {
        // Set before playing and not reset, so an ad that fails to display is used up as well.
        _used = true;
        Play(std::move(rewardEarned));
    }
    DirectAdResponseInfo ResponseInfo() const override {
        return {.ResponseId = _unit, .MediationAdapterClassName = "Local", .AdSourceName = "Local"};
    }
    // Cancels the token that both waits in Play carry.
    void Destroy() override { _run.Cancel(); }

private:
    Task<> Play(std::function<void()> rewardEarned) {
        const CancellationToken token = _run.Token();
        co_await NextFrame(token);
        if (FailureFor(_format) == LocalMediation::Failure::Display) {
            FullScreenContentFailed.Dispatch({.Code = 1, .Message = "The ad could not be shown"});
            co_return;
        }
        const bool watched = co_await ShowPlaceholderAdvert(token, [this] { FullScreenContentOpened.Dispatch(); });
        // The reward comes before the closing signal, so a listener to that signal already knows
        // whether it was earned.
        if (watched && _format == DirectAdFormat::Rewarded && rewardEarned) rewardEarned();
        FullScreenContentClosed.Dispatch();
    }

    DirectAdFormat _format;
    std::string _unit;
    bool _used = false;
    CancellationSource _run;
};

}  // namespace

void LocalDirectAds::Install() {
    Installed() = New<LocalDirectAds>();
}

void LocalDirectAds::Initialize(InitializeCallback completed) {
    Start(std::move(completed));
}

Task<> LocalDirectAds::Start(InitializeCallback completed) {
    const LocalMediation* mediation = LocalMediation::Current();
    // Waits at least one frame, then for as long as any mediation format is silent.
    do co_await NextFrame();
    while (mediation && mediation->IsSilent());
    completed({.AdapterReady = {{"Local", true}}});
}

void LocalDirectAds::OpenAdInspector(std::function<void(std::optional<DirectAdError>)> closed) {
    OnNextFrame([closed = std::move(closed)] {
        closed(DirectAdError{.Code = 1, .Message = "The local service has no inspector"});
    });
}

void LocalDirectAds::LoadAd(DirectAdFormat format, const std::string& unit, const Extras& extras,
                            LoadCallback completed) {
    _lastExtras = extras;
    Answer(format, unit, std::move(completed));
}

// Takes the unit by value, because the caller's string may be gone by the next frame.
Task<> LocalDirectAds::Answer(DirectAdFormat format, std::string unit, LoadCallback completed) {
    co_await NextFrame();
    // Only no-fill stops a load; an ad told to fail its display loads normally and fails in Play.
    if (FailureFor(format) == LocalMediation::Failure::NoFill)
        co_return completed(nullptr, DirectAdError{.Code = 3, .Message = "No ad was found", .Cause = "no fill"});
    completed(New<LocalDirectAd>(format, std::move(unit)), std::nullopt);
}

}  // namespace App
