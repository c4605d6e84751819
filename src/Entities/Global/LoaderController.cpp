#include "Entities/Global/LoaderController.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Global/Game.h"
#include "Entities/Monetization/MonetizationManager.h"
#include "Korrin/Adverts/AAdsManager.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Utils/FrameRateSetting/FrameRateSetter.h"

namespace Entities {

REFLECT(LoaderController, BaseLoaderController) {}

namespace {

/// A start-up that shows nothing has failed, and the loading screen must stay to say so.
class RequiredFinalizer final : public ILoadFinalizer {
public:
    explicit RequiredFinalizer(Ref<ILoadFinalizer> finalizer) : _finalizer(std::move(finalizer)) {}

    Task<bool> TryFinalizeLoad() override {
        if (!co_await _finalizer->TryFinalizeLoad())
            throw Exception("[LoaderController] No first screen could be shown");
        co_return true;
    }

private:
    Ref<ILoadFinalizer> _finalizer;
};

void StartPurchasing(const Weak<IPurchasingManager>& purchasing) {
    if (purchasing) purchasing->InitializePurchasing();
}

/// The store starts once everything else has loaded, so that loading never waits on it and purchases that it delivers
/// at once find their listeners ready.
void StartPurchasingWhenPossible() {
    if (const auto purchasing = AGame::TryGetService<IPurchasingManager>()) return StartPurchasing(purchasing);
    Log::Warning("[LoaderController]: Initialize purchasing failed");
    AGame::WhenService<IPurchasingManager>()->Then(Action<Weak<IPurchasingManager>>(&StartPurchasing));
}

/// The banner stands at the bottom of every screen, over the strip that the screens' safe areas keep for it, whenever
/// the advertising policy allows one. It is loaded in any case, so that it can come up as soon as the policy allows.
void ShowBottomBanner() {
    if (const auto ads = AGame::TryGetServiceAndCast<IAds, AAdsManager>()) {
        ads->PreloadBanner(BannerPosition::Bottom, BannerSize::Normal);
    }
    if (const auto policy = AGame::TryGetService<MonetizationManager>())
        policy->ShowBannerIfPossible(BannerPosition::Bottom);
}

}  // namespace

Task<> LoaderController::OnLoadEnding() {
    if (Game::Instance()->IsFirstOpen()) AGame::GlobalEventAggregator().Trigger(EventFirstAppOpen{});
    Game::Instance()->RecordOpening();
    return {};
}

void LoaderController::OnLoadCompleted() {
    BaseLoaderController::OnLoadCompleted();
    if (FrameRateSetter::GetDefaultSavedFPSValue() == FrameRateSetter::DefaultSaveValue) {
        FrameRateSetter::SetTargetFps(DEFAULT_FRAME_RATE);
    }
    AGame::GlobalEventAggregator().Trigger(EventLoadCompleted{Math::RoundToInt(LoadTime().value_or(0))});
    ShowBottomBanner();
    StartPurchasingWhenPossible();
}

Ref<ILoadFinalizer> LoaderController::ResolveLoadFinalizer() {
    return New<RequiredFinalizer>(BaseLoaderController::ResolveLoadFinalizer());
}

}  // namespace Entities
