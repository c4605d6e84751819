#pragma once

#include "Engine/Pooling/PoolGroup.h"
#include "Entities/Level/Units/HealthBars.h"
#include "Entities/Prelude.h"

namespace Engine {
class Canvas;
class CanvasGroup;
}  // namespace Engine

namespace Korrin {
class CurrencyAmount;
class CurrencyDisplay;
}  // namespace Korrin

namespace Entities {

class LevelPositionTranslator;

/// Keeps a piece of a screen canvas over an object of the level.
class WorldFollower {
public:
    /// The canvas above the follower; following takes it too, if it was not taken before.
    void TakeCanvas(SceneObject& follower);
    void Follow(SceneObject& follower, SceneObject& target, float scale);
    bool HasTarget() const { return static_cast<bool>(_target); }
    /// Where the target shows on the screen, as a point of the follower's parent rectangle, at depth 0.
    void Place(SceneObject& follower) const;

private:
    Weak<SceneObject> _target;
    Weak<Canvas> _canvas;
    Weak<LevelPositionTranslator> _levelPositionTranslator;  ///< Taken once, when it first follows.
};

/// The pooled health bar over an enemy. It asks to go back to its pool when its unit dies, leaves the battle or is
/// destroyed; a unit that shows its bar only when hurt hides it while whole.
class WorldUIHealthBarDisplay final : public BaseHealthBarDisplay {
    REFLECTED(WorldUIHealthBarDisplay);

public:
    void Initialize(IDamageable& target) override;
    void SetTransformToFollow(SceneObject& target, float scale) { _follower.Follow(Owner(), target, scale); }

    Signal<> DestroySignal;

protected:
    void UpdateHealth(bool animate) override;
    void OnDestroy() override;

private:
    void OnLateUpdate() override;
    void FireDestroy() { DestroySignal.Dispatch(); }
    void LetGoOfUnit();

    Weak<CanvasGroup> _CanvasGroup;

    WorldFollower _follower;
};

/// Any other pooled display that follows an object of the level.
class WorldUIComponent : public Component, public IPooledObject {
    REFLECTED(WorldUIComponent);

public:
    void SetTransformToFollow(SceneObject& target, float scale) { _follower.Follow(Owner(), target, scale); }
    void Despawn() { ShouldDespawnSignal.Dispatch(*this); }
    void OnSpawned() override { ShouldDespawnSignal.RemoveAllListeners(); }
    void OnDespawned() override { ShouldDespawnSignal.RemoveAllListeners(); }

    Signal<WorldUIComponent&> ShouldDespawnSignal;

private:
    void OnLateUpdate() override;

    WorldFollower _follower;
};

/// The price of a locked cell.
class CellUnlockCostDisplay final : public WorldUIComponent {
    REFLECTED(CellUnlockCostDisplay);

public:
    void SetUnlockCurrency(const CurrencyAmount& amount);

private:
    Weak<CurrencyDisplay> _CurrencyDisplay;
};

}  // namespace Entities
