/*
 * Holds the object tree: activity, destruction, parentage, world placement and components. Changes
 * of activity run in two stages, flags first through the whole branch and hooks afterwards, with
 * the affected components gathered in a shared list. Moves go through Relocate, which keeps
 * sibling lists, parent and scene in step, and RefreshActivity follows where the new place may
 * change activity. World placement is cached and worked out on demand: a change marks only the
 * object itself, and descendants notice by comparing their parent's version. Destroy merely
 * queues; DestroyImmediately does the work.
 */
#include "Engine/Scene/SceneObject.h"

#include <algorithm>
#include <array>

#include "Engine/Core/Log.h"
#include "Engine/Scene/ComponentRunner.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"

namespace Engine {
namespace {

/// The slots of scene objects. The C library's aligned blocks would leave a gap before each object; these runs leave
/// none, and keep their slots for the objects to come. The address checker sees each object in a block of its own.
class ObjectSlots {
public:
    static constexpr bool POOLED = !__has_feature(address_sanitizer);
    static constexpr size_t SLOTS_PER_RUN = 64;

    static void* Take() {
        if (!first) AddRun();
        // The slot freed last is handed out first.
        return std::exchange(first, first->Next);
    }
    // The link to the next free slot is written into the freed object's own memory, so the free
    // list needs no storage besides its head.
    static void Give(void* address) { first = new (address) Slot{first}; }

private:
    struct Slot {
        Slot* Next;
    };

    /// Handed out from its first slot on, so that objects made together lie together.
    static void AddRun() {
        auto* run = static_cast<std::byte*>(
            ::operator new(sizeof(SceneObject) * SLOTS_PER_RUN, std::align_val_t{alignof(SceneObject)}));
        // Slot 63 is given first and slot 0 last, which leaves slot 0 at the head of the list.
        for (size_t index = SLOTS_PER_RUN; index-- > 0;) Give(run + index * sizeof(SceneObject));
    }

    static inline Slot* first = nullptr;  ///< Objects are made and freed on the main thread alone.
};

// A scale of zero has no inverse; zero stands in for the infinity or NaN of the division. (6, 4,
// 2) by (2, 0, 1) gives (3, 0, 2).
Vector3 DivideOrZero(const Vector3& a, const Vector3& b) {
    return {b.x == 0 ? 0 : a.x / b.x, b.y == 0 ? 0 : a.y / b.y, b.z == 0 ? 0 : a.z / b.z};
}

Task<> DestroyLater(Weak<SceneObject> object, float seconds) {
    const double due = Time::GameTime() + seconds;
    // Also ends the wait when the object is gone, since the weak handle does not keep it alive.
    // The captured parameters live in the coroutine's frame and so outlast the wait.
    co_await Until([&] { return !object || Time::GameTime() >= due; });
    if (object) object->Destroy();
}

/// The components that a change of activity or of parent reaches, gathered into one list that every change shares, so
/// that a pooled object going out and back in allocates nothing. A change that a hook of another makes gathers after
/// that one's and takes its own away when it is done. Plain pointers will do: nothing is freed before the frame ends,
/// and a Ref would write to the far end of every component, where its count lies behind its virtual base.
class Gathering {
public:
    // If an outer change has gathered 5 components, a nested one starts at 5 and later erases from
    // 5 on. This holds only while gatherings end in the reverse order of their start, as locals
    // do.
    Gathering() : _start(Shared().size()) {}
    ~Gathering() { Shared().erase(Shared().begin() + static_cast<ptrdiff_t>(_start), Shared().end()); }
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;

    // The whole shared list, outer gatherings included, so callers may only append to it.
    std::vector<Component*>& List() const { return Shared(); }
    size_t Size() const { return Shared().size() - _start; }
    /// Good while this gathering lasts, although a hook's own change may move the list.
    Component& operator[](size_t index) const { return *Shared()[_start + index]; }

private:
    static std::vector<Component*>& Shared() {
        static std::vector<Component*> shared;
        return shared;
    }

