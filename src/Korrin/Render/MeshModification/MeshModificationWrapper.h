#pragma once

#include "Korrin/Prelude.h"

namespace Engine {
class Mesh;
class MeshRenderer;
}  // namespace Engine

namespace Korrin::inline Render::inline MeshModification {

/// Beside a MeshRenderer: remembers its mesh, so that it can be put back.
class MeshModificationWrapper final : public Component {
    REFLECTED(MeshModificationWrapper);

public:
    const Ref<Mesh>& OriginalMesh() const { return _originalMesh; }
    void SetModifiedMesh(Ref<Mesh> modifiedMesh);
    /// Without destroying, the modified mesh is freed once nothing else holds it.
    void RestoreOriginalMesh(bool destroyModifiedMesh = false);
    void SetNewOriginalMesh(Ref<Mesh> modifiedMesh) { SetModifiedMesh(_originalMesh = std::move(modifiedMesh)); }

private:
    void OnWake() override;
    void OnDestroy() override;

    Weak<MeshRenderer> _meshFilter;
    Ref<Mesh> _originalMesh;
};

/// Keeps modified meshes by their originals, for other objects to share.
namespace CachedMeshModifications {

void CacheModifiedMesh(Mesh& originalMesh, Mesh& modifiedMesh);
bool TrySetCachedModifiedMesh(MeshModificationWrapper& wrapper);
/// `hash` tells the modifications of one mesh apart.
void CacheModifiedMeshAdvanced(Mesh& originalMesh, Mesh& modifiedMesh, int hash);
bool TrySetCachedModifiedMeshAdvanced(MeshModificationWrapper& wrapper, int hash);
/// Leaves those that have a hash. Destroying empties each modified mesh, so that whatever still shows one shows
/// nothing.
void ClearCache(bool destroyMeshes = false);
/// Each start of the game begins with an empty cache: this step runs as the game starts, before the first scene, and
/// destroys what was kept.
void ClearOnDomainReload();

}  // namespace CachedMeshModifications

}  // namespace Korrin::inline Render::inline MeshModification
