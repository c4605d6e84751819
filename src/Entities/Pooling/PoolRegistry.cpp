/*
 * Keeps a map from names to pool groups that is filled by signals and not by the code that creates
 * groups. CreatePool only makes an object with a PoolGroup on it; the group enters the map through
 * AddPool when it signals that it woke, and leaves through OnGroupDestroyed. The map holds weak
 * references, so a found name can still give a null group.
 */
#include "Entities/Pooling/PoolRegistry.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(PoolRegistry, ABaseService<>) {}

REFLECT(Pools, ABaseService<>) {
    FIELD(_HintMessagesPool);
}

namespace {

bool CheckName(const std::string& name) {
    if (!Strings::IsBlank(name)) return true;
    Debug::LogError("Pool with empty name is not allowed!");
    return false;
}

}  // namespace

PoolGroup* PoolRegistry::CreatePool(const std::string& name) {
    if (!CheckName(name) || ContainsPool(name)) return nullptr;
    return &SceneObject::Create(name, &Owner()).AddComponent<PoolGroup>();
}

PoolGroup* PoolRegistry::TryGetPool(const std::string& name) const {
    // A blank name is logged, while an unknown one quietly gives null.
    return CheckName(name) ? _pools.GetOr(name).Get() : nullptr;
}

PoolGroup* PoolRegistry::GetOrCreatePool(const std::string& name) {
    // A blank name is not in the map, so it reaches CreatePool, which logs it and gives null.
    return ContainsPool(name) ? TryGetPool(name) : CreatePool(name);
}

PoolGroup* PoolRegistry::GetClearPool(const std::string& name) {
    // The old entry has to go first, because CreatePool refuses a name that is still taken.
    if (ContainsPool(name)) DestroyPool(name);
    return CreatePool(name);
}

bool PoolRegistry::ContainsPool(const PoolGroup& group) const {
    return std::ranges::any_of(_pools, [&](const auto& entry) { return entry.second == &group; });
}

void PoolRegistry::AddPool(PoolGroup& group) {
    const std::string& name = group.PoolName();
    if (!CheckName(name)) return;
    // emplace leaves an existing entry alone: a second group named "LevelPool" is reported, the
    // first stays registered, and PoolCreatedSignal is not sent.
    if (_pools.emplace(name, &group).second) return PoolCreatedSignal.Dispatch(group);
    Debug::LogErrorFormat(&group, "A pool named '{}' already exists. Was its group added to a scene twice?", name);
}

bool PoolRegistry::RemovePool(PoolGroup& group) {
    // Matches the group and not its name, so removing a rejected duplicate cannot drop the group
    // that holds the name.
    if (_pools.EraseIf([&](const auto& entry) { return entry.second == &group; }) > 0) return true;
    Debug::LogErrorFormat("Cannot remove the pool '{}': the registry does not hold it.", group.PoolName());
    return false;
}

bool PoolRegistry::DestroyPool(const std::string& name) {
    if (!CheckName(name)) return false;
    PoolGroup* group = TryGetPool(name);
    if (!group) {
        Debug::LogErrorFormat("Cannot destroy the pool '{}': the registry does not hold it.", name);
        return false;
    }
    group->Owner().Destroy();
    return RemovePool(*group);
}

void PoolRegistry::DestroyAllPools() {
    for (const auto& [name, group] : _pools) {
        // The group behind a weak entry may be gone already, hence the test.
        if (group) group->Owner().Destroy();
    }
    _pools.clear();
}

std::string PoolRegistry::ToString() const {
    return "[" + Strings::Join(_pools.Keys(), ", ") + "]";
}

void PoolRegistry::OnWake() {
    AService::OnWake();
    // These signals belong to the PoolGroup type, so one pair of listeners covers the groups made
    // by CreatePool and those that come from elsewhere.
    PoolGroup::WokeSignal().AddListener(this, &PoolRegistry::AddPool);
    PoolGroup::DestroyedSignal().AddListener(this, &PoolRegistry::OnGroupDestroyed);
}

void PoolRegistry::OnGroupDestroyed(PoolGroup& group) {
    // A group may go without being in the map, as a duplicate that AddPool turned down does; the
    // test keeps RemovePool from logging that as an error.
    if (ContainsPool(group)) RemovePool(group);
}

Weak<PoolGroup> Pools::HintMessages() {
    // The Pools service has to exist, since it is dereferenced unchecked; the pool itself may be
    // null.
    return AGame::Service<Pools>()->_HintMessagesPool;
}

}  // namespace Entities
