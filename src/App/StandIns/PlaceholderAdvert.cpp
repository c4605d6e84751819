/*
 * Instantiates the advert, reports it as shown, then waits until it is no longer active. The
 * countdown running out and the close button both end it by destroying its object. The waiting
 * task therefore tells them apart by the time accumulated, read through its Ref afterwards.
 */
#include "App/StandIns/PlaceholderAdvert.h"

#include <cmath>

#include "Engine/Assets/Assets.h"
#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"

namespace App {

using namespace Engine;

namespace {

constexpr std::string_view PLACEHOLDER = "Ads/Placeholder";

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

    // Paired with OnDisable, which gives the keys back however the advert ends.
    void OnEnable() override { Input::SetKeysTaken(true); }
    void OnDisable() override { Input::SetKeysTaken(false); }

    void OnFrameUpdate() override {
        // Unscaled, so that a paused or slowed game does not hold up the countdown.
        _shownFor += Time::UnscaledDeltaTime();
        // Rounded up: of 3 seconds, 2.1 shown leaves 0.9, written as 1. The clamp keeps a last
        // frame that overshoots from going below 0.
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

Task<bool> ShowPlaceholderAdvert(CancellationToken token, std::function<void()> shown) {
    const Ref<PlaceholderAdvert> advert = &Instantiate(*Assets::Load<PlaceholderAdvert>(PLACEHOLDER));
    advert->Owner().MoveToScene(Scene::Persistent());
    shown();
    co_await Until([&advert] { return !advert->IsActiveAndEnabled(); }, token);
    co_return advert->WasWatched();
}

}  // namespace App
