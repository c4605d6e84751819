#pragma once

#include <memory>

#include "Korrin/Prelude.h"

namespace Engine {
class Camera;
}

namespace Korrin {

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

/// Keeps its object where another one is.
class SyncObjectPosition final : public Component {
    REFLECTED(SyncObjectPosition);

public:
    void SyncNow() { Owner().SetPosition(TargetTransform->Position()); }

    Weak<SceneObject> TargetTransform;

private:
    void OnLateUpdate() override;
};

/// Helpers for an object's children and placement.
inline namespace ExtensionMethods {
namespace TransformExtensions {

void DestroyChildren(SceneObject& parent, const std::vector<Weak<SceneObject>>& excluded = {});
void DestroyChildrenImmediate(SceneObject& parent, const std::vector<Weak<SceneObject>>& excluded = {});
void ReParentChildren(SceneObject& parent, SceneObject* newParent, Keep keep);
/// A copy, which a loop may walk while it changes the hierarchy.
inline std::vector<Ref<SceneObject>> GetChildren(const SceneObject& parent) {
    return parent.Children().ToVector();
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

}  // namespace Korrin
