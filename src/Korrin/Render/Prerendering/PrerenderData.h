#pragma once

#include "Engine/Signals/Promise.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Texture;
}

namespace Korrin::inline Render::inline Prerendering {

enum class PrerenderState { Instancing, RenderQueued, Ready, Releasing, Disposed };

/// A picture that is on its way.
struct Texture2DToken final : Object {
    /// Resolves the promise with the picture.
    void SetTexture(Ref<Texture> texture) const { TexturePromise->Dispatch(std::move(texture)); }

    const Ref<Promise<Ref<Texture>>> TexturePromise = New<Promise<Ref<Texture>>>();
};

template <class TInstance = void>
struct PrerenderData;

/// One picture of a prerender manager, and who wants it (PrerenderData<TInstance> for a manager's own kind of object;
/// PrerenderData<> is any entry).
template <>
struct PrerenderData<void> : Object {
    PrerenderState State = PrerenderState::Instancing;
    Ref<Engine::Texture> Texture;
    const Ref<Texture2DToken> TextureToken = New<Texture2DToken>();
    Weak<Component> Instance;  ///< Between spawning and rendering.
    Vector3 CameraPosition;    ///< Where framing left the camera; other objects may be framed before this one's turn.

    /// Keeps the picture and hands it to every requester; the object it was taken of is no longer this entry's.
    virtual void SetTexture(Ref<Engine::Texture> texture);
    /// Lets go of the picture.
    void Dispose();

    bool HasAnyRequests() const { return !_activeRequests.empty(); }
    int RequestCount() const { return static_cast<int>(_activeRequests.size()); }
    /// Once for each requester.
    void AddRequest(Component& requester) {
        if (std::ranges::find(_activeRequests, &requester) == _activeRequests.end())
            _activeRequests.emplace_back(&requester);
    }
    /// Also forgets requesters that were destroyed without letting go.
    void RemoveItemRequest(Component& requester) {
        std::erase_if(_activeRequests, [&](const Weak<Component>& other) { return !other || other == &requester; });
    }

private:
    std::vector<Weak<Component>> _activeRequests;
};

/// An entry of a manager that spawns TInstance objects.
template <class TInstance>
struct PrerenderData final : PrerenderData<> {
    /// The spawned object until its picture is taken.
    TInstance* GetInstance() const { return Cast<TInstance>(Instance.Get()); }
};

/// Hides parts of an object while its picture is taken.
class ObjectPrerenderDisabler final : public Component {
    REFLECTED(ObjectPrerenderDisabler);

public:
    void DisableObjects() { SetObjectsActive(false); }
    void ReEnableObjects() { SetObjectsActive(true); }

private:
    void SetObjectsActive(bool active);

    std::vector<Weak<SceneObject>> _ObjectsToDisablePrerendering;
};

/// A part of a prerendered object that goes back to a pool once the picture has been taken.
class IPoolablePrerenderObject : public virtual Object {
public:
    virtual bool IsPooled() const = 0;
    virtual void SetIsPooled(bool pooled) = 0;
    virtual void Despawn() = 0;
};

}  // namespace Korrin::inline Render::inline Prerendering
