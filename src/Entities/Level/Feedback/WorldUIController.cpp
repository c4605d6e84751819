/*
 * Spawns displays from a pool under its own object, sets them to follow something in the level,
 * and listens for the signal by which each asks to be despawned. Health bars are bound to a unit
 * and run on their own from there, while the other displays are returned to the caller, who fills
 * them in.
 */
#include "Entities/Level/Feedback/WorldUIController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Feedback/WorldUIComponents.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"

namespace Entities {

REFLECT(WorldUIController, AService) {
    FIELD(_DefaultHealthBarDisplayTemplate).Required();
    FIELD(_HealthBarTemplateID);
    FIELD(_CellUnlockCostDisplayTemplate);
    FIELD(_Pools).Required();
}

void WorldUIController::ShowHpDisplay(IDamageable* damageable, SceneObject& toFollow, float scale,
                                      EnemyClassDefinition* spawnRank) {
    if (!damageable) return;
    // Without a class the default one is asked, and a class that names no bar falls back to the
    // default template.
    const Ref<EnemyClassDefinition> rank = spawnRank ? spawnRank : EnemyClassDefinition::Default();
    const WorldUIHealthBarDisplay& original =
        rank && rank->HpBarTemplate() ? *rank->HpBarTemplate() : *_DefaultHealthBarDisplayTemplate;

    WorldUIHealthBarDisplay& bar = _Pools->Spawn(original, Owner().Position(), Owner().Rotation(), &Owner());
    bar.Initialize(*damageable);
    bar.SetTransformToFollow(toFollow, scale);
    // A bar from the pool may still carry the listener of its last use, and one signal would then
    // despawn it twice.
    bar.DestroySignal.RemoveAllListeners();
    bar.DestroySignal.AddListener(this, [this, display = Weak<WorldUIHealthBarDisplay>(&bar)] {
        if (display) _Pools->Despawn(display->Owner());
    });
}

CellUnlockCostDisplay& WorldUIController::GetCellUnlockDisplay(SceneObject& toFollow, float scale) {
    // The cast rests on the pool giving an instance of the template's own class.
    return static_cast<CellUnlockCostDisplay&>(GetWorldUIComponent(*_CellUnlockCostDisplayTemplate, toFollow, scale));
}

WorldUIComponent& WorldUIController::GetWorldUIComponent(const WorldUIComponent& original, SceneObject& toFollow,
                                                         float scale) {
    WorldUIComponent& display = _Pools->Spawn(original, Owner().Position(), Owner().Rotation(), &Owner());
    display.SetTransformToFollow(toFollow, scale);
    // The display empties this signal in OnSpawned, so the listener has to be added after the
    // spawn.
    display.ShouldDespawnSignal.AddListener(this, &WorldUIController::TakeBack);
    return display;
}

void WorldUIController::TakeBack(Component& display) {
    _Pools->Despawn(display.Owner());
}

}  // namespace Entities
