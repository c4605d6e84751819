/*
 * Hands out copies of templates and takes them back for reuse. Spawn takes a parked instance from
 * the template's shelf or makes one, marks it, places it, activates it and then tells its
 * listeners; Despawn unmarks it, tells them, deactivates it and shelves it. Each instance carries
 * its place in _members, which leads to its entry without a search. Hooks may call back into the
 * group and move the entries, so no Member pointer may be held across one.
 */
#include "Engine/Pooling/PoolGroup.h"

#include <algorithm>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"

namespace Engine {

REFLECT_STRUCT(TemplatePool) {
    FIELD(Template).Required();
    FIELD(PreloadAmount);
}

REFLECT(PoolGroup, Component) {
    FIELD(_PoolName);
    FIELD(_TemplatePools);
}

namespace {

EngineLocal<Signal<PoolGroup&>> woke;
EngineLocal<Signal<PoolGroup&>> destroyed;

// Generation fills the upper 32 bits and slot the lower, so objects that differ in either get
// separate shelves.
uint64_t KeyOf(const Object& object) {
    return uint64_t{object.Identity().Generation} << 32 | object.Identity().Slot;
}

bool IsUsable(const Weak<SceneObject>& instance) {
    return instance && !instance->IsDoomed();
}

}  // namespace

Signal<PoolGroup&>& PoolGroup::WokeSignal() {
    return *woke;
}

Signal<PoolGroup&>& PoolGroup::DestroyedSignal() {
    return *destroyed;
}

void PoolGroup::AddTemplatePool(const TemplatePool& pool) {
    const uint32_t shelf = ShelfOf(*pool.Template);
    auto count = std::ranges::count_if(
        _members, [shelf](const Member& member) { return member.Shelf == shelf && IsUsable(member.Instance); });
    // With a PreloadAmount of 5 and three usable instances, spawned or parked, two more are made
    // and parked.
    for (; count < pool.PreloadAmount; ++count) {
        SceneObject& instance = Make(*pool.Template);
        ShelfAt(shelf).emplace_back(&instance);
    }
}

SceneObject& PoolGroup::Spawn(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                              SceneObject* parent) {
    SceneObject* parked = TakeParked(original);
    SceneObject& instance = parked ? *parked : Make(original);
    // Marked before activation and the hooks, so that an instance that is despawned from within
    // OnSpawned is really taken back.
    MemberOf(instance)->Spawned = true;

    if (!parent) parent = &Owner();
    if (instance.Parent() != parent) instance.SetParent(parent, Keep::LocalPlacement);
    instance.SetLocalScale(original.LocalScale());
    instance.SetPosition(position);
    instance.SetRotation(rotation);
    instance.SetActive(true);
    Tell(instance, &IPooledObject::OnSpawned);
    return instance;
}

void PoolGroup::Despawn(SceneObject& instance) {
    if (instance.IsDoomed()) return;
    Member* member = MemberOf(instance);
    if (!member) return Log::Error("[PoolGroup] '{}' does not come from the pool '{}'", instance.Path(), PoolName());
    // Clearing the mark first makes a second Despawn, even one from the hook below, do nothing, so
    // an instance is not shelved twice.
    if (!std::exchange(member->Spawned, false)) return;

    // Copied now, because the hook may move the members and leave the pointer dangling.
    const uint32_t shelf = member->Shelf;
    Tell(instance, &IPooledObject::OnDespawned);
    instance.SetActive(false);
    // The hook or the deactivation may have destroyed it, and such an instance must not be
    // shelved.
    if (instance.IsDoomed()) return;
    if (instance.Parent() != &Owner()) instance.SetParent(&Owner(), Keep::LocalPlacement);
    // Shelved last, so that a Spawn from the hook cannot hand it out while it is still being put
    // away.
    ShelfAt(shelf).emplace_back(&instance);
}

void PoolGroup::DespawnAll() {
    // Collected first, since the hooks that Despawn runs may add to _members during a walk over
    // it.
    std::vector<Weak<SceneObject>> spawned;
    for (const Member& member : _members) {
        if (member.Spawned) spawned.push_back(member.Instance);
    }
    for (const Weak<SceneObject>& instance : spawned) {
        if (instance) Despawn(*instance);
    }
}

bool PoolGroup::IsSpawned(const SceneObject& instance) const {
    const Member* member = MemberOf(instance);
    return member && member->Spawned;
}

int PoolGroup::Count(bool spawned) const {
    return static_cast<int>(std::ranges::count_if(
        _members, [spawned](const Member& member) { return member.Spawned == spawned && IsUsable(member.Instance); }));
}

void PoolGroup::OnWake() {
    for (const TemplatePool& pool : _TemplatePools) AddTemplatePool(pool);
    woke->Dispatch(*this);
}

void PoolGroup::OnDestroy() {
    // The list is emptied before anything is destroyed, so a call back into the group meanwhile
    // finds no members.
    for (const Member& member : std::exchange(_members, {})) {
        if (IsUsable(member.Instance)) member.Instance->Destroy();
    }
    _shelves.clear();
    destroyed->Dispatch(*this);
}

const PoolGroup::Member* PoolGroup::MemberOf(const SceneObject& instance) const {
    // The identity tells this group's instance from one that another group made and keeps at the same place.
    const size_t place = instance._poolPlace;
    // Places count from 1, and 0 marks an instance that no group has listed.
    if (place == 0 || place > _members.size()) return nullptr;
    const Member& member = _members[place - 1];
    return member.Instance.Identity() == instance.Identity() ? &member : nullptr;
}

uint32_t PoolGroup::ShelfOf(const SceneObject& original) {
    // Members store this position rather than a pointer, so it must stay true as shelves are
    // added; they are cleared only with the group.
    return static_cast<uint32_t>(_shelves.try_emplace(KeyOf(original)).first - _shelves.begin());
}

SceneObject& PoolGroup::Make(const SceneObject& original) {
    // Instances die unannounced with the scenes that they were spawned into.
    if (_members.size() >= _sweepAt) {
        std::erase_if(_members, [](const Member& member) { return !member.Instance; });
        // Erasing shifts the survivors, so each is told its new place; otherwise MemberOf would no
        // longer find it.
        for (size_t index = 0; index < _members.size(); ++index) {
            _members[index].Instance->_poolPlace = static_cast<uint32_t>(index + 1);
        }
        // With 100 survivors the next sweep waits for 264 members, which keeps the cost per
        // instance made low.
        _sweepAt = 2 * _members.size() + 64;
    }
    SceneObject& instance = InstantiateInactive(original, &Owner());
    Member& member = _members.emplace_back();
    member.Instance = &instance;
    member.Shelf = ShelfOf(original);
    // Listeners are gathered once, from the instance's root, so one that is added later is not
    // told.
    for (IPooledObject* listener : instance.GetComponents<IPooledObject>()) {
        if (member.ListenerCount() == 0) {
            member.FirstListener = listener;
        } else {
            member.MoreListeners.emplace_back(listener);
        }
    }
    instance._poolPlace = static_cast<uint32_t>(_members.size());
    return instance;
}

SceneObject* PoolGroup::TakeParked(const SceneObject& original) {
    Shelf& shelf = _shelves[KeyOf(original)];
    // The last one parked goes out first, and entries whose instance has died or is doomed are
    // dropped on the way.
    while (!shelf.empty()) {
        const Weak<SceneObject> instance = shelf.back();
        shelf.pop_back();
        if (IsUsable(instance)) return instance.Get();
    }
    return nullptr;
}

void PoolGroup::Tell(const SceneObject& instance, void (IPooledObject::*hook)()) {
    // A hook may spawn, which moves the members, so each listener is looked up afresh.
    for (size_t i = 0;; ++i) {
        const Member* member = MemberOf(instance);
        if (!member || i >= member->ListenerCount()) return;
        if (IPooledObject* listener = member->Listener(i).Get()) Guarded([&] { (listener->*hook)(); }, listener);
    }
}

}  // namespace Engine
