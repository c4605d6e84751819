#pragma once

#include "Entities/Level/Units/ABaseEnemyController.h"
#include "Entities/Level/Units/Modules/AUnitBehaviourModule.h"

namespace Engine {
class Rigidbody;
}

namespace Entities {

class SimpleMovementBehaviourModuleInstance;

/// The root of an enemy's template. It runs the behaviour modules of its definition, highest priority first.
class EnemyController final : public ABaseEnemyController {
    REFLECTED(EnemyController);

public:
    void InitializeEnemy(EnemyDefinition& definition, RunInstance& run, float targetableBound,
                         EnemyClassDefinition* spawnRank, bool playSpawnAnimation) override;
    void EnableBehaviour() override;
    void DisableBehaviour() override;

    EnemyController* AsEnemy() override { return this; }
    Rigidbody& PhysicsBody() const { return *_PhysicsBody; }
    Vector3 GetPositionInTime(float time) const override;

    const std::vector<Ref<AUnitBehaviourModuleInstance>>& Behaviours() const { return _behaviours; }
    /// The first that makes it walk, or null.
    SimpleMovementBehaviourModuleInstance* Movement() const { return _movement; }
    /// Whether one of its modules drives a projectile weapon.
    bool HasRangedWeapon() const { return _hasRangedWeapon; }

    // These search by type, so keep them out of what runs every frame.
    template <class T>
    std::vector<T*> GetBehaviours(const std::function<bool(T&)>& predicate = {}) const {
        std::vector<T*> found;
        for (const Ref<AUnitBehaviourModuleInstance>& instance : _behaviours) {
            T* match = Cast<T>(instance.Get());
            if (match && (!predicate || predicate(*match))) found.push_back(match);
        }
        return found;
    }
    template <class T>
    T* TryGetBehaviour(const std::function<bool(T&)>& predicate = {}) const {
        const std::vector<T*> found = GetBehaviours<T>(predicate);
        return found.empty() ? nullptr : found.front();
    }

private:
    void Behaviour(const CancellationToken& token) override;
    void OnTerminate() override;
    void OnUnitDestroyed() override;
    void OnDestroy() override;
    void CreateBehaviours();
    void TerminateBehaviours();
    AUnitControllerModuleData* FindModuleData(const AUnitBehaviourModule& module) const;
    /// Gives the seconds that it lasts.
    float PlayDeathEffect();

    /// A module as a physics step sees it. _behaviours owns the instance.
    struct RunningBehaviour {
        AUnitBehaviourModuleInstance* Instance;
        Task<> Current;  ///< The last one started, which may still be running.
    };

    // What every physics step reads comes first, in the line that the base class's begins.
    std::vector<RunningBehaviour> _running;  ///< By priority, like _behaviours.
    SimpleMovementBehaviourModuleInstance* _movement = nullptr;
    Weak<Rigidbody> _PhysicsBody;

    bool _hasRangedWeapon = false;
    bool _behavioursTerminated = false;

    std::vector<Ref<AUnitControllerModuleData>> _ModuleData;
    std::vector<Ref<AUnitBehaviourModuleInstance>> _behaviours;
};

}  // namespace Entities
