#pragma once

#include <deque>
#include <functional>
#include <unordered_map>

#include "Korrin/Prelude.h"
#include "Korrin/Render/MeshMerge/MergeSources.h"
#include "Korrin/Render/MeshMerge/SubMeshContainer.h"

namespace Korrin::inline Render::inline MeshMerge {

/// The sources of one material, and the containers that they are merged into.
class MaterialMeshGroup final : public Object {
public:
    using MeshContainerFactory = Korrin::MeshContainerFactory;

    MaterialMeshGroup(Ref<Engine::Material> material, Weak<SceneObject> parentTransform,
                      MeshContainerFactory factoryMethod, bool initializeFirstContainer);

    /// From 1, and never used again in a run.
    uint16_t ID() const { return _id; }
    Engine::Material& GetMaterial() const { return *_material; }
    /// The parent of the containers' objects.
    SceneObject& ParentTransform() const { return *_parentTransform; }
    /// Something waits for the next rebuild.
    bool DirtyFlag() const { return _dirtyFlag; }
    const std::deque<SubMeshContainer>& SubMeshContainers() const { return _containers; }
    /// The sources that wait for the next rebuild, in their order.
    const std::vector<EnqueuedMesh>& SubMeshAdditions() const { return _additions; }
    /// The live sources by their id in this group.
    const std::unordered_map<uint32_t, Ref<SubMeshDetail>>& SubMeshInfoDictionary() const {
        return _subMeshInfoDictionary;
    }

    /// A container of a new object from the factory; the group does not hold it yet.
    SubMeshContainer GetNewMaterialGroupContainer();
    /// The next id of this group; none is given twice.
    MergedMeshID GetNewMeshID();
    /// Both throw when the modification makes the source too large for a container.
    MergedMeshID EnqueueMesh(MeshRenderer& meshFilter, Ref<IMeshModification> meshModification = nullptr);
    MergedMeshID EnqueueMesh(Engine::Mesh& mesh, const Matrix4& localToWorldMatrix,
                             Ref<IMeshModification> meshModification = nullptr);
    /// Waits for the next rebuild under that id, in place of a source that had it.
    void RegisterEnqueuedMesh(EnqueuedMesh enqueuedMesh, uint32_t subMeshID);
    bool EnqueueMeshRemoval(MergedMeshID mergedMeshID);
    /// Without a matrix the merged vertices stay in world space.
    void Apply(const std::optional<Matrix4>& containerWorldToLocal, OnMergeAction onMergeAction);

    MeshContainerFactory ContainerFactory;

private:
    MergedMeshID Register(EnqueuedMesh enqueuedMesh, MergedMeshID id);

    uint16_t _id;
    Ref<Engine::Material> _material;
    Weak<SceneObject> _parentTransform;
    std::unordered_map<uint32_t, Ref<SubMeshDetail>> _subMeshInfoDictionary;  ///< The live sources.
    std::deque<SubMeshContainer> _containers;
    std::vector<EnqueuedMesh> _additions;
    bool _dirtyFlag = false;
    uint32_t _currentSubMeshID = 0;
};

}  // namespace Korrin::inline Render::inline MeshMerge
