/*
 * Declares a directory of a level's parts: weak references filled in from the scene, each handed
 * out through a plain accessor. It does no work on the parts and does not own them. The handler
 * announces itself to the level service in OnEnable, after which Current() leads callers from
 * anywhere to it and on to the part they need.
 */
#pragma once

#include "Entities/Prelude.h"

namespace Engine {
// Forward declarations are enough here, because the header only stores and returns Weak
// references. Code that calls into a part must include that part's own header.
class CanvasGroup;
}

namespace Korrin {
// Must stay inline, as a namespace cannot become inline after it was first declared without it.
// Being inline, it lets the class be named directly in Korrin.
inline namespace CustomUI {
inline namespace MultiViews {
class MultiViewMasterController;
}  // namespace MultiViews
}  // namespace CustomUI
class TutorialHandGuideController;
class VisualPresetDisplay;
}  // namespace Korrin

namespace Entities {

// Kept as declarations so that a change in one part's header does not rebuild everything that
// includes this one.
class BaseShieldDisplay;
class BoostAbilityController;
class CurrencyController;
class EnemySpawnerController;
class CellUnlockController;
class GameSpeedController;
class GameplayEventsManager;
class GridController;
class LevelAnalyticsController;
class LevelPools;
class LevelStateController;
class MagicButtonController;
class ManualAimInputDetection;
class PlayerController;
class PlayerHealthBarDisplay;
class PlayerLevelController;
class RedadFactory;
class TextureScroller;
class TimeProgressDisplay;
class TowersManager;

/// Names the parts of the level's scene, for the level service and everybody who asks it.
class LevelSceneHandler final : public Component {
    REFLECTED(LevelSceneHandler);

public:
    /// Null while there is no level.
    static Weak<LevelSceneHandler> Current();

    // The accessors return the handler's own reference, not a copy. Copy it if it must outlast the
    // handler, and test it before use where the part may have been destroyed.
    const Weak<LevelStateController>& StateController() const { return _StateController; }
    const Weak<GridController>& GetGridController() const { return _GridController; }
    const Weak<TowersManager>& GetTowersManager() const { return _TowersManager; }
    const Weak<RedadFactory>& GetRedadFactory() const { return _RedadFactory; }
    const Weak<PlayerController>& GetPlayerController() const { return _PlayerController; }
    const Weak<EnemySpawnerController>& GetEnemySpawnerController() const { return _EnemySpawnerController; }
    const Weak<GameplayEventsManager>& GetGameplayEventsManager() const { return _GameplayEventsManager; }
    const Weak<PlayerLevelController>& GetPlayerLevelController() const { return _PlayerLevelController; }
    const Weak<CurrencyController>& GetCurrencyController() const { return _CurrencyController; }
    const Weak<GameSpeedController>& GetGameSpeedController() const { return _GameSpeedController; }
    const Weak<BoostAbilityController>& GetBoostAbilityController() const { return _BoostAbilityController; }
    const Weak<ManualAimInputDetection>& GetManualAimInputDetection() const { return _ManualAimInputDetection; }
    const Weak<MagicButtonController>& GetMagicButtonController() const { return _MagicButtonController; }
    const Weak<LevelAnalyticsController>& GetLevelAnalyticsController() const { return _LevelAnalyticsController; }
    // The type is LevelPools, although the accessor and its field say LevelPoolController.
    const Weak<LevelPools>& LevelPoolController() const { return _LevelPoolController; }
    // A bare scene object and not a component, so it can only be used as a place in the scene.
    const Weak<SceneObject>& ProjectileRoot() const { return _ProjectileRoot; }

    // What the player sees. A scene may leave any of these out.
    const Weak<MultiViewMasterController>& ViewController() const { return _ViewController; }
    const Weak<VisualPresetDisplay>& VisualSwitcher() const { return _VisualSwitcher; }
    const Weak<TextureScroller>& BackgroundScroller() const { return _BackgroundScroller; }
    const Weak<CanvasGroup>& MainUICanvasGroup() const { return _MainUICanvasGroup; }
    // Empty when the scene has no such display, so a loop over it needs no special case, though
    // each entry is still weak.
    const std::vector<Weak<PlayerHealthBarDisplay>>& PlayerHealthBarDisplays() const {
        return _PlayerHealthBarDisplays;
    }
    const Weak<BaseShieldDisplay>& PlayerShieldDisplay() const { return _PlayerShieldDisplay; }
    const Weak<TimeProgressDisplay>& GetTimeProgressDisplay() const { return _TimeProgressDisplay; }
    const Weak<TutorialHandGuideController>& GetTutorialHandGuideController() const {
        return _TutorialHandGuideController;
    }

protected:
    // Registers the handler with the level service; an override in its place would have to keep
    // that.
    void OnEnable() override;

private:
    // The names from here on are repeated in the reflection table of the source file. Rename, add
    // or remove a field in both places, and keep Required() there in step with what callers
    // dereference untested.
    Weak<LevelStateController> _StateController;
    Weak<GridController> _GridController;
    Weak<CellUnlockController> _CellUnlockController;  ///< Authored, and read by nothing.
    Weak<TowersManager> _TowersManager;
    Weak<RedadFactory> _RedadFactory;
    Weak<PlayerController> _PlayerController;
    Weak<EnemySpawnerController> _EnemySpawnerController;
    Weak<GameplayEventsManager> _GameplayEventsManager;
    Weak<PlayerLevelController> _PlayerLevelController;
    Weak<CurrencyController> _CurrencyController;
    Weak<GameSpeedController> _GameSpeedController;
    Weak<GameSpeedController> _BonusGameSpeedController;  ///< Authored, and read by nothing: one control has both.
    Weak<BoostAbilityController> _BoostAbilityController;
    Weak<ManualAimInputDetection> _ManualAimInputDetection;
    Weak<MagicButtonController> _MagicButtonController;
    Weak<LevelAnalyticsController> _LevelAnalyticsController;
    Weak<LevelPools> _LevelPoolController;
    Weak<SceneObject> _ProjectileRoot;

    // These are the parts the reflection table does not require, so null is an ordinary value for
    // them.
    Weak<MultiViewMasterController> _ViewController;
    Weak<VisualPresetDisplay> _VisualSwitcher;
    Weak<TextureScroller> _BackgroundScroller;
    Weak<CanvasGroup> _MainUICanvasGroup;
    // The only list among the parts, since one player's health may be shown in several places.
    std::vector<Weak<PlayerHealthBarDisplay>> _PlayerHealthBarDisplays;
    Weak<BaseShieldDisplay> _PlayerShieldDisplay;
    Weak<TimeProgressDisplay> _TimeProgressDisplay;
    Weak<TutorialHandGuideController> _TutorialHandGuideController;
};

}  // namespace Entities
