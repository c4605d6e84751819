/*
 * Counts requesters for each definition and runs one instance while the count is above zero. Add
 * either starts an instance or just lists another requester, and Remove stops the instance when
 * the last requester goes. With requesters A and B, removing A leaves the rule running and
 * removing B ends it. Definitions are matched by identity through Find.
 */
#include "Entities/ModBehaviours/ModBehaviourManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"

namespace Entities {

REFLECT(ModBehaviourManager, ABaseServiceManager<>) {}

namespace {

// A null requester gets the default id, so all null requesters count as one.
ObjectId IdOf(const Object* requester) {
    return requester ? requester->Identity() : ObjectId{};
}

}  // namespace

void ModBehaviourManager::OnWake() {
    _modifierManager = AGame::Service<ModifierManager>();
    AServiceManager::OnWake();
}

void ModBehaviourManager::Stop(IModBehaviourInstance& instance) {
    instance.Terminate();
    // The manager is held weakly and may be gone by now, in which case there is nothing to leave.
    if (_modifierManager) _modifierManager->RemoveReceiver(&instance);
}

TypeSet ModBehaviourManager::GetDependencies() const {
    TypeSet dependencies;
    dependencies.Add<ModifierManager>();
    return dependencies;
}

bool ModBehaviourManager::Add(const Ref<IModBehaviourInstance>& instance, const Object* requester) {
    if (!instance) return false;
    // When the definition already runs, the instance passed in is neither kept nor started; only
    // its requester is recorded.
    if (const auto running = Find(instance->Definition().Identity()); running != _containers.end()) {
        if (std::ranges::count(running->Requesters, IdOf(requester)) > 0) return false;
        running->Requesters.push_back(IdOf(requester));
        return true;
    }
    // The list is settled before the instance runs, here and below, since it may add or remove others.
    _containers.push_back({instance, {IdOf(requester)}});
    // The instance is a receiver before Initialize runs, and Stop undoes the two in reverse.
    _modifierManager->AddReceiver(instance);
    instance->Initialize();
    return true;
}

bool ModBehaviourManager::Remove(const IModBehaviourDefinition& definition, const Object* requester) {
    return Remove(definition.Identity(), requester);
}

bool ModBehaviourManager::Remove(const Ref<IModBehaviourInstance>& instance, const Object* requester) {
    return instance && Remove(instance->Definition().Identity(), requester);
}

bool ModBehaviourManager::Remove(ObjectId definition, const Object* requester) {
    const auto running = Find(definition);
    if (running == _containers.end() || std::erase(running->Requesters, IdOf(requester)) == 0) return false;
    if (!running->Requesters.empty()) return true;
    // This reference keeps the instance alive through Stop, once its container is erased.
    const Ref<IModBehaviourInstance> instance = running->Instance;
    _containers.erase(running);
    Stop(*instance);
    return true;
}

void ModBehaviourManager::RemoveAll() {
    // Requesters are ignored here. The list is emptied first, so a rule that calls Add or Remove
    // while stopping does not disturb the loop.
    for (const InstanceContainer& container : std::exchange(_containers, {})) Stop(*container.Instance);
}

auto ModBehaviourManager::Find(ObjectId definition) -> std::vector<InstanceContainer>::iterator {
    return std::ranges::find(_containers, definition, [](const InstanceContainer& container) {
        return container.Instance->Definition().Identity();
    });
}

}  // namespace Entities
