#pragma once

#include <deque>
#include <functional>
#include <unordered_map>

#include "Korrin/Prelude.h"
#include "Korrin/Render/MeshMerge/MergeSources.h"
#include "Korrin/Render/MeshMerge/SubMeshContainer.h"

namespace Korrin {

/// The sources of one material, and the containers that they are merged into.
class MaterialMeshGroup final : public Object {
public:
    /// Makes a container object under the parent, drawing with the material, and gives its renderer.
    using MeshContainerFactory = std::function<MeshRenderer&(SceneObject& parentTransform, Engine::Material& material)>;

    MaterialMeshGroup(Ref<Engine::Material> material, Weak<SceneObject> parentTransform, MeshContainerFactory factory,
                      bool initializeFirstContainer);

    /// From 1, and never used again in a run.
    uint16_t ID() const { return _id; }
    Engine::Material& Material() const { return *_material; }
    SceneObject& ParentTransform() const { return *_parentTransform; }
    const MeshContainerFactory& ContainerFactory() const { return _containerFactory; }
    /// Waiting for the next rebuild, in the order they came.
    const std::vector<EnqueuedMesh>& SubMeshAdditions() const { return _additions; }
    bool DirtyFlag() const { return _dirtyFlag; }
    const std::deque<SubMeshContainer>& SubMeshContainers() const { return _containers; }
    /// The live sources by their id in this group.
    const std::unordered_map<uint32_t, Ref<SubMeshDetail>>& SubMeshInfoDictionary() const {
        return _subMeshInfoDictionary;
    }

    /// The next id of this group; none is given twice.
    MergedMeshID GetNewMeshID();
    /// Makes the source's detail.
    /// A container from the factory, not yet one of the group's.
    SubMeshContainer GetNewMaterialGroupContainer();
    /// The renderer's mesh where its object stands now.
    MergedMeshID EnqueueMesh(MeshRenderer& meshFilter, Ref<IMeshModification> meshModification);
    MergedMeshID EnqueueMesh(Engine::Mesh& mesh, const Matrix4& localToWorldMatrix,
                             Ref<IMeshModification> meshModification);
    /// Waits for the next rebuild under that id, in place of a source that had it.
    void RegisterEnqueuedMesh(EnqueuedMesh source, uint32_t subMeshID);
    bool EnqueueMeshRemoval(MergedMeshID id);
    void Apply(const Matrix4& containerWorldToLocal, OnMergeAction onMergeAction);

private:
    SubMeshContainer& AddContainer();

    MergedMeshID Enqueue(EnqueuedMesh source);

    uint16_t _id;
    Ref<Engine::Material> _material;
    Weak<SceneObject> _parentTransform;
    MeshContainerFactory _containerFactory;
    std::unordered_map<uint32_t, Ref<SubMeshDetail>> _subMeshInfoDictionary;  ///< The live sources.
    std::deque<SubMeshContainer> _containers;
    std::vector<EnqueuedMesh> _additions;
    bool _dirtyFlag = false;
    uint32_t _currentSubMeshID = 0;
};

}  // namespace Korrin