    size_t _start;
};

}  // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    const Ref<SceneObject> object = New<SceneObject>(std::move(name));
    if (parent) object->_layer = parent->_layer;
    // Activity follows from the parent or the scene, so the object must have its place before
    // RefreshActivity.
    object->Relocate(parent, parent ? parent->_scene : &Scene::Active());
    object->RefreshActivity();
    return *object;
}

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void* SceneObject::operator new(size_t size, std::align_val_t alignment) {
    // The class is final: every one is of this size.
    if (!ObjectSlots::POOLED) return ::operator new(size, alignment);
    return ObjectSlots::Take();
}

void SceneObject::operator delete(void* address, std::align_val_t alignment) {
    if (!ObjectSlots::POOLED) return ::operator delete(address, alignment);
    ObjectSlots::Give(address);
}

std::string SceneObject::Path() const {
    // A child B of a root A gives "/A/B".
    return (_parent ? _parent->Path() : "") + "/" + _name;
}

void SceneObject::SetLayer(int layer) {
    static_assert(Layers::COUNT <= 32);
    if (layer < 0 || layer >= Layers::COUNT) throw Exception("{} cannot take layer {}", Path(), layer);
    if (Layer() == layer) return;
    _layer = static_cast<uint8_t>(layer);
    // Raised only after a real change; the early return above leaves it alone.
    ++layersEpoch;
}

// Activity

void SceneObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) != active) RefreshActivity();
}

void SceneObject::RefreshActivity() {
    const std::array roots{this};
    RefreshActivityBelow(roots);
}

void SceneObject::RefreshActivity(const std::vector<Ref<SceneObject>>& roots) {
    RefreshActivityBelow(roots);
}

// The flags of all the branches are settled before the first hook runs, so no hook sees a
// half-changed tree. All affected components are then woken before any is set running.
template <class Roots>
void SceneObject::RefreshActivityBelow(const Roots& roots) {
    const Gathering affected;
    for (const auto& root : roots) {
        // A root counts as active by being in a scene, which is why a detached copy stays inactive
        // whatever its own flag says.
        root->SpreadActivity(root->_parent ? root->_parent->_activeInHierarchy : root->_scene != nullptr,
                             affected.List());
    }
    for (size_t i = 0; i < affected.Size(); ++i) affected[i].WakeIfDue();
    for (size_t i = 0; i < affected.Size(); ++i) affected[i].RefreshRunning();
}

void SceneObject::SpreadActivity(bool parentActive, std::vector<Component*>& affected) {
    // _beingDestroyed forces the result to false; DestroyImmediately relies on that to switch its
    // branch off.
    const bool active = parentActive && _activeSelf && !_beingDestroyed;
    // Children depend on this flag alone from above, so if it stays the same the branch below
    // needs no visit.
    if (std::exchange(_activeInHierarchy, active) == active) return;
    for (const Ref<Component>& component : _components) affected.push_back(component.Get());
    for (const Ref<SceneObject>& child : _children) child->SpreadActivity(active, affected);
}

// Destruction

void SceneObject::Destroy() {
    if (std::exchange(_doomed, true)) return;
    // The queue's Ref is taken before LeaveSiblings, which gives up the one in the parent's list.
    // ComponentRunner::DestroyDoomed later finishes the work.
    ComponentRunner::Current()._doomedObjects.push_back(this);
    // A child disappears from its parent's searches at once, though it still knows its parent; a
    // root stays in its scene's list until it is really destroyed.
    if (_parent) LeaveSiblings();
}

void SceneObject::DestroyAfter(float seconds) {
    DestroyLater(this, seconds);
}

void SceneObject::DestroyImmediately() {
    if (_beingDestroyed) return;
    std::vector<Ref<SceneObject>> doomed;
    // Marks the branch and takes a Ref to each object in it, which keeps them alive after they
    // leave the tree. The marks also make a repeated call from a hook return at once.
    DoomBelow(doomed);
    LeaveSiblings();
    // Switches the branch off while its links still stand, before any destroy hook runs.
    RefreshActivity();
    for (const Ref<SceneObject>& object : doomed) {
        // All destroy hooks run before the first object is taken apart, so a hook can still reach
        // the rest of the branch. The component list is copied because a hook may change it.
        for (const Ref<Component>& component : std::vector(object->_components)) component->RunDestroyHook();
    }
    for (const Ref<SceneObject>& object : doomed) object->FinishDestruction();
}

