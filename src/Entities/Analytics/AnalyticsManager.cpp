/*
 * Feeds the analytics service with the player's soft currency and gems as user properties, with
 * the current screen, and with events for the first start, a finished load and a new A/B test.
 * LoadRoutine connects all of it after the base has loaded: pocket listeners, two event handlers
 * and a callback for the screen manager. A finished load also starts the test check, which
 * compares the build's config with the saved assignment.
 */
#include "Entities/Analytics/AnalyticsManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Global/LoaderController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/View/Screens/ScreenDetail.h"
#include "Korrin/View/Screens/ScreenManager.h"

namespace Entities {

REFLECT(AnalyticsManager, BaseAnalyticsManager) {
    FIELD(_ABTestContextConfig);
    FIELD(_AssignedAbTestContextVariable).Required();
}

Task<> AnalyticsManager::LoadRoutine(ProgressCallback progress) {
    co_await BaseAnalyticsManager::LoadRoutine(progress);

    ICurrencyManager& currencies = *AGame::Service<ICurrencyManager>();
    for (const auto& [currency, listener] :
         {std::pair{CurrencyGlobalData::Instance()->SoftCurrency, &AnalyticsManager::OnSoftCurrencyChanged},
          std::pair{CurrencyGlobalData::Instance()->Gems, &AnalyticsManager::OnGemsChanged}}) {
        const Weak<CurrencyPocket> pocket = currencies.GetCurrencyPocket(currency);
        RegisterSignalListener(*pocket, pocket->SignalOnCurrencyChange, listener);
    }
    RegisterEventHandler(&AnalyticsManager::OnFirstAppOpen);
    RegisterEventHandler(&AnalyticsManager::OnLoadCompleted);
    AGame::AddOnServiceCallback<ScreenManager>({this, &AnalyticsManager::FollowScreens});
}

void AnalyticsManager::FollowScreens(const Weak<ScreenManager>& screens) {
    if (!screens) return;
    screens->OnScreenChangedSignal.AddListener(this, &AnalyticsManager::OnScreenChanged);
    // A screen that was active before the listener was added sends no signal for it, so it is
    // reported by hand.
    if (const IScreenDetail* active = screens->ActiveScreen()) OnScreenChanged(active->GetScreenDefinition());
}

void AnalyticsManager::OnScreenChanged(IScreenDefinition& screen) {
    SetCurrentScreen(screen.ID(), screen.ID());
}

void AnalyticsManager::PopulateDependencies(TypeSet& dependencies) const {
    BaseAnalyticsManager::PopulateDependencies(dependencies);
    // LoadRoutine dereferences the currency manager without a check, so it has to be declared
    // here.
    dependencies.Add<ICurrencyManager>();
}

void AnalyticsManager::OnSoftCurrencyChanged(CurrencyPocket& pocket, CurrencyChange) {
    SetUserProperty("inv_coins", std::to_string(pocket.Value()));
}

void AnalyticsManager::OnGemsChanged(CurrencyPocket& pocket, CurrencyChange) {
    SetUserProperty("inv_gems", std::to_string(pocket.Value()));
}

void AnalyticsManager::OnFirstAppOpen(const EventFirstAppOpen&) {
    LogEvent("new_user");
}

void AnalyticsManager::OnLoadCompleted(const EventLoadCompleted& event) {
    LogEvent("load_completed").Param("loadingTime", event.LoadingTime);
    TryLoggingAssignedAbTest();
}

void AnalyticsManager::TryLoggingAssignedAbTest() {
    const AbTestContextConfig* config = _ABTestContextConfig.Get();
    std::optional<ABTestConfigSaveEntry> current;
    if (config && config->IsInTesting()) current = {config->VariantId(), config->TestName()};

    ABTestContextSO& saved = _AssignedAbTestContextVariable->Data();
    // Two empty values are equal too, so a player who was in no test and still is in none ends
    // here. A saved V1 against V2 of the same test differs and is reported as new.
    if (saved.AssignedTest() == current) return;
    // Leaving a test for none logs nothing, but is still saved below. A value in current also
    // means that config is not null.
    if (current) {
        LogEvent("new_test_assigned")
            .Param("target_users", EnumName(config->TargetUsers()))
            .Param("activation_event", config->ActivationEvent())
            .Param("other_segmentation", config->OtherSegmentation());
    }
    // The next load finds this value equal to the config's and does not log the test again.
    saved.SetAssignedAbTest(current);
}

}  // namespace Entities
