/*
 * Takes pictures of spawned objects, with one entry for each key that its requesters share.
 * Request creates the entry and starts the spawn; once the object exists its key is queued, and
 * RenderRoutine draws the queued keys one by one through a single camera and render texture.
 * Release puts an unwanted entry in a second queue, where a new request can still rescue it until
 * ReleaseOldest disposes of it. The entry's State tells a spawn that finishes late what happened
 * meanwhile.
 */
#include "Korrin/Render/Prerendering/PrerenderManagers.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Math/Math.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Korrin/Utils/Extensions/ComponentExtensions.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"
#include "Korrin/Utils/TextureUtils.h"

namespace Korrin::inline Render::inline Prerendering {

REFLECT(APrerenderManager<>, ABaseServiceManager<>) {
    FIELD(_RenderingCamera).Required();
    FIELD(_TargetRoot).Required();
    FIELD(_RenderTexture).Required();
    FIELD(_ReleaseQueueSize);
    FIELD(_FrameRenderBudget);
}

namespace {

constexpr int DESPAWN_DELAY_FRAMES = 5;

std::string TakeFirst(std::vector<std::string>& queue) {
    std::string first = std::move(queue.front());
    queue.erase(queue.begin());
    return first;
}

}  // namespace

std::optional<Bounds> APrerenderManager<>::TryGetBounds(const Component& root) {
    if (auto* provider = root.GetComponent<BoundsProvider>()) return provider->GetBounds();
    return BoundsProvider::MeasureMeshesAndSprites(root.Owner());
}

void APrerenderManager<>::ClearAll() {
    _renderQueue.clear();
    _releaseQueue.clear();
    // The map is emptied first, so code called during the disposals finds no entry that is half
    // gone.
    for (const auto& [key, data] : std::exchange(_currentTextureData, {})) Dispose(*data);
}

void APrerenderManager<>::OnWake() {
    ABaseServiceManager<>::OnWake();
    OnLoaded();
    _disabledRoot = &SceneObject::Create("DisabledRoot", _TargetRoot->Parent());
    _disabledRoot->SetActive(false);
    _disabledRoot->SetPosition(_TargetRoot->Position());
}

Ref<Texture2DToken> APrerenderManager<>::Request(const std::string& key, Component& requester, const Spawner& spawn) {
    std::erase(_releaseQueue, key);
    const bool isNew = _currentTextureData.emplace(key, nullptr).second;
    if (isNew) _currentTextureData[key] = NewData();
    const Ref<PrerenderData<>> data = _currentTextureData[key];
    data->AddRequest(requester);

    if (isNew) {
        InstantiateAndRender(spawn, data, key);
    } else if (data->State == PrerenderState::Releasing) {
        // A rescued entry with a picture needs nothing more. Without one, it is queued if its
        // object is already here; if the spawn is still running, Instancing makes
        // InstantiateAndRender queue it on arrival.
        data->State = data->Texture ? PrerenderState::Ready : PrerenderState::Instancing;
        if (data->Instance) QueueRender(*data, key);
    }
    return data->TextureToken;
}

bool APrerenderManager<>::Release(const std::string& key, Component& requester) {
    const Ref<PrerenderData<>> data = _currentTextureData.GetOr(key);
    if (!data) return false;
    data->RemoveItemRequest(requester);
    if (data->HasAnyRequests()) return false;
    std::erase(_renderQueue, key);
    // A repeated Release must not put the key in the queue twice.
    if (std::exchange(data->State, PrerenderState::Releasing) != PrerenderState::Releasing)
        _releaseQueue.push_back(key);
    return true;
}

Task<> APrerenderManager<>::InstantiateAndRender(Spawner spawn, Ref<PrerenderData<>> data, std::string key) {
    data->Instance = co_await spawn(*_disabledRoot);
    data->CameraPosition = _RenderingCamera->Owner().Position();
    // If the entry was released during the spawn, the object just stays in it, for a new request
    // or for disposal. If it was disposed of, that disposal found no object, so it is repeated
    // here.
    if (data->State == PrerenderState::Instancing) QueueRender(*data, key);
    if (data->State == PrerenderState::Disposed) Dispose(*data);
}

void APrerenderManager<>::QueueRender(PrerenderData<>& data, const std::string& key) {
    data.State = PrerenderState::RenderQueued;
    _renderQueue.push_back(key);
    if (!_isRendering) RenderRoutine(RoutineToken());
}

Task<> APrerenderManager<>::RenderRoutine(CancellationToken token) {
    _isRendering = true;
    // Also runs when the routine is cancelled; otherwise QueueRender would never start another.
    const ScopeExit done([this] { _isRendering = false; });
    // The clock runs on between frames, so a slow frame leaves room for a single picture.
    std::optional<double> lastFinished;
    while (!_renderQueue.empty()) {
        double total = 0, longest = 0;
        do {
            Guarded([this] { RenderItem(TakeFirst(_renderQueue)); }, this);
            const double now = Time::RealtimeSinceStartup() * 1000;
            // The routine's first picture counts as 0. With a budget of 10 and pictures that take
            // 4, the second gives 4 + 4 = 8 and allows a third, which gives 8 + 4 = 12 and ends
            // the frame's work.
            const double taken = std::floor(now - std::exchange(lastFinished, now).value_or(now));
            total += taken;
            longest = std::max(longest, taken);
        } while (!_renderQueue.empty() && total + longest <= _FrameRenderBudget);
        ReleaseOldest();
        co_await NextFrame(token);
    }
}

void APrerenderManager<>::RenderItem(const std::string& key) {
    const Ref<PrerenderData<>> data = _currentTextureData.GetOr(key);
    if (!data) return Log::Error("Data for item visual {} were not found!", key);
    // Taken out of the entry, so that a disposal before the delayed despawn below does not despawn
    // it too.
    const Weak<Component> instance = std::exchange(data->Instance, nullptr);
    TransformExtensions::DestroyChildrenImmediate(*_TargetRoot);
    instance->Owner().SetParent(_TargetRoot.Get());
    _RenderingCamera->Owner().SetPosition(data->CameraPosition);
    _RenderingCamera->TargetTexture = _RenderTexture;

    const auto disablers = _TargetRoot->GetComponentsInChildren<ObjectPrerenderDisabler>();
    for (ObjectPrerenderDisabler* disabler : disablers) disabler->DisableObjects();
    _RenderingCamera->Render();
    for (ObjectPrerenderDisabler* disabler : disablers) disabler->ReEnableObjects();
    for (auto* part : _TargetRoot->GetComponentsInChildren<IPoolablePrerenderObject>()) {
        if (part->IsPooled()) part->Despawn();
    }

    // Moved away before the next picture, which destroys whatever is left under the target root.
    if (instance) instance->Owner().SetParent(_disabledRoot.Get());
    const auto despawn = [this, instance] {
        if (instance) DespawnTemplate(*instance);
    };
    ComponentExtensions::InvokeInFrames(*this, despawn, DESPAWN_DELAY_FRAMES);
    // Set before the picture is handed out: a listener may release the entry at once, and that
    // state must not be overwritten.
    data->State = PrerenderState::Ready;
    data->SetTexture(TextureUtils::ToTexture2D(_RenderTexture.Get()));
}

void APrerenderManager<>::ReleaseOldest() {
    // A negative size counts as 0. With a size of 3, a fourth released entry pushes out the
    // oldest.
    if (std::ssize(_releaseQueue) <= std::max(_ReleaseQueueSize, 0)) return;
    const std::string key = TakeFirst(_releaseQueue);
    Dispose(*_currentTextureData.at(key));
    _currentTextureData.erase(key);
}

void APrerenderManager<>::Dispose(PrerenderData<>& data) {
    data.State = PrerenderState::Disposed;
    // The exchange lets Dispose run twice on an entry and despawn its object once.
    if (const Weak<Component> instance = std::exchange(data.Instance, nullptr)) DespawnTemplate(*instance);
    data.Dispose();
}

void APrerenderManager<>::FitOrthographic(Component& instance, const Camera& camera,
                                          const std::optional<Bounds>& box) const {
    SceneObject& object = instance.Owner();
    if (!box) return object.SetLocalPosition({});
    const Vector2 view =
        Vector2(static_cast<float>(_RenderTexture->Width()) / static_cast<float>(_RenderTexture->Height()), 1) *
        camera.OrthographicSize;
    // Both are half sizes. A 200 by 100 texture with an orthographic size of 5 gives a view of
    // (10, 5); extents of 2 by 2 then give min(5, 2.5) = 2.5.
    const float scale = std::min(view.x / box->extents.x, view.y / box->extents.y);
    // Infinite when the box has neither width nor height; with one of them, the other decides.
    if (!std::isfinite(scale)) return object.SetLocalPosition({});
    // Puts the centre of the scaled box, not the object's origin, before the camera.
    const Vector2 position = camera.Owner().Position() + scale * (object.Position() - box->center);
    object.SetPosition({position, _TargetRoot->Position().z});
    object.SetLocalScale(object.LocalScale() * scale);
}

void APrerenderManager<>::FitPerspective(Component& instance, Camera& camera, float padding, Vector3 offset) {
    const std::optional<Bounds> box = TryGetBounds(instance);
    if (!box) return instance.Owner().SetLocalPosition({});
    const float radius = std::max({box->extents.x, box->extents.y, box->extents.z});
    // The first radius reaches from the centre to the front of the box. With radius 2, padding 0.5
    // and a 90 degree view, the distance is 2 + 1.5 * 2 / 1 = 5.
    const float distance = radius + (1 + padding) * radius / std::tan(camera.FieldOfView / 2 * Math::DEG_TO_RAD);
    camera.Owner().SetPosition(box->center + camera.Owner().Rotation() * (offset + Vectors::BACK * distance));
}

std::optional<Bounds> APrerenderManager<>::WithAdded(const std::optional<Bounds>& box, BoundsProvider* added) {
    if (!added) return box;
    Bounds whole = added->GetBounds();
    if (box) whole.Encapsulate(*box);
    return whole;
}

}  // namespace Korrin::inline Render::inline Prerendering
