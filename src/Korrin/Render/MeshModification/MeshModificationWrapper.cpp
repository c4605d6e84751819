/*
 * Swaps the mesh that a neighbouring MeshRenderer shows, and keeps the first one so that it can
 * return. OnWake has to run before the other methods, since it finds the renderer and takes its
 * mesh as the original. That original is also the key to the caches: TrySet looks it up and shows
 * the modified mesh stored under it.
 */
#include "Korrin/Render/MeshModification/MeshModificationWrapper.h"

#include "Engine/Application/FrameStep.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Korrin::inline Render::inline MeshModification {

REFLECT(MeshModificationWrapper, Component) {}

void MeshModificationWrapper::SetModifiedMesh(Ref<Mesh> modifiedMesh) {
    _meshFilter->SetMesh(std::move(modifiedMesh));
}

namespace {

/// A mesh is an asset, freed when nothing holds it; destroying one leaves it with nothing to draw.
void DestroyMesh(Mesh& mesh) {
    mesh.Edit() = {};
}

}  // namespace

void MeshModificationWrapper::RestoreOriginalMesh(bool destroyModifiedMesh) {
    const Ref<Mesh> shown = _meshFilter->GetMesh();
    // After a second restore the original itself is shown, and emptying it would ruin the asset. A
    // mesh that came from a cache is emptied for all who show it.
    if (destroyModifiedMesh && shown && shown != _originalMesh) DestroyMesh(*shown);
    SetModifiedMesh(_originalMesh);
}

void MeshModificationWrapper::OnWake() {
    _meshFilter = GetComponent<MeshRenderer>();
    _originalMesh = _meshFilter->GetMesh();
}

void MeshModificationWrapper::OnDestroy() {
    _meshFilter = nullptr;
    _originalMesh = nullptr;
}

namespace CachedMeshModifications {
namespace {

using Cache = OrderedMap<Ref<Mesh>, Ref<Mesh>>;

EngineLocal<Cache> modifiedMeshes;
// By hash first, then by original: hashes 7 and 9 can each hold a version of one mesh.
EngineLocal<OrderedMap<int, Cache>> modifiedMeshesAdvanced;

// False leaves the wrapper as it was, whether the hash has no cache (null) or the cache lacks the
// original.
bool TrySet(MeshModificationWrapper& wrapper, const Cache* cache) {
    const Ref<Mesh>* cached = cache ? cache->Find(wrapper.OriginalMesh()) : nullptr;
    if (cached) wrapper.SetModifiedMesh(*cached);
    return cached != nullptr;
}

}  // namespace

void CacheModifiedMesh(Mesh& originalMesh, Mesh& modifiedMesh) {
    (*modifiedMeshes)[&originalMesh] = &modifiedMesh;
}

bool TrySetCachedModifiedMesh(MeshModificationWrapper& wrapper) {
    return TrySet(wrapper, &*modifiedMeshes);
}

void CacheModifiedMeshAdvanced(Mesh& originalMesh, Mesh& modifiedMesh, int hash) {
    (*modifiedMeshesAdvanced)[hash][&originalMesh] = &modifiedMesh;
}

bool TrySetCachedModifiedMeshAdvanced(MeshModificationWrapper& wrapper, int hash) {
    return TrySet(wrapper, modifiedMeshesAdvanced->Find(hash));
}

void ClearCache(bool destroyMeshes) {
    if (!modifiedMeshes.IfMade()) return;
    if (destroyMeshes) {
        // Emptied before the map lets go of them.
        for (const Ref<Mesh>& modified : modifiedMeshes->Values()) DestroyMesh(*modified);
    }
    modifiedMeshes->clear();
}

void ClearOnDomainReload() {
    ClearCache(true);
}

namespace {
const FrameStep clearOnStart{Phase::Starting, 90, &ClearOnDomainReload};
}  // namespace

}  // namespace CachedMeshModifications

}  // namespace Korrin::inline Render::inline MeshModification
