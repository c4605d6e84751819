#pragma once

#include <memory>
#include <ranges>

#include "Korrin/Prelude.h"

namespace Engine {
class Camera;
}

namespace Korrin {

inline namespace Core {
inline namespace Utils {
/// Tells, late in each frame, when its object may have moved in the world.
class TransformChangeMonitor final : public Component {
    REFLECTED(TransformChangeMonitor);

public:
    /// Made when first asked for.
    Signal<SceneObject&>& TransformChanged() {
        if (!_transformChanged) _transformChanged = std::make_unique<Signal<SceneObject&>>();
        return *_transformChanged;
    }

private:
    void OnLateUpdate() override;

    std::unique_ptr<Signal<SceneObject&>> _transformChanged;
    std::optional<uint32_t> _seenVersion;
};
}  // namespace Utils
}  // namespace Core

inline namespace Utils {
/// Keeps its object where another one is.
class SyncObjectPosition final : public Component {
    REFLECTED(SyncObjectPosition);

public:
    void SyncNow() { Owner().SetPosition(TargetTransform->Position()); }

    Weak<SceneObject> TargetTransform;

private:
    void OnLateUpdate() override;
};
}  // namespace Utils

/// Helpers for an object's children and placement.
inline namespace Core {
inline namespace ExtensionMethods {
namespace TransformExtensions {

void DestroyChildren(SceneObject& parent, const std::vector<Weak<SceneObject>>& excluded = {});
void DestroyChildrenImmediate(SceneObject& parent, const std::vector<Weak<SceneObject>>& excluded = {});
void ReParentChildren(SceneObject& parent, SceneObject* newParent, Keep keep);
/// The children, read as the walk goes: child i while there are more than i, so the walk sees a child added or taken
/// away ahead of it. A loop that changes the hierarchy walks `Children().ToVector()`, a copy.
inline auto GetChildren(const SceneObject& parent) {
    return std::views::iota(0) | std::views::take_while([&parent](int index) { return index < parent.ChildCount(); }) |
           std::views::transform([&parent](int index) -> SceneObject& { return parent.Child(index); });
}

/// "/Root/Child"; empty for a missing object.
std::string GetPath(const SceneObject* object);
std::string GetPath(const Component* component);
/// "/Root/Child C:Button"
std::string GetFullPath(const Component& component);

void Reset(SceneObject& object);
void ResetLocal(SceneObject& object);

void RegisterChangeSignalListener(SceneObject& object, const Action<SceneObject&>& listener);
void UnregisterChangeSignalListener(SceneObject& object, const Action<SceneObject&>& listener);

/// In the space of the nearest canvas; zero without one.
Vector3 GetCanvasPosition(const SceneObject& object);
/// The world camera of the nearest canvas, or null.
Camera* TryGetCanvasCamera(const SceneObject* object);

}  // namespace TransformExtensions
}  // namespace ExtensionMethods
}  // namespace Core

}  // namespace Korrin
