/*
 * Pays for season currencies that are cleared by hand, shows the payment in a window, and offers
 * helpers that follow a season's state. ModulesToCompensate decides what is due for both sides:
 * SeasonCompensationDueCondition asks whether its list is empty, and Execute pays for the modules
 * in it. Execute joins their rewards, claims them silently, marks the modules and passes the
 * claim's context to the window, whose controller plays the visual claim on closing.
 * SeasonModuleActiveRequirement works apart from this: it listens for state changes but works out
 * its value afresh on each query.
 */
#include "Entities/Seasons/SeasonCompensation.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(TryClearSeasonCurrenciesAndCompensate, AQueueableTask) {
    FIELD(_CompensationWindow);
}

REFLECT(SeasonCompensationDueCondition, ABoolCondition) {}

REFLECT(SeasonCurrencyCompensationWindowController, AWindowController) {
    FIELD(_CompensatedRewardDisplay);
    FIELD(_SeasonController);
}

REFLECT(SeasonModuleActiveRequirement, ABoolRequirement) {
    FIELD(_SeasonModuleID);
}

REFLECT(ToggleWhenSeasonActiveSeasonComponent, ASeasonComponent) {
    FIELD(_Toggle);
}

// Paying.

std::vector<ResetCurrencyOnSeasonEndModule*> TryClearSeasonCurrenciesAndCompensate::ModulesToCompensate() {
    std::vector<ResetCurrencyOnSeasonEndModule*> modules;
    const Weak<SeasonalityManager> seasons = AGame::TryGetService<SeasonalityManager>();
    if (!seasons) return modules;
    // A season counts only when it is valid and has ended, its module clears by hand, and its save
    // data exists and is not marked. Modules that reset themselves are passed over, as
    // ClearCurrencies pays for them.
    for (const SeasonInstance* season : seasons->GetSeasons()) {
        if (!season->IsValid() || season->CurrentState() != SeasonState::Ended) continue;
        ResetCurrencyOnSeasonEndModule* module = season->TryGetModule<ResetCurrencyOnSeasonEndModule>();
        if (!module || !module->ClearManually()) continue;
        const ResetCurrencyModuleData* data = module->SaveData();
        if (data && !data->WasCompensated()) modules.push_back(module);
    }
    return modules;
}

Task<> TryClearSeasonCurrenciesAndCompensate::Execute(CancellationToken) {
    if (!_CompensationWindow || !AGame::TryGetService<SeasonalityManager>()) co_return;
    // The list is taken once and used both to build the reward and to mark the modules, so a
    // module that was not part of the claim cannot be marked as paid.
    const std::vector<ResetCurrencyOnSeasonEndModule*> modules = ModulesToCompensate();
    const auto reward = New<MultiRewardInstance>();
    for (ResetCurrencyOnSeasonEndModule* module : modules) {
        reward->AddReward(module->GenerateCompensationReward(module->GetCurrenciesBeforeReset()));
    }
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    // Leaving here marks nothing, so the modules stay due.
    if (!claimer || reward->IsEmpty()) co_return;
    const SilentClaim claim = claimer->TryClaimSilently(*reward, true);
    if (!claim) {
        // Nothing is marked, so that a later run pays what this one could not.
        Log::Warning("[TryClearSeasonCurrenciesAndCompensate] The season compensation could not be claimed");
        co_return;
    }
    // Marking comes after the claim and before the window, so a missing window manager costs the
    // player only the display. A repeated run then no longer finds these modules.
    for (ResetCurrencyOnSeasonEndModule* module : modules) module->MarkAsCompensated();
    const auto context = New<SeasonCompensationWindowContext>();
    context->CompensationReward = reward;
    context->ClaimResultContext = claim.Context;
    if (const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>()) {
        windows->OpenWindowOnRoot(_CompensationWindow, context);
    }
}

