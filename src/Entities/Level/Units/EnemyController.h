#pragma once

#include <ranges>

#include "Entities/Level/Units/ABaseEnemyController.h"
#include "Entities/Level/Units/EnemyTable.h"
#include "Entities/Level/Units/Modules/AUnitBehaviourModule.h"
#include "Entities/Level/Units/Modules/SimpleMovementBehaviourModule.h"

namespace Engine {
class Rigidbody;
}

namespace Entities {

/// The root of an enemy's template. It runs the behaviour modules of its definition, highest priority first.
class EnemyController final : public ABaseEnemyController {
    REFLECTED(EnemyController);

public:
    void InitializeEnemy(EnemyDefinition& definition, RunInstance& run, float targetableBound,
                         EnemyClassDefinition* spawnRank, bool playSpawnAnimation) override;
    void EnableBehaviour() override;
    void DisableBehaviour() override;

    EnemyController* AsEnemy() override { return this; }
    /// Its body is what the world needs for its colliders: its place and velocity are read and changed through the
    /// operations below, which act on its row (`EnemyTable::BodyOf`).
    Rigidbody& PhysicsBody() const { return *_PhysicsBody; }
    /// Content gives every enemy one; one made in code may lack it, and then has none of the operations below.
    bool HasPhysicsBody() const { return _PhysicsBody.Get() != nullptr; }

    // Its body's motion, with the arithmetic of the body's own accessors (`Rigidbody`): in its row's record in the
    // table's store while it has a row and the body is on the steps, else in the body itself (no table, a disabled
    // table or body).
    Vector3 BodyPosition();
    Vector3 BodyVelocity();
    void SetBodyVelocity(const Vector3& velocity);
    void AddBodyImpulse(const Vector3& impulse);
    /// The body goes there in the next step.
    void MoveBody(const Vector3& position);
    /// Its row's record of the body, or false: see above.
    BodyInWorld RowBody() { return _rowTable ? _rowTable->BodyOf(_tableRow) : BodyInWorld{}; }
    Vector3 GetPositionInTime(float time) const override;

    /// Its row in the level's table of enemies, or EnemyTable::NO_ROW while it has none.
    uint32_t TableRow() const { return _tableRow; }

    const std::vector<Ref<AUnitBehaviourModuleInstance<>>>& Behaviours() const { return _behaviours; }
    /// The first that makes it walk, or null.
    SimpleMovementBehaviourModuleInstance* Movement() const;
    /// Whether one of its modules drives a projectile weapon.
    bool HasRangedWeapon() const { return _hasRangedWeapon; }
    /// Reads again what lets its steps pass over the weapon's module while that would surely wait: its modules call it
    /// whenever that changes, as the walk or the weapon is enabled.
    void RefreshWeaponWake();
    /// A walk tells its enemy of every change of its step or of whether it is active, which the enemy keeps for the
    /// walk that it steps itself.
    void FollowWalk(const SimpleMovementBehaviourModuleInstance& walk, bool active);

    // These search by type, so keep them out of what runs every frame.
    /// Those of that kind that the predicate accepts, in the order of Behaviours, each found only as it is reached.
    template <class T>
    auto GetBehaviours(std::function<bool(T&)> predicate = {}) const {
        const auto accepts = [predicate = std::move(predicate)](T* match) {
            return match && (!predicate || predicate(*match));
        };
        return _behaviours | std::views::transform([](const Ref<AUnitBehaviourModuleInstance<>>& instance) {
                   return Cast<T>(instance.Get());
               }) |
               std::views::filter(accepts);
    }
    template <class T>
    T* TryGetBehaviour(const std::function<bool(T&)>& predicate = {}) const {
        for (const Ref<AUnitBehaviourModuleInstance<>>& instance : _behaviours) {
            T* match = Cast<T>(instance.Get());
            if (match && (!predicate || predicate(*match))) return match;
        }
        return nullptr;
    }

private:
    /// Steps it, asks ahead for what its step reads, tells it when the walk handed to its row has ended, and lets it go
    /// when the table goes first.
    friend class EnemyTable;

