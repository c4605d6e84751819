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
    const uint64_t key = KeyOf(*pool.Template);
    auto count = std::ranges::count_if(_members, [key](const auto& entry) {
        return entry.second.TemplateKey == key && IsUsable(entry.second.Instance);
    });
    for (; count < pool.PreloadAmount; ++count) _shelves[key].emplace_back(&Make(*pool.Template));
}

SceneObject& PoolGroup::Spawn(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                              SceneObject* parent) {
    SceneObject* parked = TakeParked(original);
    SceneObject& instance = parked ? *parked : Make(original);
    _members.at(KeyOf(instance)).Spawned = true;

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
    Member* member = _members.Find(KeyOf(instance));
    if (!member) return Log::Error("[PoolGroup] '{}' does not come from the pool '{}'", instance.Path(), PoolName());
    if (!std::exchange(member->Spawned, false)) return;

    const uint64_t templateKey = member->TemplateKey;
    Tell(instance, &IPooledObject::OnDespawned);
    instance.SetActive(false);
    if (instance.IsDoomed()) return;
    if (instance.Parent() != &Owner()) instance.SetParent(&Owner(), Keep::LocalPlacement);
    _shelves[templateKey].emplace_back(&instance);
}

void PoolGroup::DespawnAll() {
    for (const Member& member : _members.Values()) {
        if (member.Spawned && member.Instance) Despawn(*member.Instance);
    }
}

bool PoolGroup::IsSpawned(const SceneObject& instance) const {
    const Member* member = _members.Find(KeyOf(instance));
    return member && member->Spawned;
}

int PoolGroup::Count(bool spawned) const {
    return static_cast<int>(std::ranges::count_if(_members, [spawned](const auto& entry) {
        return entry.second.Spawned == spawned && IsUsable(entry.second.Instance);
    }));
}

void PoolGroup::OnWake() {
    for (const TemplatePool& pool : _TemplatePools) AddTemplatePool(pool);
    woke->Dispatch(*this);
}

void PoolGroup::OnDestroy() {
    for (const auto& [key, member] : std::exchange(_members, {})) {
        if (IsUsable(member.Instance)) member.Instance->Destroy();
    }
    _shelves.clear();
    destroyed->Dispatch(*this);
}

SceneObject& PoolGroup::Make(const SceneObject& original) {
    // Instances die unannounced with the scenes that they were spawned into.
    if (_members.size() >= _sweepAt) {
        _members.EraseIf([](const auto& entry) { return !entry.second.Instance; });
        _sweepAt = 2 * _members.size() + 64;
    }
    SceneObject& instance = InstantiateInactive(original, &Owner());
    const std::vector<IPooledObject*> listeners = instance.GetComponents<IPooledObject>();
    _members[KeyOf(instance)] = {&instance, KeyOf(original), {listeners.begin(), listeners.end()}};
    return instance;
}

SceneObject* PoolGroup::TakeParked(const SceneObject& original) {
    Shelf& shelf = _shelves[KeyOf(original)];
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
        const Member* member = _members.Find(KeyOf(instance));
        if (!member || i >= member->Listeners.size()) return;
        if (IPooledObject* listener = member->Listeners[i].Get()) Guarded([&] { (listener->*hook)(); }, listener);
    }
}

}  // namespace Engine
