#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// A pool of the copies of one template. What has been taken out is the taker's until it is recycled.
class PooledObjects : public Object {
public:
    /// Only the first call counts. With `instantiate`, `count` idle objects are made at once.
    void Initialize(std::string objectID, Ref<SceneObject> original, int count, bool instantiate,
                    SceneObject* parentTransform = nullptr);

    // Each gives the object that was recycled last, or a new one. They and Recycle throw before Initialize.
    /// A reused object stays where it is.
    SceneObject& TakeOut();
    /// `keep` is for a reused object; a new one has the template's local placement.
    SceneObject& TakeOut(SceneObject* parent, Keep keep);
    SceneObject& TakeOut(SceneObject* parent, const Vector3& position, const Quaternion& rotation);
    SceneObject& TakeOut(SceneObject* parent, const Quaternion& rotation);
    SceneObject& TakeOut(const Vector3& position, const Quaternion& rotation = IDENTITY_ROTATION);

    /// Does nothing for an object that is idle or destroyed already, or once the pool has been destroyed.
    void Recycle(SceneObject& object);

    SceneObject& GetNew(SceneObject* parent = nullptr, Keep keep = Keep::LocalPlacement);
    SceneObject& GetNew(SceneObject* parent, const Vector3& position, const Quaternion& rotation);
    /// The last idle object, without its hook; null when there is none.
    SceneObject* GetFromPool();
    /// Destroys the idle objects, and makes no more.
    void Destroy();

    std::string ObjectID;
    Weak<SceneObject> ParentTransform;  ///< Where new objects go unless told otherwise.
    bool RecycleToParentTransform = false;

protected:
    virtual void OnCreated(SceneObject& object) { object.SetActive(false); }
    virtual void OnTakenOut(SceneObject& object) { object.SetActive(true); }
    virtual void OnRecycled(SceneObject& object) { object.SetActive(false); }

private:
    void RequireInitialized() const;
    SceneObject* TryReuse();
    SceneObject& HandOut(SceneObject& object);

    Ref<SceneObject> _template;
    std::vector<Weak<SceneObject>> _objectPool;
    bool _initialized = false;
    bool _destroyed = false;
};

}  // namespace Korrin
