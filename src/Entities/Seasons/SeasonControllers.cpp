/*
 * Binds seasons to the components that display them and keeps those components current. A
 * controller hands its season to its components through AssignSeason; each component then listens
 * to the season's StateChanged and refreshes on it until Terminate. The resolver controller picks
 * its own season from the SeasonalityManager service while enabled, and picks again in the frame
 * after a season changes state. DisplayIfTimedModuleActive stands apart: it asks the service once
 * per show and sets a toggle.
 */
#include "Entities/Seasons/SeasonControllers.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Timer/TimerViews.h"

namespace Entities {
inline namespace Seasonality {

REFLECT(ASeasonComponent, Object) {}

REFLECT(StateSeasonComponent, ASeasonComponent) {
    FIELD(_State);
}

REFLECT(TimerSeasonComponent, ASeasonComponent) {
    FIELD(_Timer);
}

REFLECT(TitleSeasonComponent, ASeasonModuleComponent<TitleSeasonModule>) {
    FIELD(_TitleText);
    FIELD(_DescriptionText);
}

REFLECT(ToggleUniqueModuleComponent, AUniqueSeasonModuleComponent<UniqueSeasonModule>) {}

REFLECT(VisualPresetSeasonComponent, ASeasonModuleComponent<VisualPresetSeasonModule>) {
    FIELD(_SwitcherBundle);
}

REFLECT(ASeasonController, Component) {
    FIELD(_Components);
}

REFLECT(SeasonController, ASeasonController) {}

REFLECT(ResolverSeasonController, ASeasonController) {
    FIELD(_AvailabilityToggle);
    FIELD(_AvailableStates);
    FIELD(_SeasonFilter);
}

REFLECT(DisplayIfTimedModuleActive, AViewBehaviour) {
    FIELD(_ModuleID);
    FIELD(_IsActiveToggle);
}

// Components.

ASeasonComponent::~ASeasonComponent() = default;

void ASeasonComponent::Initialize(SeasonInstance* season) {
    // A component moved straight to another season must first drop its listener and its module
    // from the old one.
    if (_season && _season.Get() != season) Terminate();
    _season = season;
    // The season is already set here because the module lookup reads Season(), and the module must
    // be found before Refresh shows it.
    InitializeSeason();
    if (_season) _season->StateChanged.AddListener(this, &ASeasonComponent::OnStateChanged);
    Refresh();
}

void ASeasonComponent::Terminate() {
    if (_season) _season->StateChanged.RemoveListener(this, &ASeasonComponent::OnStateChanged);
    // Runs while the season is still set, so an override can still reach it.
    TerminateSeason();
    _season = nullptr;
}

void StateSeasonComponent::Refresh() {
    if (_State) _State->ApplyState(Season() ? Season()->CurrentState() : SeasonState::Undefined);
}

void TimerSeasonComponent::Refresh() {
    // The id is read again at each state change; without a season the timer keeps the last id it
    // was given.
    if (_Timer && Season()) _Timer->SetTimerID(Season()->TimerID());
}

void TitleSeasonComponent::Refresh() {
    const TitleSeasonModule* title = Module();
    if (!title) return;
    if (_TitleText) _TitleText->SetString(title->Title());
    if (_DescriptionText) _DescriptionText->SetString(title->Description());
}

void VisualPresetSeasonComponent::Refresh() {
    if (const VisualPresetSeasonModule* module = Module()) _SwitcherBundle.ApplyPresets(module->Presets());
}

// Controllers.

ASeasonController::~ASeasonController() = default;

void ASeasonController::AssignSeason(SeasonInstance* season) {
    // Resolve may find the same season many times, and this path spares the components a full
    // unbind and bind. Null while nothing is bound also lands here, which makes
    // StateSeasonComponent apply Undefined.
    if (season == _season.Get()) {
        for (const Ref<ASeasonComponent>& component : _Components) {
            if (component) component->Refresh();
        }
        return;
    }
    if (_season) {
        for (const Ref<ASeasonComponent>& component : _Components) {
            if (component) component->Terminate();
        }
    }
    _season = season;
    if (!season) return;
    for (const Ref<ASeasonComponent>& component : _Components) {
        if (component) component->Initialize(season);
    }
}

void ASeasonController::OnDestroy() {
    // Unbinding removes the components' listeners from the season, which may live on after this
    // controller.
    if (_season) {
        for (const Ref<ASeasonComponent>& component : _Components) {
            if (component) component->Terminate();
        }
    }
    Component::OnDestroy();
}

void ResolverSeasonController::OnEnable() {
    _seasonalityManager = AGame::TryGetService<SeasonalityManager>();
    if (!_seasonalityManager) return;
    _seasonalityManager->SeasonStateChanged.AddListener(this, &ResolverSeasonController::OnSeasonStateChanged);
    Resolve();
}

void ResolverSeasonController::OnDisable() {
    if (_seasonalityManager) {
        _seasonalityManager->SeasonStateChanged.RemoveListener(this, &ResolverSeasonController::OnSeasonStateChanged);
    }
    // A change from the last frame may still be waiting, and would otherwise resolve on a disabled
    // controller. The bound season stays assigned, so its components go on following it.
    _pendingResolution.Cancel();
}

void ResolverSeasonController::OnSeasonStateChanged(SeasonInstance*, SeasonState) {
    // Restart replaces the wait still pending, so three changes in one frame end in one Resolve.
    ResolveNextFrame(_pendingResolution.Restart(RoutineToken()));
}

Task<> ResolverSeasonController::ResolveNextFrame(CancellationToken token) {
    co_await NextFrame(token);
    Resolve();
}

void ResolverSeasonController::Resolve() {
    if (!_seasonalityManager) return;
    SeasonInstance* season =
        _seasonalityManager->TryGetSeason([this](const SeasonInstance& each) { return SeasonFilter(each); });
    // When nothing is found the toggle goes off and the null passed on unbinds the components.
    if (_AvailabilityToggle) _AvailabilityToggle->SetState(season != nullptr);
    AssignSeason(season);
}

bool ResolverSeasonController::SeasonFilter(const SeasonInstance& season) const {
    // An empty state list lets no season through, while a missing filter accepts every season in a
    // listed state.
    return std::ranges::find(_AvailableStates, season.CurrentState()) != _AvailableStates.end() &&
           (!_SeasonFilter || _SeasonFilter->Filter(season));
}

void DisplayIfTimedModuleActive::OnShow() {
    AViewBehaviour::OnShow();
    const Weak<SeasonalityManager> seasons = AGame::TryGetService<SeasonalityManager>();
    const TimedSeasonModule* module = nullptr;
    if (seasons && _ModuleID) {
        for (SeasonInstance* season : seasons->GetSeasons(
                 [](const SeasonInstance& each) { return each.CurrentState() == SeasonState::InProgress; })) {
            // The first season that holds the module decides, even if the module is inactive
            // there. When none holds it, the pointer ends as null and the toggle goes off.
            if ((module = season->TryGetModule<TimedSeasonModule>(*_ModuleID))) break;
        }
    }
    if (_IsActiveToggle) _IsActiveToggle->SetState(module && module->IsActive());
}

}  // namespace Seasonality
}  // namespace Entities
