#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector.h"
#include "Engine/Scene/ChildList.h"

namespace Engine {

class Component;
class Scene;

/// Whether a search also looks at objects that are not active.
enum class Inactive { Skip, Include };

/// What stays as it is when an object gets another parent.
enum class Keep { WorldPlacement, LocalPlacement };

/// Told of every change of a watched object's own placement, its parent included, by a system that keeps what it needs
/// of that placement in a table of its own instead of reading the object in every frame.
struct PlacementWatch {
    void (*Changed)(void* context) = nullptr;
    void* Context = nullptr;
};

/// A named node of a scene: a place in the hierarchy, a transform, and the components that give it behaviour.
/// Its scene owns it, so point at it with Weak. The objects of a template are in no scene and never wake.
class alignas(64) SceneObject final : public Object {
public:
    /// An empty, active object under `parent`, or at the root of the active scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    /// For the engine; use Create or Instantiate.
    explicit SceneObject(std::string name);
    ~SceneObject() override;
    /// Each object starts a cache line, in runs of slots that freed objects leave for the next ones.
    static void* operator new(size_t size, std::align_val_t alignment);
    static void operator delete(void* address, std::align_val_t alignment);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "/Root/Child/This"
    std::string Path() const;
    std::string ToString() const override { return Path(); }

    int Layer() const { return static_cast<int>(_layer); }
    /// Asks the processor for what placing the object and reading its layer and world placement touch, for a walk over
    /// many objects that reaches this one a few places on.
    void FetchPlacement() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&_parent);
        __builtin_prefetch(&_world);
        __builtin_prefetch(&_world.Version);
    }
    /// One of the layers, 0 to Layers::COUNT - 1.
    void SetLayer(int layer);
    /// Raised by every change of any object's layer.
    static uint64_t LayersEpoch() { return layersEpoch; }
    /// Null for a template's objects, and after destruction.
    Scene* GetScene() const { return _scene; }

    // Activity. The hooks that a change causes run inside the call: all wakes first, then all enables, parents first.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Destruction takes the children and the components with it.
    /// At the end of the frame; but the object leaves its parent's list of children at once.
    void Destroy();
    /// After that much game time.
    void DestroyAfter(float seconds);
    void DestroyImmediately();
    /// Destroyed, or due to be.
    bool IsDoomed() const { return _doomed; }

    // Hierarchy.
    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    /// The live list: copy it before a loop that adds, removes or reorders children.
    const ChildList& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject& Child(int index) const { return *_children.at(index); }
    /// The descendant at a path such as "Panel/Title", or null.
    SceneObject* Find(std::string_view path) const;
    /// True for the object itself, too.
    bool IsChildOf(const SceneObject& ancestor) const;
    /// Makes it the last child of `parent`, or with null the last root of its scene.
    void SetParent(SceneObject* parent, Keep keep = Keep::WorldPlacement);
    /// Makes it the last root of `scene`.
    void MoveToScene(Scene& scene);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Transform, relative to the parent.
    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);

    // Transform, in the world.
    Vector3 Position() const { return World().Position; }
    Quaternion Rotation() const { return World().Rotation; }
    /// The product of the scales above; exact unless a rotated child sits under an unevenly scaled parent.
    Vector3 WorldScale() const { return World().Scale; }
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void LookAt(const Vector3& target);
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    const Matrix4& LocalToWorld() const {
        World();
        if (_matrixStale) RefreshMatrix();
        return _worldMatrix;
    }
    Vector3 TransformPoint(const Vector3& local) const {
        World();
        if (_matrixStale) return ComposeWorldMatrix() * Vector4(local, 1);
        return _worldMatrix * Vector4(local, 1);
    }
    /// The same point as TransformPoint, through the object's own placement and then its parent's TransformPoint,
    /// without the object's world placement or matrix: for an object that moves in every step, a turn in place of a
    /// matrix product. It rounds otherwise, so it is for what is shown and never for what plays, which must come out
    /// the same whether or not a frame was drawn.
    Vector3 TransformPointThroughParent(const Vector3& local) const {
        const Vector3 inParent = _localPosition + _localRotation * (_localScale * local);
        return _parent ? _parent->TransformPoint(inParent) : inParent;
    }
    /// An axis whose scale is 0 gives 0.
    Vector3 InverseTransformPoint(const Vector3& world) const;
    /// Tells the watch of every change of the object's own placement or parent, one watch at a time: false, and nothing
    /// changes, while another one watches.
    bool Watch(const PlacementWatch& watch);
    /// Ends that watch, if it is the one that watches.
    void Unwatch(const PlacementWatch& watch);
    /// Differs from its last value when the object may have moved in the world since.
    uint32_t TransformVersion() const { return World().Version; }
    /// Raised by every change of any object's placement: a world placement read while it stands is still current,
    /// with no look at the object.
    static uint64_t PlacementEpoch() { return placementEpoch; }

    // Components. T is a class or an interface; a pointer is good until you next wait.
    const std::vector<Ref<Component>>& Components() const { return _components; }
    /// Raised whenever any object gains or loses a component: what was learnt from an object's components holds while
    /// this stands, with no look at the object.
    static uint64_t ComponentsEpoch() { return componentsEpoch; }
    /// On an active object the component wakes inside this call.
    void Attach(Ref<Component> component);
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        const Ref<T> component = New<T>(std::forward<Args>(args)...);
        Attach(component);
        return *component;
    }
    template <class T>
    T& GetOrAddComponent() {
        T* component = GetComponent<T>();
        return component ? *component : AddComponent<T>();
    }
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(FindOwn(&As<T>));
    }
    /// Looks at this object, then up.
    template <class T>
    T* GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(FindAbove(&As<T>, inactive));
    }
    /// Looks at this object, active or not, then down, depth first.
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(FindBelow(&As<T>, inactive));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return Collect<T>(Reach::Own, Inactive::Include);
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        return Collect<T>(Reach::Above, inactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return Collect<T>(Reach::Below, inactive);
    }

