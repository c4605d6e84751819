#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Prelude.h"
#include "Korrin/Render/BoundsProvider.h"
#include "Korrin/Render/Prerendering/PrerenderData.h"

namespace Engine {
class Camera;
class RenderTexture;
}  // namespace Engine

namespace Korrin::inline Render::inline Prerendering {

template <class TObjectProvider = void, class TInstance = void, class TService = void>
class APrerenderManager;

/// Takes still pictures of objects, each once however many ask for it, and spreads the work over frames.
/// APrerenderManager<> is any prerender manager; derive from A2DPrerenderManager or A3DPrerenderManager.
template <>
class APrerenderManager<void, void, void> : public ABaseServiceManager<> {
    REFLECTED(APrerenderManager);

public:
    /// Its BoundsProvider's, or else its renderers'.
    static std::optional<Bounds> TryGetBounds(const Component& root);

    /// Forgets every picture; those who hold one keep it.
    void ClearAll();
    /// Once its picture has been taken.
    virtual void DespawnTemplate(Component& instance) { instance.Owner().Destroy(); }

protected:
    /// Spawns the object under the given parent, and frames it.
    using Spawner = std::function<Task<Weak<Component>>(SceneObject&)>;

    bool ApplyDestroyProtectionOnWake() const override { return true; }
    void OnWake() override;

    /// An entry of the manager's own kind.
    virtual Ref<PrerenderData<>> NewData() const { return New<PrerenderData<>>(); }
    PrerenderData<>* FindData(const std::string& key) const { return _currentTextureData.GetOr(key).Get(); }
    Ref<Texture2DToken> Request(const std::string& key, Component& requester, const Spawner& spawn);
    bool Release(const std::string& key, Component& requester);
    void FitOrthographic(Component& instance, const Camera& camera, const std::optional<Bounds>& box) const;
    static void FitPerspective(Component& instance, Camera& camera, float padding, Vector3 offset);
    static std::optional<Bounds> WithAdded(const std::optional<Bounds>& box, BoundsProvider* added);

    Weak<Camera> _RenderingCamera;

private:
    Task<> InstantiateAndRender(Spawner spawn, Ref<PrerenderData<>> data, std::string key);
    void QueueRender(PrerenderData<>& data, const std::string& key);
    Task<> RenderRoutine(CancellationToken token);
    void RenderItem(const std::string& key);
    void ReleaseOldest();
    void Dispose(PrerenderData<>& data);

    Weak<SceneObject> _TargetRoot;      ///< Where an object stands for its picture.
    Ref<RenderTexture> _RenderTexture;  ///< Gives every picture its size.
    int _ReleaseQueueSize = 10;         ///< How many pictures that nobody wants are kept.
    float _FrameRenderBudget = 10;      ///< In milliseconds.

    OrderedMap<std::string, Ref<PrerenderData<>>> _currentTextureData;
    std::vector<std::string> _renderQueue;
    std::vector<std::string> _releaseQueue;
    bool _isRendering = false;
    Weak<SceneObject> _disabledRoot;
};

/// A TObjectProvider, an Object, says what to picture; TInstance is a component of what is spawned for it.
template <class TObjectProvider, class TInstance, class TService>
class APrerenderManager : public APrerenderManager<> {
public:
    /// Null for a missing provider.
    Ref<Texture2DToken> GetTexture(Ref<TObjectProvider> provider, Component& requester) {
        if (!provider) return nullptr;
        return Request(GetUniqueVisualID(*provider), requester,
                       [=, this](SceneObject& parent) { return SpawnAndFrame(provider, &parent); });
    }

    /// True when nobody wants the picture any more.
    bool TryReleaseTexture(Ref<TObjectProvider> provider, Component& requester) {
        return provider && Release(GetUniqueVisualID(*provider), requester);
    }

    /// Places and sizes the spawned object, or the camera, so that the picture shows it whole.
    virtual void ScaleToFitCamera(TObjectProvider& provider, TInstance& instance, Camera& camera) = 0;
    virtual Task<Weak<TInstance>> SpawnTemplate(Ref<TObjectProvider> provider, Weak<SceneObject> parent,
                                                CancellationToken token) = 0;
    /// Equal for providers whose pictures are the same.
    virtual std::string GetUniqueVisualID(TObjectProvider& provider) const = 0;

protected:
    ServiceKey RegistrationKey() const override { return ServiceKey::Of<TService>(); }
    Ref<PrerenderData<>> NewData() const override { return New<PrerenderData<TInstance>>(); }
    /// The provider's entry, while the manager keeps one.
    PrerenderData<TInstance>* TryGetData(TObjectProvider& provider) const {
        return static_cast<PrerenderData<TInstance>*>(this->FindData(GetUniqueVisualID(provider)));
    }

private:
    Task<Weak<Component>> SpawnAndFrame(Ref<TObjectProvider> provider, Weak<SceneObject> parent) {
        const Weak<TInstance> instance = co_await SpawnTemplate(provider, parent, {});
        ScaleToFitCamera(*provider, *instance, *_RenderingCamera);
        co_return instance;
    }
};

/// Scales the object to fill the view of an orthographic camera.
template <class TObjectProvider, class TInstance, class TService>
class A2DPrerenderManager : public APrerenderManager<TObjectProvider, TInstance, TService> {
    REFLECTED_TEMPLATE(A2DPrerenderManager, APrerenderManager<>) { FIELD(_AdditiveBounds); }

    std::optional<Bounds> TryGetObjectBounds(const Component& root) const {
        return this->WithAdded(this->TryGetBounds(root), _AdditiveBounds.Get());
    }
    void ScaleToFitCamera(TObjectProvider&, TInstance& instance, Camera& camera) override {
        this->FitOrthographic(instance, camera, TryGetObjectBounds(instance));
    }

private:
    Weak<BoundsProvider> _AdditiveBounds;  ///< Added to every object's box.
};

/// Moves a perspective camera back until it sees the whole object.
template <class TObjectProvider, class TInstance, class TService>
class A3DPrerenderManager : public APrerenderManager<TObjectProvider, TInstance, TService> {
    REFLECTED_TEMPLATE(A3DPrerenderManager, APrerenderManager<>) {
        FIELD(_Padding).Min(0).Max(1).With(
            Tooltip("Padding as a percentage of the object's size (e.g., 0.1 for 10% padding)."));
    }

    /// In the camera's own axes.
    virtual Vector3 GetPrerenderOffsets(TObjectProvider& provider, TInstance& instance) const { return {}; }
    void ScaleToFitCamera(TObjectProvider& provider, TInstance& instance, Camera& camera) override {
        this->FitPerspective(instance, camera, _Padding, GetPrerenderOffsets(provider, instance));
    }

private:
    float _Padding = 0.1f;  ///< As a share of the object's size.
};

}  // namespace Korrin::inline Render::inline Prerendering
