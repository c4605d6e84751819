#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/Render/MeshMerge/IMeshModification.h"
#include "Korrin/Render/MeshMerge/SubMeshDetail.h"

namespace Korrin {

/// A source that waits for the next rebuild.
struct EnqueuedMesh {
    /// A new, unmerged detail of that id, sized as the modification will make the mesh, or as the mesh is.
    static Ref<SubMeshDetail> GetSubMeshDetail(Engine::Mesh& mesh, Korrin::MergedMeshID id,
                                               const Ref<IMeshModification>& modification);

    Weak<MeshRenderer> Filter;  ///< None for a bare mesh.
    Ref<Engine::Mesh> Mesh;
    Matrix4 LocalToWorldMatrix;  ///< As it was when the source was enqueued.
    Ref<SubMeshDetail> Detail;
    Ref<IMeshModification> MeshModification;
};

/// One merged mesh, and the sources in it.
struct SubMeshContainer {
    Engine::Mesh& MergedMesh() const;
    int VertexCount() const;
    int IndexCount() const;
    int MeshCount() const { return static_cast<int>(SubMeshInfos.size()); }

    uint16_t ID = 0;
    Weak<MeshRenderer> MeshFilter;
    std::vector<Ref<SubMeshDetail>> SubMeshInfos;  ///< In the order of the mesh.
};

/// Plans and does one rebuild of one container.
class SubMeshContainerUpdater {
public:
    explicit SubMeshContainerUpdater(SubMeshContainer& targetContainer);

    /// After the rebuild: the room of sources that are leaving is free already.
    int VertexCount() const { return _currentVertexCount; }
    int IndexCount() const { return _currentIndexCount; }
    int MeshCount() const { return _currentMeshCount; }
    /// What the sources that are leaving take up now.
    int RemovingVertexCount() const { return _removingVertexCount; }
    int RemovingIndexCount() const { return _removingIndexCount; }
    int RemovingMeshCount() const { return _removingMeshCount; }
    bool NeedsUpdate() const { return _hasMeshesToRemove || !_additions.empty(); }

    /// False when there is no room.
    bool TryToAddNewMesh(const EnqueuedMesh& newMesh);
    void ApplyUpdate(const Matrix4& worldToLocal);

private:
    /// Keeps the sources that stay, moved down over the room of those that leave, in their order.
    void CopyExistingMeshes(MeshArrays& arrays);
    void AddMeshToContainer(const EnqueuedMesh& addition, MeshArrays& arrays, const Matrix4& worldToLocal);

    SubMeshContainer& _targetContainer;
    std::vector<EnqueuedMesh> _additions;
    int _currentVertexCount = 0;
    int _currentIndexCount = 0;
    int _currentMeshCount = 0;
    int _removingVertexCount = 0;
    int _removingIndexCount = 0;
    int _removingMeshCount = 0;
    bool _hasMeshesToRemove = false;
};

}  // namespace Korrin
