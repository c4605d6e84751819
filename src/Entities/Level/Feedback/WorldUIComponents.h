#pragma once

#include "Engine/Pooling/PoolGroup.h"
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
    void Follow(SceneObject& follower, SceneObject& target, float scale);
    bool HasTarget() const { return static_cast<bool>(_target); }
    void Place(SceneObject& follower) const;

private:
    Weak<SceneObject> _target;
    Weak<Canvas> _canvas;
    Weak<LevelPositionTranslator> _levelPositionTranslator;  ///< Taken once, when it first follows.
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
