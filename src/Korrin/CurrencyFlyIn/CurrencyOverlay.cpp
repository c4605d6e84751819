#include "Korrin/CurrencyFlyIn/CurrencyOverlay.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/CurrencySystem/Views/CurrencyCounter.h"

namespace Korrin {

REFLECT(CurrencyOverlay, Component) {
    FIELD(_CounterTemplate).Required();
    FIELD(_Tray).Required();
    FIELD(_FadeTime);
    FIELD(_LingerTime);
}

namespace {

enum class Visibility { Hidden, Covered, InSight };

Visibility VisibilityOf(const ACurrencyController& controller) {
    const std::vector<Graphic*> hits = Canvases::Raycast(controller.LandingPoint());
    // The first hit counts as the frontmost. A hit on a child of the controller's object is as
    // good as its own, since a counter is often drawn by its children.
    const auto own =
        std::ranges::find_if(hits, [&](Graphic* hit) { return hit->Owner().IsChildOf(controller.Owner()); });
    if (own == hits.end()) return Visibility::Hidden;
    return own == hits.begin() ? Visibility::InSight : Visibility::Covered;
}

}  // namespace

ACurrencyController& CurrencyOverlay::Reveal(const Ref<ABaseCurrencyDefinition>& currency, float seconds) {
    for (StandIn& standIn : _standIns) {
        if (standIn.Counter->CurrencyDefinition() != currency) continue;
        // The longer claim wins, so a short gain can't cut a long one off: with 2 s left, a call
        // for 0.5 s plus the default linger of 0.7 s leaves 2 s.
        standIn.SecondsLeft = std::max(standIn.SecondsLeft, seconds + _LingerTime);
        return *standIn.Counter;
    }

    ACurrencyController* covered = nullptr;
    for (const Weak<ACurrencyController>& controller : ACurrencyController::All()) {
        if (controller->CurrencyDefinition() != currency) continue;
        const Visibility visibility = VisibilityOf(*controller);
        if (visibility == Visibility::InSight) return *controller;
        // The search goes on, as a later controller may be in sight. Of several covered counters
        // the last is kept.
        if (visibility == Visibility::Covered && Cast<CurrencyCounter>(controller)) covered = controller.Get();
    }
    return AddStandIn(currency, covered, seconds + _LingerTime);
}

ACurrencyController& CurrencyOverlay::AddStandIn(const Ref<ABaseCurrencyDefinition>& currency,
                                                 ACurrencyController* covered, float seconds) {
    ACurrencyController& counter = Instantiate(*_CounterTemplate, covered ? &Owner() : _Tray.Get());
    counter.SetCurrencyDefinition(currency);
    counter.Owner().GetOrAddComponent<CanvasGroup>().SetAlpha(0);
    if (covered) {
        const Rect place = RectTransform::Of(covered->Owner()).ScreenRect();
        // The rectangle is in screen pixels and the size in canvas units: 200 pixels at a scale of
        // 2 become 100.
        RectTransform::Of(counter.Owner()).SetSize(place.Size() / Canvas::RootOf(Owner())->ScaleFactor());
        counter.Owner().SetPosition({place.Center(), 0});
    }
    _standIns.push_back({&counter, seconds});
    return counter;
}

void CurrencyOverlay::OnFrameUpdate() {
    for (StandIn& standIn : _standIns) {
        standIn.SecondsLeft -= Time::UnscaledDeltaTime();
        const bool needed = standIn.SecondsLeft > 0;
        auto& group = *standIn.Counter->GetComponent<CanvasGroup>();
        group.SetAlpha(Math::MoveTowards(group.Alpha(), needed ? 1 : 0, Time::UnscaledDeltaTime() / _FadeTime));
        // Only marked here by a null counter, and erased after the loop, which must not lose
        // elements while it runs.
        if (!needed && group.Alpha() == 0) std::exchange(standIn.Counter, nullptr)->Owner().Destroy();
    }
    std::erase_if(_standIns, [](const StandIn& standIn) { return !standIn.Counter; });
}

}  // namespace Korrin
