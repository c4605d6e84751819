#pragma once

#include "Engine/Reflection/Reflected.h"
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Entities/Prelude.h"
#include "Korrin/Attributes/AttributeSet.h"

// An enemy's behaviour is a list of modules. A module is authored data that all enemies of a kind share; each enemy
// runs instances of its own.

namespace Entities {

class AUnitBehaviourModule;
/// `AUnitBehaviourModuleInstance<>` is any module at work; `<TModule>` and `<TModule, TData>` know their module's class
/// and their data's.
template <class TModule = void, class TData = void>
class AUnitBehaviourModuleInstance;
class EnemyController;
class EnemyDefinition;
class PlayerController;

/// A new instance and the module that made it.
struct AUnitBehaviourInstanceInitializeData {
    Ref<AUnitBehaviourModuleInstance<>> ModuleInstance;
    Ref<AUnitBehaviourModule> Module;
};

using ModuleInstances = std::vector<Ref<AUnitBehaviourModuleInstance<>>>;
using CreatedInstances = std::vector<AUnitBehaviourInstanceInitializeData>;

/// One authored piece of behaviour.
class AUnitBehaviourModule : public virtual Object {
    REFLECTED(AUnitBehaviourModule);

public:
    /// The higher runs earlier in a step.
    int Priority() const { return _Priority; }
    bool StartEnabled() const { return _StartEnabled; }
    void SetStartEnabled(bool enabled) { _StartEnabled = enabled; }

    /// Those of its nested modules first, and its own last. The override goes to the new instances: the module is
    /// shared by every enemy of its kind, and keeps its authored StartEnabled.
    virtual CreatedInstances CreateInstances(std::optional<bool> overrideStartEnabled) = 0;
    /// The class of the enemy's data that its instances take. None of the game's kinds names one: the enemy finds
    /// a module's data by the data's own BehaviourType.
    virtual const Type* ControllerDataType() const { return nullptr; }

protected:
    /// Gives the instance the override, and adds it to those of the nested modules.
    CreatedInstances Finish(Ref<AUnitBehaviourModuleInstance<>> own, std::optional<bool> overrideStartEnabled,
                            CreatedInstances nested = {});
    /// Gives the instances of some nested modules, and adds them to `all`.
    static ModuleInstances CreateNested(const std::vector<Ref<AUnitBehaviourModule>>& modules,
                                        std::optional<bool> overrideStartEnabled, CreatedInstances& all);

private:
    int _Priority = 0;
    bool _StartEnabled = true;
};

/// A module with attributes of its own, which answers only for a level of 1 or more.
class AAttributeUnitBehaviourModule : public AUnitBehaviourModule, public IAttributeSetHolder {
    REFLECTED(AAttributeUnitBehaviourModule);

public:
    const IAttributeSet& GetAttributeSet() const override { return _AttributeSet; }
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute,
                                                       std::optional<int> level = {}) const override;
    bool IsAttributeLevelable(const AttributeDefinition* attribute) const {
        return _AttributeSet.IsAttributeScalable(attribute);
    }

private:
    Korrin::AttributeSet _AttributeSet;
};

/// What a kind of module needs that only an enemy's template can hold, such as its weapon; `<TModule>` is the data for
/// the modules of class TModule.
template <class TModule = void>
class AUnitControllerModuleData;

template <>
class AUnitControllerModuleData<void> : public virtual Object {
    REFLECTED(AUnitControllerModuleData);

public:
    /// The class of module that it is for.
    virtual const std::type_info& BehaviourType() const = 0;
};

template <class TModule>
class AUnitControllerModuleData : public AUnitControllerModuleData<> {
public:
    const std::type_info& BehaviourType() const final { return typeid(TModule); }
};

/// What an enemy and its modules ask of a module at work.
class IUnitBehaviourModuleInstance : public virtual Object {
public:
    virtual EnemyController& Controller() const = 0;
    virtual bool IsActive() const = 0;
    virtual int Priority() const = 0;
    virtual void EnableBehaviour(bool setDesiredState) = 0;
    virtual void DisableBehaviour(bool setDesiredState) = 0;
    virtual Task<> Behaviour(EnemyController& enemy, const CancellationToken& token) = 0;
};