void SceneObject::DoomBelow(std::vector<Ref<SceneObject>>& doomed) {
    _doomed = _beingDestroyed = true;
    doomed.push_back(this);
    for (const Ref<SceneObject>& child : _children) child->DoomBelow(doomed);
}

// Runs from the top of the branch down. Children marked by DoomBelow return at once from
// DestroyImmediately, so the loop over them destroys only late arrivals.
void SceneObject::FinishDestruction() {
    // Children that a destroy hook added go too.
    for (const Ref<SceneObject>& child : std::exchange(_children, {})) child->DestroyImmediately();
    if (!_components.empty()) ++componentsEpoch;
    for (const Ref<Component>& component : std::exchange(_components, {})) component->FinishDestruction();

    // Whoever still holds a Ref reads where the object last stood.
    const WorldTransform world = World();
    // The parent link is about to go, so the world placement becomes the local one: local x 1
    // under an unrotated, unscaled parent at x 10 ends as 11.
    _localPosition = world.Position;
    _localRotation = world.Rotation;
    _localScale = world.Scale;
    _parent = nullptr;
    _scene = nullptr;
    MarkDestroyed();
}

// Hierarchy

SceneObject& SceneObject::Root() {
    return _parent ? _parent->Root() : *this;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const Ref<SceneObject>& child : _children) {
        // For "Arm/Hand" this looks for "Arm" here and for "Hand" below it. Only the first child
        // with a matching name is followed; a later namesake is not tried.
        if (child->_name != path.substr(0, slash)) continue;
        return slash == std::string_view::npos ? child.Get() : child->Find(path.substr(slash + 1));
    }
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    // An object counts as its own child. SetParent needs that to refuse a loop, in which the
    // recursive walks up the tree would never end.
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == _parent || _beingDestroyed) return;
    // Both checks come before any change, so a refused move leaves the object as it was.
    if (!_scene || (parent && !parent->_scene)) throw Exception("Only objects in a scene can be moved: {}", Path());
    if (parent && parent->IsChildOf(*this)) throw Exception("{} cannot be put below itself", Path());

    if (keep == Keep::WorldPlacement) {
        const WorldTransform world = World();
        // Expresses the present world placement in the new parent's terms while the old parent is
        // still linked. With an unrotated, unscaled parent at x 10, world x 12 becomes local 2.
        // The fields are written directly because Relocate invalidates the cache afterwards.
        _localPosition = parent ? parent->InverseTransformPoint(world.Position) : world.Position;
        _localRotation = parent ? Inverse(parent->Rotation()) * world.Rotation : world.Rotation;
        _localScale = parent ? DivideOrZero(world.Scale, parent->WorldScale()) : world.Scale;
    }
    Relocate(parent, parent ? parent->_scene : _scene);
    RefreshActivity();
    // Gathered after RefreshActivity, whose hooks may have changed the branch. Each component is
    // tested again right before its call, since an earlier hook may have destroyed it.
    const Gathering moved;
    CollectComponentsBelow(moved.List());
    for (size_t i = 0; i < moved.Size(); ++i) {
        Component& component = moved[i];
        if (component._woken && !component._dying) Guarded([&] { component.OnParentChanged(); }, &component);
    }
}

void SceneObject::MoveToScene(Scene& scene) {
    SetParent(nullptr);
    // Tested after SetParent, because a hook that it calls may have destroyed the object.
    if (!_beingDestroyed) Relocate(nullptr, &scene);
}

