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
    using MeshContainerFactory = std::function<MeshRenderer&()>;

    MaterialMeshGroup(MeshContainerFactory factory, bool initializeFirstContainer);

    /// From 1, and never used again in a run.
    uint16_t ID() const { return _id; }
    const std::deque<SubMeshContainer>& SubMeshContainers() const { return _containers; }
    /// The live sources by their id in this group.
    const std::unordered_map<uint32_t, Ref<SubMeshDetail>>& SubMeshInfoDictionary() const {
        return _subMeshInfoDictionary;
    }

    /// The next id of this group; none is given twice.
    MergedMeshID GetNewMeshID();
    /// Makes the source's detail.
    MergedMeshID EnqueueMesh(EnqueuedMesh source);
    /// Waits for the next rebuild under that id, in place of a source that had it.
    void RegisterEnqueuedMesh(EnqueuedMesh source, uint32_t subMeshID);
    bool EnqueueMeshRemoval(MergedMeshID id);
    void Apply(const Matrix4& containerWorldToLocal, OnMergeAction onMergeAction);

private:
    SubMeshContainer& AddContainer();

    uint16_t _id;
    MeshContainerFactory _containerFactory;
    std::unordered_map<uint32_t, Ref<SubMeshDetail>> _subMeshInfoDictionary;  ///< The live sources.
    std::deque<SubMeshContainer> _containers;
    std::vector<EnqueuedMesh> _additions;
    bool _dirtyFlag = false;
    uint32_t _currentSubMeshID = 0;
};

}  // namespace Korrin
