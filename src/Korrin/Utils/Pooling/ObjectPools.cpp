/*
 * Keeps a list of pools that are found by comparing the ObjectID each one carries. Both ways to
 * create a pool look the requested id up before they add to the list, and destroying a pool also
 * destroys its idle objects. A small component can offer one such list to the whole game as a
 * service.
 */
#include "Korrin/Utils/Pooling/ObjectPools.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(RegisterGlobalObjectPools, Component) {}

PooledObjects* ObjectPools::CreatePool(const std::string& objectID, const Ref<SceneObject>& original, int capacity,
                                       bool instantiate, SceneObject* initialParent) {
    if (!original) throw std::invalid_argument("A pool needs a template");
    if (GetPool(objectID)) return nullptr;
    const Ref<PooledObjects> pool = New<PooledObjects>();
    pool->Initialize(objectID, original, capacity, instantiate, initialParent);
    if (_pools.empty()) _pools.reserve(_initialPoolsCapacity);
    return _pools.emplace_back(pool).Get();
}

bool ObjectPools::CreatePool(std::string_view objectID, Ref<PooledObjects> pool) {
    if (GetPool(objectID)) return false;
    _pools.push_back(std::move(pool));
    return true;
}

PooledObjects* ObjectPools::GetPool(std::string_view objectID) const {
    const int index = GetPoolIndex(objectID);
    return index >= 0 ? _pools[index].Get() : nullptr;
}

int ObjectPools::GetPoolIndex(std::string_view objectID) const {
    const auto found = std::ranges::find(_pools, objectID, &PooledObjects::ObjectID);
    return found != _pools.end() ? static_cast<int>(found - _pools.begin()) : -1;
}

void ObjectPools::DestroyPool(std::string_view objectID) {
    const int index = GetPoolIndex(objectID);
    if (index < 0) return;
    _pools[index]->Destroy();
    // Later pools move down by one, so an index from GetPoolIndex must not be kept across this
    // call.
    _pools.erase(_pools.begin() + index);
}

void ObjectPools::DestroyAllPools() {
    // The list is emptied first, so code that runs while the pools are being destroyed finds none
    // of them here.
    for (const Ref<PooledObjects>& pool : std::exchange(_pools, {})) pool->Destroy();
}

void RegisterGlobalObjectPools::OnFirstFrame() {
    if (!AGame::IsServiceRegistered<ObjectPools>()) AGame::RegisterService(New<ObjectPools>().Get());
    DestroyComponent();
}

}  // namespace Korrin