void SeasonCurrencyCompensationWindowController::PrepareToOpenWindow(SeasonCompensationWindowContext& context) {
    WindowController::PrepareToOpenWindow(context);
    // The context may come without a season: the compensation task leaves ParentSeason unset, as
    // its reward can cover several seasons.
    if (_SeasonController && context.ParentSeason) _SeasonController->SetSeason(context.ParentSeason.Get());
    if (_CompensatedRewardDisplay && context.CompensationReward) {
        // The display is cleaned first, so that nothing from an earlier reward stays beside the
        // new one.
        _CompensatedRewardDisplay->CleanDisplay();
        _CompensatedRewardDisplay->SetRewardInstance(context.CompensationReward);
    }
}

// The silent claim has already granted the reward, so this plays only its visual part. Returning
// early without a context or a claimer therefore loses no reward.
void SeasonCurrencyCompensationWindowController::OnWindowClosing() {
    WindowController::OnWindowClosing();
    if (!HasContext() || !CurrentContext().ClaimResultContext) return;
    if (const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>()) {
        claimer->PerformVisualClaim(*CurrentContext().ClaimResultContext);
    }
}

// Conditions.

void SeasonModuleActiveRequirement::RegisterListeners() {
    AGame::AddOnServiceCallback<SeasonalityManager>(
        Action<Weak<SeasonalityManager>>(this, [this](const Weak<SeasonalityManager>& seasons) {
            // A manager that is already held ends the callback, so the listener is not added a
            // second time.
            if (!seasons || _seasonalityManager) return;
            _seasonalityManager = seasons;
            seasons->SeasonStateChanged.AddListener(this, &SeasonModuleActiveRequirement::OnSeasonStateChanged);
            // The seasons that were already running started before anybody could hear them.
            DispatchStateChanged();
        }));
}

void SeasonModuleActiveRequirement::UnregisterListeners() {
    // The field is emptied as it is read: a second call finds nothing to remove, and a later
    // RegisterListeners can subscribe again.
    if (const Weak<SeasonalityManager> seasons = std::exchange(_seasonalityManager, nullptr)) {
        seasons->SeasonStateChanged.RemoveListener(this, &SeasonModuleActiveRequirement::OnSeasonStateChanged);
    }
}

// Without a configured id no season matches, so the requirement stays false.
bool SeasonModuleActiveRequirement::HasModule(const SeasonInstance& season) const {
    return _SeasonModuleID && season.TryGetModule<UniqueSeasonModule>(*_SeasonModuleID);
}

bool SeasonModuleActiveRequirement::IsModuleActive(const SeasonInstance& season) const {
    const SeasonState state = season.CurrentState();
    return season.IsValid() && (state == SeasonState::InProgress || state == SeasonState::Overtime) &&
           HasModule(season);
}

// Asks for the manager anew instead of using _seasonalityManager, so the value is right even when
// RegisterListeners has not been called.
bool SeasonModuleActiveRequirement::GetValue() const {
    const Weak<SeasonalityManager> seasons = AGame::TryGetService<SeasonalityManager>();
    return seasons && seasons->TryGetSeason([this](const SeasonInstance& season) { return IsModuleActive(season); });
}

// Leaving the active states is a change as much as entering them: listeners would keep a stale true. A season on its
// way in, upcoming or announced, changes nothing.
void SeasonModuleActiveRequirement::OnSeasonStateChanged(SeasonInstance* season, SeasonState state) {
    // Tests HasModule and not IsModuleActive, which is false for a season that has ended: with it,
    // the change out of the active states would go unannounced.
    if (!season || !HasModule(*season) || state == SeasonState::Upcoming || state == SeasonState::Announced) return;
    DispatchStateChanged();
}

void ToggleWhenSeasonActiveSeasonComponent::Refresh() {
    ASeasonComponent::Refresh();
    // Without a season the toggle is switched off.
    if (_Toggle) _Toggle->SetState(Season() && IsActiveState(Season()->CurrentState()));
}

}  // namespace Entities