int SceneObject::SiblingIndex() const {
    const ChildList* siblings = Siblings();
    return siblings ? static_cast<int>(siblings->IndexOf(*this)) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    ChildList* siblings = Siblings();
    const int current = SiblingIndex();
    // An index equal to the list's size means that the object is not in the list, as after Destroy
    // has taken a child out.
    if (!siblings || current == std::ssize(*siblings)) return;
    // The clamp is what lets SetAsLastSibling pass the largest int.
    index = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (index == current) return;
    // Keeps the object alive between leaving the list and coming back.
    const Ref<SceneObject> self = this;
    siblings->Remove(*this);
    // The index counts in the list without the object: moving A to 2 in A, B, C gives B, C, A.
    siblings->insert(index, self);
    if (_parent) _parent->NotifyChildrenChanged();
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

ChildList* SceneObject::Siblings() const {
    if (_parent) return &_parent->_children;
    return _scene ? &_scene->_roots : nullptr;
}

void SceneObject::Relocate(SceneObject* parent, Scene* scene) {
    if (parent && parent->IsDestroyed()) throw Exception("{} has been destroyed and can take no child", parent->_name);
    // Must come before the new parent and scene are set, because Siblings finds the old list
    // through the old ones. The push below finds the new list in the same way.
    LeaveSiblings();
    _parent = parent;
    SetSceneBelow(scene);
    InvalidateWorld();
    if (ChildList* siblings = Siblings()) siblings->push_back(this);
    if (_parent) _parent->NotifyChildrenChanged();
}

void SceneObject::LeaveSiblings() {
    ChildList* siblings = Siblings();
    if (!siblings) return;
    // False when the object had left already, as after Destroy; the parent is then not notified a
    // second time.
    if (!siblings->Remove(*this)) return;
    if (_parent) _parent->NotifyChildrenChanged();
}

void SceneObject::SetSceneBelow(Scene* scene) {
    // A branch shares one scene, so an unchanged scene here means nothing to do below.
    if (std::exchange(_scene, scene) == scene) return;
    for (const Ref<SceneObject>& child : _children) child->SetSceneBelow(scene);
}

void SceneObject::NotifyChildrenChanged() {
    // By index, because a hook may attach a component and so move the list.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component._woken && !component._dying) Guarded([&] { component.OnChildrenChanged(); }, &component);
    }
}

// Transform

void SceneObject::SetLocalPosition(const Vector3& position) {
    // Setting the same value again leaves the caches and placementEpoch alone, so it costs no
    // recalculation.
    if (std::exchange(_localPosition, position) != position) InvalidateWorld();
}

void SceneObject::SetLocalRotation(const Quaternion& rotation) {
    if (std::exchange(_localRotation, rotation) != rotation) InvalidateWorld();
}

void SceneObject::SetLocalScale(const Vector3& scale) {
    if (std::exchange(_localScale, scale) != scale) InvalidateWorld();
}

void SceneObject::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(const Quaternion& rotation) {
    // Undoes the parent's rotation, so that parent times local gives the wanted one.
    SetLocalRotation(_parent ? Inverse(_parent->Rotation()) * rotation : rotation);
}

void SceneObject::LookAt(const Vector3& target) {
    // A target at the object's own position gives no direction to look in, so the rotation stays.
    if (target != Position()) SetRotation(LookRotation(target - Position()));
}

