#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Level/Views/ALevelViewBehaviour.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Button;
class Slider;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

class LevelAnalyticsController;
class LevelManager;

/// The names are the ids of the states of the panel's tab control.
enum class DamageMeterPanelTab { CurrentWave, Total };

/// One kind of tower in the damage meter. Every part is optional.
class DamageMeterItemDisplay final : public AViewBehaviour {
    REFLECTED(DamageMeterItemDisplay);

public:
    /// The tier is 0 for a tower that is no longer on the wall.
    void Display(const ARedadDefinition<>& redad, int tier, float damage, float totalDamage);

private:
    Weak<Slider> _Slider;
    Weak<Text> _DamageValue;
    VisualSwitcherBundle _RedadVisual;
    Weak<AMultiStateBehaviour> _RedadTierState;
};

/// Ranks the kinds of tower by their damage. However many hits land it redraws once a frame, and only while it is open.
class DamageMeterPanel final : public ALevelViewBehaviour {
    REFLECTED(DamageMeterPanel);

    struct Item {
        Weak<ARedadDefinition<>> Redad;
        Weak<DamageMeterItemDisplay> Display;
    };

    void OnWake() override;
    void OnShow() override;
    void OnHide() override;
    void OnLateUpdate() override;
    void OnRunInstanceLinked(RunInstance& run) override;
    void OnRunInstanceWillUnlink(RunInstance& run) override;
    void OnWaveStarted(int waveIndex);
    /// A battle lands hundreds of hits a frame: each marks the ranking stale, and the open panel ranks once a frame.
    void OnDamage(ARedadDefinition<>&, float) { _isStale = true; }

    void ToggleOpen();
    void SelectTab(DamageMeterPanelTab tab);
    void SelectCurrentWaveTab() { SelectTab(DamageMeterPanelTab::CurrentWave); }
    void SelectTotalTab() { SelectTab(DamageMeterPanelTab::Total); }
    void ClearItems();
    void Redraw();
    DamageMeterItemDisplay& ItemFor(ARedadDefinition<>& redad);

    Ref<DamageMeterItemDisplay> _Template;
    Weak<SceneObject> _Content;
    Weak<Button> _OpenButton;
    Weak<Button> _CurrentWaveTabButton;
    Weak<Button> _TotalTabButton;
    Weak<AMultiStateBehaviour> _TabState;
    Weak<AToggleableBehaviour> _OpenedToggle;

    Weak<LevelAnalyticsController> _analytics;
    Weak<LevelManager> _levelManager;
    std::vector<Item> _items;
    DamageMeterPanelTab _tab = DamageMeterPanelTab::CurrentWave;
    bool _isOpen = false;
    bool _isStale = true;
};

}  // namespace Entities