    void Behaviour() override;
    /// Asks for what its step reads, in two rounds, a few rows before its turn (EnemyTable): the first may read
    /// nothing of it, the second what the first asked for. The second is also for the modules that the step's line
    /// names, but for a walk that it steps from its own line. The body is not read: the walk finds its place and
    /// velocity in its row's record.
    void FetchStep(int round) const;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    /// From its first frame, and from each enabling after it, until it is disabled.
    void JoinTable();
    void LeaveTable();
    /// Tells its row whether the table runs its step: while its behaviour is enabled and its row does not steer its
    /// walk.
    void FollowSteps();
    void OnTerminate() override;
    void OnUnitDestroyed() override;
    void OnDestroy() override;
    void CreateBehaviours();
    void TerminateBehaviours();
    AUnitControllerModuleData<>* FindModuleData(const AUnitBehaviourModule& module) const;
    /// Gives the seconds that it lasts.
    float PlayDeathEffect();
    /// Starts the step of the module at that place in the order, unless its last one is still running.
    void Step(size_t index, AUnitBehaviourModuleInstance<>& instance);
    /// Keeps the task that the step at that place has started.
    void KeepStepTask(size_t index, Task<> task);
    /// Whether the step of the weapon's module would find its walk short of its end and its front surely out of range,
    /// and so do nothing.
    bool WeaponWaits();
    /// After a step that only walked, with a weapon that waited if any: hands the walk to its row, which the table
    /// steers while the body stays beyond every depth at which a step could do anything else (its reach), and pauses
    /// the enemy's step.
    void HandWalk();
    /// Takes the walk back from its row, and its steps go on if the behaviour is enabled.
    void TakeWalkBack();
    /// The table has ended the walk handed to its row.
    void WalkEnded();

    // What every physics step reads comes first, in the line that the base class's begins. The modules that take a
    // step are listed by priority, like _behaviours, and the first of them lie in this line too, so that a crowd's
    // steps read no other block to find them; and so does what the walk's step reads when the walk is among them, so
    // that its step reads no line of the walk's own.
    static constexpr size_t STEPS_IN_LINE = 2;
    static constexpr int8_t NO_MOVEMENT = -1;
    static constexpr int8_t NO_WEAPON = -1;
    static constexpr float NEVER = -std::numeric_limits<float>::infinity();
    bool _hasLaterSteps : 1 = false;  ///< More than STEPS_IN_LINE of them: the rest are in _laterSteps.
    /// Whether a step has returned a task that had not finished: from then on _stepTasks holds each module's last.
    bool _stepsMayWait : 1 = false;
    /// The last step passed over the weapon's module, whose line the next is then not asked to fetch.
    bool _weaponWaited : 1 = false;
    /// Whether the walk at _movementPlace, when that is among the first steps, is active: _walk is its step.
    bool _walkActive : 1 = false;
    /// Its row steers the walk, and the table does not run its step (HandWalk).
    bool _walkHanded : 1 = false;
    bool _started : 1 = false;  ///< Its first frame has come.
    /// _PhysicsBody lies on the enemy's own object, which it goes with: only then is its walk handed to its row.
    bool _bodyOnObject : 1 = false;
    /// Where the movement lies among the first steps, STEPS_IN_LINE for one of the later ones (_laterMovement), or
    /// NO_MOVEMENT: the line has no room for a pointer of its own beside the enemy's object.
    int8_t _movementPlace = NO_MOVEMENT;
    /// Where the first weapon's module lies among the first steps, or NO_WEAPON: that one is passed over while it
    /// would wait, by the two depths below.
    int8_t _weaponPlace = NO_WEAPON;
    /// Its row in _rowTable, in the room before _firstSteps.
    uint32_t _tableRow = EnemyTable::NO_ROW;
    WalkStep _walk;  ///< That of the walk at _movementPlace, when that is among the first steps.
    std::array<AUnitBehaviourModuleInstance<>*, STEPS_IN_LINE> _firstSteps{};  ///< Null beyond the last.
    /// The table that holds its row, while it has one: its steps find their body's record there. The table lets its
    /// enemies go before it goes itself.
    EnemyTable* _rowTable = nullptr;
    /// The walk has arrived once its body's z is at most this: NEVER for no walk, or a weapon's module that has nothing
    /// to set going.
    float _weaponArrival = NEVER;
    float _weaponRange = NEVER;  ///< The weapon's RangeDepth: NEVER when only the walk's arrival sets it going.

    Weak<Rigidbody> _PhysicsBody;
    Weak<EnemyTable> _table;  ///< That of the level it is spawned into: the nearest above it.
    bool _hasRangedWeapon = false;
    bool _behavioursTerminated = false;

    /// The movement, when it is one of the later steps: beside them, which a step that has any reads anyway.
    SimpleMovementBehaviourModuleInstance* _laterMovement = nullptr;
    std::vector<AUnitBehaviourModuleInstance<>*> _laterSteps;
    std::vector<Task<>> _stepTasks;
    std::vector<Ref<AUnitControllerModuleData<>>> _ModuleData;
    std::vector<Ref<AUnitBehaviourModuleInstance<>>> _behaviours;
};

}  // namespace Entities