private:
    friend class ChildList;
    friend class Component;
    friend class PoolGroup;
    friend class Scene;
    friend class TreeBuilder;

    enum class Reach { Own, Above, Below };
    using Caster = void* (*)(Object*);

    /// What a look at its place, version, turn or scale reads shares the object's second cache line with its parent
    /// and its mark. The matrix fills the third, and is worked out only when it is read: where an object stands,
    /// which is read far more often, is its last column.
    struct WorldTransform {
        Quaternion Rotation;
        Vector3 Scale;
        Vector3 Position;
        uint32_t Version = 0;
    };

    template <class T>
    static void* As(Object* object) {
        return Detail::CachedCast<T>(object);
    }
    template <class T>
    std::vector<T*> Collect(Reach reach, Inactive inactive) const {
        std::vector<T*> found;
        Visit(reach, inactive, [&](Object* component) {
            if (T* match = Detail::CachedCast<T>(component)) found.push_back(match);
        });
        return found;
    }
    void* FindOwn(Caster cast) const;
    void* FindAbove(Caster cast, Inactive inactive) const;
    void* FindBelow(Caster cast, Inactive inactive) const;
    void Visit(Reach reach, Inactive inactive, const std::function<void(Object*)>& visit) const;
    /// Its own and its descendants' components, active or not.
    void CollectComponentsBelow(std::vector<Component*>& found) const;

    const WorldTransform& World() const {
        if (_checkedAt != placementEpoch) Revalidate();
        return _world;
    }
    void Revalidate() const;
    /// Brings the place, turn, scale and version up to date, and leaves the matrix to be worked out when it is read.
    void RefreshWorld() const;
    void RefreshMatrix() const;
    /// The matrix as RefreshMatrix works it out, without keeping it: a look at a point of an object that moves in every
    /// step, such as the physics world's, leaves the matrix's line alone.
    Matrix4 ComposeWorldMatrix() const;
    void InvalidateWorld();

    ChildList* Siblings() const;
    void Relocate(SceneObject* parent, Scene* scene);
    void LeaveSiblings();
    void SetSceneBelow(Scene* scene);
    void NotifyChildrenChanged();
    void RefreshActivity();
    /// Wakes newly made trees, placed in a scene, as RefreshActivity wakes one.
    static void RefreshActivity(const std::vector<Ref<SceneObject>>& roots);
    /// Spreads the activity of each root's parent, or of its scene, below the root, then wakes what that reaches: all
    /// the wake hooks first, then the enable hooks.
    template <class Roots>
    static void RefreshActivityBelow(const Roots& roots);
    void SpreadActivity(bool parentActive, std::vector<Component*>& affected);
    void DoomBelow(std::vector<Ref<SceneObject>>& doomed);
    void FinishDestruction();

    // World transforms are pulled, not pushed: a change marks only the object itself, and a read finds out whether
    // anything above has changed since by the versions of its parents' transforms. Nothing needs a look while no
    // placement anywhere has changed since the object's last one.
    static inline uint64_t placementEpoch = 1;  ///< Raised by every change of any placement.
    static inline uint64_t componentsEpoch = 1;
    static inline uint64_t layersEpoch = 1;

    // What placing and reading a transform touches comes first, to share as few cache lines as it can: an object
    // starts a cache line, and these fill three. The placement and its mark fill the first line with Object's header,
    // so that a clip that moves a bone nobody reads from touches that line alone.
    mutable bool _worldStale : 1 = true;   ///< Its own placement, or its parent, has changed.
    mutable bool _matrixStale : 1 = true;  ///< _worldMatrix is older than _world.
    bool _watched : 1 = false;             ///< _watch is to hear of each change.
    /// Here, in what would be padding, for the walks that read it with the placement: five bits hold every layer.
    uint8_t _layer : 5 = 0;
    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};
    SceneObject* _parent = nullptr;
    mutable uint64_t _checkedAt = 0;      ///< The epoch at which _world was last found current.
    mutable uint32_t _parentVersion = 0;  ///< The parent's world version that _world was built on.
    mutable WorldTransform _world;
    mutable Matrix4 _worldMatrix{1};
    const PlacementWatch* _watch = nullptr;  ///< Read only when _watched.

    std::string _name;
    Scene* _scene = nullptr;
    ChildList _children;
    std::vector<Ref<Component>> _components;
    uint32_t _siblingPlace = 0;  ///< Its slot in its siblings' list, which the list keeps true.
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _doomed = false;
    bool _beingDestroyed = false;
    /// Where the pool that made it keeps its entry, plus one; 0 for an object that no pool made. It lies beside the
    /// activity, which the pool changes in the same calls, in what would be padding otherwise.
    uint32_t _poolPlace = 0;
};

}  // namespace Engine
