/*
 * Manages an object's children, describes and resets its placement, and runs two components that
 * act late in each frame. One component compares transform versions and signals its listeners,
 * which the register and unregister helpers attach and detach; the other copies a target's
 * position. Operations that remove children from a parent walk a copy of the list, since the list
 * itself changes under them.
 */
#include "Korrin/Utils/Extensions/TransformExtensions.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Canvas.h"

namespace Korrin {

inline namespace Core {
inline namespace Utils {
REFLECT(TransformChangeMonitor, Component) {}
}  // namespace Utils
}  // namespace Core

inline namespace Utils {
REFLECT(SyncObjectPosition, Component) {
    FIELD(TargetTransform);
}
}  // namespace Utils

inline namespace Core {
inline namespace Utils {
void TransformChangeMonitor::OnLateUpdate() {
    // The seen version is empty at first, so the first late update reports a change even if
    // nothing has moved.
    if (_seenVersion == Owner().TransformVersion()) return;
    if (_transformChanged) _transformChanged->Dispatch(Owner());
    // Read again after the dispatch, so that moves the listeners themselves make to this object
    // are not reported in the next frame.
    _seenVersion = Owner().TransformVersion();
}
}  // namespace Utils
}  // namespace Core

inline namespace Utils {
void SyncObjectPosition::OnLateUpdate() {
    // SyncNow uses the target without a test, so the check for a missing one has to come first
    // here. Only position is followed, not rotation or scale.
    if (TargetTransform && TargetTransform->Position() != Owner().Position()) SyncNow();
}
}  // namespace Utils

inline namespace Core {
inline namespace ExtensionMethods {
namespace TransformExtensions {

namespace {

// The member pointer picks the kind of destruction, so both public forms share the copying and the
// exclusion test. Only direct children are compared with the excluded ones.
void DestroyEach(SceneObject& parent, const std::vector<Weak<SceneObject>>& excluded, void (SceneObject::*destroy)()) {
    for (const Ref<SceneObject>& child : parent.Children().ToVector()) {
        if (child && std::find(excluded.begin(), excluded.end(), child) == excluded.end()) (*child.*destroy)();
    }
}

}  // namespace

void DestroyChildren(SceneObject& parent, const std::vector<Weak<SceneObject>>& excluded) {
    DestroyEach(parent, excluded, &SceneObject::Destroy);
}

void DestroyChildrenImmediate(SceneObject& parent, const std::vector<Weak<SceneObject>>& excluded) {
    DestroyEach(parent, excluded, &SceneObject::DestroyImmediately);
}

void ReParentChildren(SceneObject& parent, SceneObject* newParent, Keep keep) {
    // Without this, every child would be handed again to the parent it already has.
    if (newParent == &parent) return;
    for (const Ref<SceneObject>& child : parent.Children().ToVector()) child->SetParent(newParent, keep);
}

std::string GetPath(const SceneObject* object) {
    return object ? object->Path() : "";
}

std::string GetPath(const Component* component) {
    return component ? component->Owner().Path() : "";
}

std::string GetFullPath(const Component& component) {
    return GetPath(&component) + " C:" + component.TypeName();
}

// Position and rotation are reset in the world but scale only locally, so under a parent scaled by
// 2 the object still appears at double size.
void Reset(SceneObject& object) {
    object.SetPosition(Vectors::ZERO);
    object.SetRotation(IDENTITY_ROTATION);
    object.SetLocalScale(Vectors::ONE);
}

void ResetLocal(SceneObject& object) {
    object.SetLocalPosition(Vectors::ZERO);
    object.SetLocalRotation(IDENTITY_ROTATION);
    object.SetLocalScale(Vectors::ONE);
}

void RegisterChangeSignalListener(SceneObject& object, const Action<SceneObject&>& listener) {
    // The monitor is added with the first listener, which therefore gets a call at the monitor's
    // first late update, moved or not.
    object.GetOrAddComponent<TransformChangeMonitor>().TransformChanged().AddListener(listener);
}

void UnregisterChangeSignalListener(SceneObject& object, const Action<SceneObject&>& listener) {
    // Looks without adding, so removing a listener never creates a monitor. An existing one stays
    // on the object even after its last listener goes.
    if (auto* monitor = object.GetComponent<TransformChangeMonitor>())
        monitor->TransformChanged().RemoveListener(listener);
}

Vector3 GetCanvasPosition(const SceneObject& object) {
    const auto* canvas = object.GetComponentInParent<Canvas>(Inactive::Include);
    // Zero is also the true answer for an object at the canvas's origin, so it does not prove that
    // a canvas is missing.
    return canvas ? canvas->Owner().InverseTransformPoint(object.Position()) : Vectors::ZERO;
}

Camera* TryGetCanvasCamera(const SceneObject* object) {
    const auto* canvas = object ? object->GetComponentInParent<Canvas>(Inactive::Include) : nullptr;
    // Null can mean no object, no canvas or a canvas without a camera; there is no fallback to the
    // main camera.
    return canvas ? canvas->WorldCamera() : nullptr;
}

}  // namespace TransformExtensions
}  // namespace ExtensionMethods
}  // namespace Core

}  // namespace Korrin
