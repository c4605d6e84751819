#include "App/StandIns/LocalMediation.h"

#include <cmath>

#include "Engine/Assets/Assets.h"
#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"

namespace App {

using namespace Korrin;

namespace {

constexpr std::string_view PLACEHOLDER = "Ads/Placeholder";

MediationAdRecord RecordOf(MediationFormat format, std::string unit) {
    return {.AdUnitIdentifier = std::move(unit), .AdFormat = EnumName(format), .NetworkName = "Local"};
}

}  // namespace

/// The ad on the screen. It is over when it has destroyed itself.
class PlaceholderAdvert final : public Component {
    REFLECTED(PlaceholderAdvert);

public:
    bool WasWatched() const { return _shownFor >= _Duration; }

private:
    void OnWake() override {
        _CloseButton->ClickedSignal.AddListener(this, [this] { Owner().Destroy(); });
    }

    void OnEnable() override { Input::SetKeysTaken(true); }
    void OnDisable() override { Input::SetKeysTaken(false); }

    void OnFrameUpdate() override {
        _shownFor += Time::UnscaledDeltaTime();
        _Countdown->SetText(fmt::format("{:.0f}", std::ceil(std::max(_Duration - _shownFor, 0.f))));
        _Progress->SetFillAmount(_shownFor / _Duration);
        if (WasWatched()) Owner().Destroy();
    }

    Weak<Button> _CloseButton;
    Weak<Text> _Countdown;
    Weak<Image> _Progress;
    float _Duration = 3;
    float _shownFor = 0;
};

REFLECT(PlaceholderAdvert, Component) {
    FIELD(_CloseButton).Required();
    FIELD(_Countdown).Required();
    FIELD(_Progress).Required();
    FIELD(_Duration);
}

void LocalMediation::Install() {
    Installed() = New<LocalMediation>();
}

void LocalMediation::Initialize() {
    // The game starts the service again after a soft reboot.
    _run.Restart({});
    for (Slot& slot : _slots) slot.Ready = false;
    Report();
}

bool LocalMediation::IsReady(MediationFormat format, const std::string&) const {
    return _slots.at(static_cast<size_t>(format)).Ready;
}

void LocalMediation::FailWith(Failure failure) {
    _failure = failure;
    if (failure != Failure::NoFill) return;
    for (Slot& slot : _slots) slot.Ready = false;
}

Task<> LocalMediation::Report() {
    const CancellationToken token = _run.Token();
    do co_await NextFrame(token);
    while (_failure == Failure::Silent);
    InitializedSignal.Dispatch();
}

Task<> LocalMediation::LoadAd(MediationFormat format, std::string unit) {
    co_await NextFrame(_run.Token());
    Slot& slot = SlotOf(format);
    slot.Ready = _failure != Failure::NoFill;
    if (slot.Ready) {
        slot.Callbacks.Loaded.Dispatch(RecordOf(format, unit));
    } else {
        slot.Callbacks.LoadFailed.Dispatch({MediationErrorCode::NoFill, "No ad was found"});
    }
}

Task<> LocalMediation::ShowAd(MediationFormat format, std::string unit) {
    const CancellationToken token = _run.Token();
    const MediationAdRecord record = RecordOf(format, unit);
    MediationCallbacks& callbacks = Callbacks(format);
    SlotOf(format).Ready = false;
    co_await NextFrame(token);
    if (_failure == Failure::Display) {
        callbacks.DisplayFailed.Dispatch({MediationErrorCode::AdDisplayFailed, "The ad could not be shown"}, record);
        co_return;
    }

    const Ref<PlaceholderAdvert> advert = &Instantiate(*Assets::Load<PlaceholderAdvert>(PLACEHOLDER));
    advert->Owner().MoveToScene(Scene::Persistent());
    callbacks.Displayed.Dispatch(record);
    co_await Until([&advert] { return !advert->IsActiveAndEnabled(); }, token);
    if (advert->WasWatched() && format == MediationFormat::Rewarded) callbacks.RewardReceived.Dispatch(record);
    callbacks.Hidden.Dispatch(record);
}

}  // namespace App
