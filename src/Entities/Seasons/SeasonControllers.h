#pragma once

#include "Engine/Tasks/Cancellation.h"
#include "Entities/Seasons/SeasonFilters.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Text;
}

namespace Korrin {
class AMultiStateBehaviour;
class SimpleTimerView;
}  // namespace Korrin

namespace Entities {
inline namespace Seasonality {
inline namespace Controller {

/// One aspect of a season on a screen: its state, its timer, its title, one of its modules. A season controller binds
/// it, and it refreshes at each change of the season's state.
class ASeasonComponent : public virtual Object {
    REFLECTED(ASeasonComponent);

public:
    /// Only its kinds are made.
    ~ASeasonComponent() override = 0;

    SeasonInstance* Season() const { return _season.Get(); }
    void Initialize(SeasonInstance* season);
    void Terminate();

    virtual void InitializeSeason() {}
    virtual void TerminateSeason() {}
    virtual void Refresh() {}

private:
    void OnStateChanged(SeasonInstance*, SeasonState) { Refresh(); }

    Weak<SeasonInstance> _season;
};

/// Shows the first module of its class in the season that passes its filter; the toggle follows the module's activity.
template <class TModule>
class ASeasonModuleComponent : public ASeasonComponent {
    REFLECTED_TEMPLATE(ASeasonModuleComponent, ASeasonComponent) { FIELD(_ModuleToggle); }

public:
    ~ASeasonModuleComponent() override = 0;

    TModule* Module() const { return _module.Get(); }

    void InitializeSeason() override {
        ASeasonComponent::InitializeSeason();
        TModule* module =
            Season() ? Season()->template TryGetModule<TModule>([this](TModule& each) { return ModuleFilter(each); })
                     : nullptr;
        if (!module) {
            if (_ModuleToggle) _ModuleToggle->SetState(false);
            return;
        }
        _module = module;
        InitializeModule();
        if (_module) _module->StateChanged.AddListener(this, &ASeasonModuleComponent::OnModuleChanged);
    }
    void TerminateSeason() override {
        if (_module) _module->StateChanged.RemoveListener(this, &ASeasonModuleComponent::OnModuleChanged);
        TerminateModule();
        _module = nullptr;
        ASeasonComponent::TerminateSeason();
    }
    void Refresh() override {
        ASeasonComponent::Refresh();
        if (_ModuleToggle) _ModuleToggle->SetState(_module && _module->IsActive());
    }

    virtual void InitializeModule() {}
    virtual void TerminateModule() {}
    virtual bool ModuleFilter(TModule& module) const { return true; }

private:
    void OnModuleChanged(SeasonInstance*, ASeasonModule*) { Refresh(); }

    Weak<AToggleableBehaviour> _ModuleToggle;
    Weak<TModule> _module;
};

/// The same for the unique module of one id.
template <class TModule>
class AUniqueSeasonModuleComponent : public ASeasonModuleComponent<TModule> {
    REFLECTED_TEMPLATE(AUniqueSeasonModuleComponent, ASeasonModuleComponent<TModule>) { FIELD(_ID); }

public:
    ~AUniqueSeasonModuleComponent() override = 0;

    bool ModuleFilter(TModule& module) const override { return module.ID() == _ID; }

private:
    Ref<SeasonModuleID> _ID;
};

template <class TModule>
ASeasonModuleComponent<TModule>::~ASeasonModuleComponent() = default;
template <class TModule>
AUniqueSeasonModuleComponent<TModule>::~AUniqueSeasonModuleComponent() = default;

/// Applies the state named after the season's state ("Undefined" without a season).
class StateSeasonComponent final : public ASeasonComponent {
    REFLECTED(StateSeasonComponent);

public:
    void Refresh() override;

private:
    Weak<AMultiStateBehaviour> _State;
};

/// Counts down to the season's next boundary.
class TimerSeasonComponent final : public ASeasonComponent {
    REFLECTED(TimerSeasonComponent);

public:
    void Refresh() override;

private:
    Weak<SimpleTimerView> _Timer;
};

/// The season's name and description.
class TitleSeasonComponent final : public ASeasonModuleComponent<TitleSeasonModule> {
    REFLECTED(TitleSeasonComponent);

public:
    void Refresh() override;

private:
    Weak<Text> _TitleText;
    Weak<Text> _DescriptionText;
};

/// Its toggle is switched off when the season lacks the module, and is otherwise left as authored.
class ToggleUniqueModuleComponent final : public AUniqueSeasonModuleComponent<UniqueSeasonModule> {
    REFLECTED(ToggleUniqueModuleComponent);

public:
    void Refresh() override {}
};

}  // namespace Controller

inline namespace ModuleBundles {
inline namespace VisualPreset {

/// Dresses its objects in the season's look.
class VisualPresetSeasonComponent final : public ASeasonModuleComponent<VisualPresetSeasonModule> {
    REFLECTED(VisualPresetSeasonComponent);

public:
    void Refresh() override;

private:
    VisualSwitcherBundle _SwitcherBundle;
};

}  // namespace VisualPreset
}  // namespace ModuleBundles

inline namespace Controller {

/// Binds one season to its components.
class ASeasonController : public Component {
    REFLECTED(ASeasonController);

public:
    /// Only its kinds are made.
    ~ASeasonController() override = 0;

    SeasonInstance* Season() const { return _season.Get(); }
    /// The same season again only refreshes the components.
    void AssignSeason(SeasonInstance* season);

protected:
    void OnDestroy() override;

private:
    std::vector<Ref<ASeasonComponent>> _Components;
    Weak<SeasonInstance> _season;
};

/// Shows the season that code gives it.
class SeasonController final : public ASeasonController {
    REFLECTED(SeasonController);

public:
    void SetSeason(SeasonInstance* season) { AssignSeason(season); }
};

/// Finds its season itself: the first of the season service in one of its states that passes its filter. Changes of
/// state are followed from the next frame, once however many came in one frame.
class ResolverSeasonController : public ASeasonController {
    REFLECTED(ResolverSeasonController);

public:
    void Resolve();
    virtual bool SeasonFilter(const SeasonInstance& season) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSeasonStateChanged(SeasonInstance*, SeasonState);
    Task<> ResolveNextFrame(CancellationToken token);

    Weak<AToggleableBehaviour> _AvailabilityToggle;
    std::vector<SeasonState> _AvailableStates{SeasonState::InProgress};
    Ref<ISeasonFilter> _SeasonFilter;
    Weak<SeasonalityManager> _seasonalityManager;
    CancellationSource _pendingResolution;
};

}  // namespace Controller

inline namespace View {

/// On while the season in progress that holds the timed module of that id has it active; read when shown.
class DisplayIfTimedModuleActive final : public AViewBehaviour {
    REFLECTED(DisplayIfTimedModuleActive);

protected:
    void OnShow() override;

private:
    Ref<SeasonModuleID> _ModuleID;
    Weak<AToggleableBehaviour> _IsActiveToggle;
};

}  // namespace View
}  // namespace Seasonality
}  // namespace Entities