/// A module at work in one enemy. It starts a cache line, so that what a kind of module reads in each step can lie in
/// the first with this class's own.
template <>
class alignas(64) AUnitBehaviourModuleInstance<void, void> : public IUnitBehaviourModuleInstance {
public:
    /// Once. `data` may be null. The desired state is the module's StartEnabled, unless the instance was created with
    /// an override.
    virtual void Initialize(EnemyController& controller, AUnitBehaviourModule& module,
                            AUnitControllerModuleData<>* data);
    /// When the enemy has gone.
    virtual void Terminate() {}
    /// Started in each physics step while active, unless the last one is still running. What ends at once should
    /// `return {};` and not be a coroutine, which allocates. `enemy` is the one taking the step, which owns the
    /// instance: a step reads it rather than Controller(), whose handle costs a look in the table of objects. The token
    /// is the enemy's own, lent for the call: a step that waits hands a copy to a task of its own, which takes its
    /// parameters by value.
    Task<> Behaviour(EnemyController& enemy, const CancellationToken& token) override { return {}; }

    // Final, so that the enemy's steps call them directly.
    /// Owns its instances, and is there for as long as anything calls them.
    EnemyController& Controller() const final { return *_controller; }
    EnemyDefinition& UnitDefinition() const;
    /// From the enemy's front to the wall's, as a share of the arena.
    float RelativeDistanceToPlayer() const { return RelativeDistanceToPlayer(Controller()); }
    /// The same for `enemy`, which a step is handed.
    static float RelativeDistanceToPlayer(const EnemyController& enemy);
    /// The same from a point of `enemy` at depth `z`.
    static float RelativeDistanceToPlayer(const EnemyController& enemy, float z);
    /// What a walk and a weapon measure against: the enemy's front, the one who holds the wall, and the run's arena.
    Vector3 FrontPosition() const;
    PlayerController* Player() const;
    float ArenaSize() const;
    int Priority() const final { return _module->Priority(); }

    bool IsActive() const final { return _isActive; }
    /// Whether it should run while its enemy does.
    bool DesiredState() const { return _desiredState; }
    void EnableBehaviour(bool setDesiredState) final;
    void DisableBehaviour(bool setDesiredState) final;
    /// Takes on the desired state.
    void ResumeBehaviour() { _desiredState ? EnableBehaviour(false) : DisableBehaviour(false); }

protected:
    virtual void OnBehaviourEnabled() {}
    virtual void OnBehaviourDisabled() {}
    /// Cancelled when it is disabled, or its enemy destroyed.
    CancellationToken BehaviourToken() { return _behaviourCts.Token(); }
    /// The source of that token, started again at each enable.
    const CancellationSource& BehaviourCts() const { return _behaviourCts; }

    Ref<AUnitBehaviourModule> _module;

private:
    friend class AUnitBehaviourModule;

    Weak<EnemyController> _controller;
    CancellationSource _behaviourCts;
    bool _desiredState = false;
    bool _isActive = false;
    /// In place of the module's StartEnabled, as the module that created the instance asked.
    std::optional<bool> _startEnabledOverride;
};

/// An instance that knows the class of the module that made it.
template <class TModule>
class AUnitBehaviourModuleInstance<TModule, void> : public AUnitBehaviourModuleInstance<> {
public:
    /// A module of another class is a mistake in the code, and throws.
    void Initialize(EnemyController& controller, AUnitBehaviourModule& module,
                    AUnitControllerModuleData<>* data) override {
        static_cast<void>(dynamic_cast<TModule&>(module));
        AUnitBehaviourModuleInstance<>::Initialize(controller, module, data);
    }
    TModule& BehaviourModule() const { return static_cast<TModule&>(*_module); }
};

/// One that also knows the class of its data in the enemy's template.
template <class TModule, class TData>
class AUnitBehaviourModuleInstance : public AUnitBehaviourModuleInstance<TModule> {
public:
    /// Missing data stays missing; data of another class throws.
    void Initialize(EnemyController& controller, AUnitBehaviourModule& module,
                    AUnitControllerModuleData<>* data) override {
        AUnitBehaviourModuleInstance<TModule>::Initialize(controller, module, data);
        _moduleData = data ? &dynamic_cast<TData&>(*data) : nullptr;
    }
    /// May be null.
    TData* ModuleData() const { return _moduleData; }

private:
    TData* _moduleData = nullptr;
};

/// Highest first; equals keep their order.
void SortByPriority(ModuleInstances& instances);

/// The value of the set's first field for that attribute.
std::optional<AttributeValue> FindAttributeValue(const AttributeSet& set, const AttributeDefinition& attribute,
                                                 int level);

}  // namespace Entities
