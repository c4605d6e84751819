/*
 * Shows one toast at a time from a template in the content. Show creates the view on first use,
 * keeps it in the persistent scene and restarts its countdown; OnLateUpdate then fades it in,
 * fades it out and switches it off.
 */
#include "Engine/Device/ToastView.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/CanvasGroup.h"

namespace Engine {

REFLECT(ToastView, Component) {
    FIELD(_Label).Required();
    FIELD(_Group).Required();
    FIELD(_ShortSeconds);
    FIELD(_LongSeconds);
    FIELD(_FadeSeconds);
}

namespace {

constexpr std::string_view TEMPLATE_KEY = "Device/Toast";

// Weak, so a view that was destroyed reads as empty and the next Show makes a new one.
EngineLocal<Weak<ToastView>> shown;

}  // namespace

void ToastView::Show(const std::string& message, bool longDuration) {
    if (!*shown) {
        const auto original = Assets::TryLoad<ToastView>(TEMPLATE_KEY);
        if (!original) return;
        *shown = &Instantiate(*original);
        (*shown)->Owner().MoveToScene(Scene::Persistent());
    }
    ToastView& view = **shown;
    view._Label->SetText(message);
    view._remaining = longDuration ? view._LongSeconds : view._ShortSeconds;
    view.Owner().SetActive(true);
}

void ToastView::OnLateUpdate() {
    // Unscaled, so that a toast also runs out while game time is paused.
    const float elapsed = Time::UnscaledDeltaTime();
    _remaining -= elapsed;
    // With a fade of 0.2 s, a frame of 0.02 s moves the alpha by 0.1.
    _Group->SetAlpha(Math::MoveTowards(_Group->Alpha(), _remaining > 0 ? 1 : 0, elapsed / _FadeSeconds));
    if (_remaining <= 0 && _Group->Alpha() == 0) Owner().SetActive(false);
}

}  // namespace Engine
