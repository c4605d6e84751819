/*
 * Reuses copies of a template instead of making a new one each time. Initialize must come first;
 * then TakeOut pops an idle copy or instantiates one, and Recycle puts it back. The idle list
 * holds weak references, so it does not keep its objects alive. A new copy passes through
 * OnCreated and then OnTakenOut, a reused one through OnTakenOut alone.
 */
#include "Korrin/Utils/Pooling/PooledObjects.h"

#include <algorithm>

#include "Engine/Scene/Instantiate.h"

namespace Korrin {

void PooledObjects::Initialize(std::string objectID, Ref<SceneObject> original, int count, bool instantiate,
                               SceneObject* parentTransform) {
    if (_initialized) return;
    ObjectID = std::move(objectID);
    _template = std::move(original);
    ParentTransform = parentTransform;
    // A negative count would turn into a huge unsigned size here.
    _objectPool.reserve(std::max(count, 0));
    for (int i = 0; instantiate && i < count; ++i) _objectPool.emplace_back(&GetNew(parentTransform));
    _initialized = true;
}

SceneObject& PooledObjects::TakeOut() {
    SceneObject* reused = TryReuse();
    return HandOut(reused ? *reused : GetNew(ParentTransform.Get()));
}

SceneObject& PooledObjects::TakeOut(SceneObject* parent, Keep keep) {
    SceneObject* reused = TryReuse();
    if (reused) reused->SetParent(parent, keep);
    return HandOut(reused ? *reused : GetNew(parent));
}

SceneObject& PooledObjects::TakeOut(SceneObject* parent, const Vector3& position, const Quaternion& rotation) {
    SceneObject* reused = TryReuse();
    if (!reused) return HandOut(GetNew(parent, position, rotation));
    reused->SetParent(parent, Keep::WorldPlacement);
    reused->SetPosition(position);
    reused->SetRotation(rotation);
    // OnTakenOut comes last, so the object is already in place when it is switched on.
    return HandOut(*reused);
}

SceneObject& PooledObjects::TakeOut(SceneObject* parent, const Quaternion& rotation) {
    SceneObject* reused = TryReuse();
    if (reused) reused->SetParent(parent, Keep::LocalPlacement);
    SceneObject& object = reused ? *reused : GetNew(parent);
    object.SetRotation(rotation);
    return HandOut(object);
}

SceneObject& PooledObjects::TakeOut(const Vector3& position, const Quaternion& rotation) {
    SceneObject* reused = TryReuse();
    if (!reused) return HandOut(GetNew(ParentTransform.Get(), position, rotation));
    reused->SetPosition(position);
    reused->SetRotation(rotation);
    return HandOut(*reused);
}

void PooledObjects::Recycle(SceneObject& object) {
    RequireInitialized();
    if (_destroyed || object.IsDoomed()) return;
    // Without this test an object recycled twice would be listed twice and given to two takers at
    // once. The search walks the idle list, so a call costs more as the list grows.
    if (std::find(_objectPool.begin(), _objectPool.end(), &object) != _objectPool.end()) return;
    if (RecycleToParentTransform) object.SetParent(ParentTransform.Get());
    _objectPool.emplace_back(&object);
    OnRecycled(object);
}

SceneObject& PooledObjects::GetNew(SceneObject* parent, Keep keep) {
    const bool inWorld = keep == Keep::WorldPlacement;
    // To keep a world placement the copy is made without a parent and moved under it afterwards;
    // otherwise it is a child from the start.
    SceneObject& object = Instantiate(*_template, inWorld ? nullptr : parent);
    if (inWorld) object.SetParent(parent, keep);
    OnCreated(object);
    return object;
}

SceneObject& PooledObjects::GetNew(SceneObject* parent, const Vector3& position, const Quaternion& rotation) {
    SceneObject& object = Instantiate(*_template, position, rotation, parent);
    OnCreated(object);
    return object;
}

SceneObject* PooledObjects::GetFromPool() {
    while (!_objectPool.empty()) {
        SceneObject* object = _objectPool.back().Get();
        _objectPool.pop_back();
        // Idle objects may have been destroyed by others in the meantime. Such entries are dropped
        // on the way: if the last two are dead and the one before them is alive, three entries are
        // popped and the third is returned.
        if (object && !object->IsDoomed()) return object;
    }
    return nullptr;
}

void PooledObjects::Destroy() {
    while (SceneObject* object = GetFromPool()) object->Destroy();
    _template = nullptr;
    _destroyed = true;
}

void PooledObjects::RequireInitialized() const {
    if (!_initialized) throw Exception("Pool not initialized!");
}

SceneObject* PooledObjects::TryReuse() {
    RequireInitialized();
    return GetFromPool();
}

SceneObject& PooledObjects::HandOut(SceneObject& object) {
    OnTakenOut(object);
    return object;
}

}  // namespace Korrin
