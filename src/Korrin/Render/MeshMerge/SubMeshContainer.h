#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/Render/MeshMerge/IMeshModification.h"
#include "Korrin/Render/MeshMerge/SubMeshDetail.h"

namespace Korrin::inline Render::inline MeshMerge {

/// A source that waits for the next rebuild.
struct EnqueuedMesh {
    /// A new, unmerged detail of that id, sized as the modification will make the mesh, or as the mesh is.
    static Ref<Korrin::SubMeshDetail> GetSubMeshDetail(Engine::Mesh& mesh, Korrin::MergedMeshID id,
                                                       const Ref<IMeshModification>& modification);

    EnqueuedMesh() = default;
    EnqueuedMesh(Ref<Engine::Mesh> mesh, const Matrix4& localToWorld, Ref<Korrin::SubMeshDetail> detail,
                 Ref<IMeshModification> modification);
    /// The filter's mesh, placed where the filter's object is now.
    EnqueuedMesh(MeshRenderer& filter, Ref<Korrin::SubMeshDetail> detail, Ref<IMeshModification> modification);
    EnqueuedMesh(MeshRenderer& filter, Korrin::MergedMeshID id, Ref<IMeshModification> modification);
    EnqueuedMesh(Ref<Engine::Mesh> mesh, const Matrix4& localToWorld, Korrin::MergedMeshID id,
                 Ref<IMeshModification> modification);

    Weak<MeshRenderer> Filter;  ///< None for a bare mesh.
    Ref<Engine::Mesh> Mesh;
    Matrix4 LocalToWorldMatrix = Matrix4(1);  ///< As it was when the source was enqueued.
    Ref<Korrin::SubMeshDetail> SubMeshDetail;
    Ref<IMeshModification> MeshModification;
};

/// One merged mesh, and the sources in it.
struct SubMeshContainer {
    /// The id the next container takes; containers of every group count on from 0.
    static uint16_t& CurrentID();

    SubMeshContainer() : SubMeshContainer(nullptr) {}
    explicit SubMeshContainer(Weak<MeshRenderer> meshFilter);

    Engine::Mesh& MergedMesh() const;
    uint16_t ID() const { return _id; }
    /// The totals of the last rebuild.
    int VertexCount() const { return _vertexCount; }
    int IndexCount() const { return _indexCount; }
    int MeshCount() const { return _meshCount; }
    void AddValues(int vertCount, int triCount, int meshCount);
    void SetValues(int vertCount, int triCount, int meshCount);

    Weak<MeshRenderer> MeshFilter;
    std::vector<Ref<Korrin::SubMeshDetail>> SubMeshInfos;  ///< In the order of the mesh.

private:
    uint16_t _id;
    int _vertexCount = 0;
    int _indexCount = 0;
    int _meshCount = 0;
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
    bool NeedsUpdate() const { return _needsUpdate; }

    /// False when there is no room.
    bool TryToAddNewMesh(const EnqueuedMesh& newMesh);
    /// Rebuilds the container when the plan changes it, in the arrays given (which a group shares between its
    /// containers) or in its own. Without a matrix the sources keep their world placement.
    void ApplyUpdate(const std::optional<Matrix4>& worldToLocalMatrix = std::nullopt, MeshArrays* meshArrays = nullptr);

    /// Reads the container's mesh back, and keeps the sources that stay, moved down over the room of those that leave,
    /// in their order.
    void CopyExistingMeshes(MeshArrays& arrays);
    void AddMeshToContainer(const EnqueuedMesh& addition, MeshArrays& arrays,
                            const std::optional<Matrix4>& containerWorldToLocal = std::nullopt);

private:
    SubMeshContainer& _targetContainer;
    std::vector<EnqueuedMesh> _additions;
    int _currentVertexCount = 0;
    int _currentIndexCount = 0;
    int _currentMeshCount = 0;
    int _removingVertexCount = 0;
    int _removingIndexCount = 0;
    int _removingMeshCount = 0;
    bool _hasMeshesToRemove = false;
    bool _needsUpdate = false;
};

}  // namespace Korrin::inline Render::inline MeshMerge
