#pragma once

#include "Engine/Rendering/MeshRenderer.h"

namespace Engine {

/// Draws a mesh whose vertices follow bones. It is posed on the processor, and takes a draw call of its own.
class SkinnedMeshRenderer final : public MeshRenderer {
    REFLECTED(SkinnedMeshRenderer);

public:
    /// The present pose, in the object's own space.
    void BakeMesh(MeshData& posed) const;
    void Submit(DrawList& list) const override;

    std::vector<Weak<SceneObject>> Bones;  ///< One for each bind pose of the mesh.

private:
    mutable Ref<Mesh> _posed;
};

}  // namespace Engine