Vector3 SceneObject::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    // Most parents of moving things are plain folders.
    if (_localRotation == IDENTITY_ROTATION && _localScale == Vectors::ONE) return inParent - _localPosition;
    // Undoes position, then rotation, then scale, the reverse of how the matrix applies them. For
    // a root at x 10 with scale 2, world x 14 gives (14 - 10) / 2 = 2.
    return DivideOrZero(Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

void SceneObject::Revalidate() const {
    // Asking for the parent's World brings the ancestors up to date first. A version other than
    // the one last built on means that the parent has moved since, which is how a change reaches
    // descendants that InvalidateWorld did not touch.
    if (_parent && _parent->World().Version != _parentVersion) _worldStale = true;
    if (_worldStale) RefreshWorld();
    // InvalidateWorld raises placementEpoch, so while the two are equal nothing has been
    // invalidated since this check.
    _checkedAt = placementEpoch;
}

void SceneObject::RefreshWorld() const {
    _world.Rotation = _localRotation;
    _world.Scale = _localScale;
    _world.Position = _localPosition;
    if (_parent) {
        // Revalidate has brought the parent up to date, but for its matrix. The place is the last column of the
        // matrix that RefreshMatrix works out, summed in the same order, to the bit: the parent's matrix times the
        // local one's last column, (position, 1).
        const WorldTransform& above = _parent->_world;
        const Matrix4& aboveMatrix = _parent->LocalToWorld();
        _world.Rotation = above.Rotation * _world.Rotation;
        _world.Scale *= above.Scale;
        _world.Position = aboveMatrix[0] * _localPosition.x + aboveMatrix[1] * _localPosition.y +
                          aboveMatrix[2] * _localPosition.z + aboveMatrix[3] * 1.0f;
        _parentVersion = above.Version;
    }
    // Tells the children, which compare it with their _parentVersion, that they must recalculate.
    ++_world.Version;
    _worldStale = false;
    // The matrix is only marked here; RefreshMatrix rebuilds it separately, so a change of
    // placement alone does not pay for it.
    _matrixStale = true;
}

void SceneObject::RefreshMatrix() const {
    _worldMatrix = ComposeWorldMatrix();
    _matrixStale = false;
}

Matrix4 SceneObject::ComposeWorldMatrix() const {
    const Matrix4 local = ComposeMatrix(_localPosition, _localRotation, _localScale);
    // The parent's matrix stands on the left, so a point goes through the local placement first.
    return _parent ? _parent->LocalToWorld() * local : local;
}

void SceneObject::InvalidateWorld() {
    _worldStale = true;
    ++placementEpoch;
    // Called for changes to this object's own placement or parent; an ancestor's move does not
    // come through here.
    if (_watched) _watch->Changed(_watch->Context);
}

bool SceneObject::Watch(const PlacementWatch& watch) {
    // An object takes one watch at a time: a second one is refused with false, while the same one
    // again is accepted.
    if (_watched && _watch != &watch) return false;
    // Only the address is kept, so the watch must stay in place until Unwatch.
    _watch = &watch;
    _watched = true;
    return true;
}

void SceneObject::Unwatch(const PlacementWatch& watch) {
    if (_watch != &watch) return;
    _watch = nullptr;
    _watched = false;
}

// Components

void SceneObject::Attach(Ref<Component> component) {
    if (IsDestroyed()) throw Exception("{} has been destroyed and can take no component", _name);
    if (component->_sceneObject.Get()) throw Exception("{} is attached already", component->ToString());
    component->_sceneObject = this;
    // Listed before it wakes, so its hooks already find it among the object's components. Waking
    // comes before running, as in RefreshActivityBelow.
    _components.push_back(component);
    ++componentsEpoch;
    component->WakeIfDue();
    component->RefreshRunning();
}

void* SceneObject::FindOwn(Caster cast) const {
    for (const Ref<Component>& component : _components) {
        // Components are tried in the order of the list, and the first that the cast accepts wins.
        if (void* match = cast(component.AsObject())) return match;
    }
    return nullptr;
}

void* SceneObject::FindAbove(Caster cast, Inactive inactive) const {
    for (const SceneObject* object = this; object; object = object->_parent) {
        // The starting object is searched even when inactive. Outside a scene nothing is active in
        // the hierarchy, so there the ancestors are not skipped either.
        if (inactive == Inactive::Skip && object != this && !object->_activeInHierarchy && _scene) continue;
        if (void* match = object->FindOwn(cast)) return match;
    }
    return nullptr;
}

void* SceneObject::FindBelow(Caster cast, Inactive inactive) const {
    if (void* match = FindOwn(cast)) return match;
    for (const Ref<SceneObject>& child : _children) {
        // Looks at the child's own flag and not the hierarchy's, so a search also works in a
        // detached tree or below an inactive start.
        if (inactive == Inactive::Skip && !child->_activeSelf) continue;
        if (void* match = child->FindBelow(cast, inactive)) return match;
    }
    return nullptr;
}

void SceneObject::CollectComponentsBelow(std::vector<Component*>& found) const {
    for (const Ref<Component>& component : _components) found.push_back(component.Get());
    for (const Ref<SceneObject>& child : _children) child->CollectComponentsBelow(found);
}

void SceneObject::Visit(Reach reach, Inactive inactive, const std::function<void(Object*)>& visit) const {
    for (const Ref<Component>& component : _components) visit(component.AsObject());
    if (reach == Reach::Above) {
        for (const SceneObject* above = _parent; above; above = above->_parent) {
            // Each ancestor is visited for its own components alone; passing on the reach would
            // make it climb again and repeat those above it.
            if (inactive == Inactive::Include || above->_activeInHierarchy) above->Visit(Reach::Own, inactive, visit);
        }
    } else if (reach == Reach::Below) {
        for (const Ref<SceneObject>& child : _children) {
            if (inactive == Inactive::Include || child->_activeSelf) child->Visit(reach, inactive, visit);
        }
    }
}

}  // namespace Engine
