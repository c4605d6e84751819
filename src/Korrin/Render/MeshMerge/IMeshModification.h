#pragma once

#include "Korrin/Prelude.h"

namespace Engine {
class Mesh;
class MeshRenderer;
}  // namespace Engine

namespace Korrin::inline Render::inline MeshMerge {
class MeshArrays;
struct SubMeshDetail;
}  // namespace Korrin::inline Render::inline MeshMerge

namespace Korrin::inline Render::inline MeshModification {

/// Rewrites a mesh, by itself or while it is being merged.
class IMeshModification : public virtual Object {
public:
    // What the mesh will add to a merged one.
    virtual int GetFinalVertexCount(Mesh& mesh) const = 0;
    virtual int GetFinalIndexCount(Mesh& mesh) const = 0;

    /// The two may be one mesh.
    virtual void Apply(Mesh& source, Mesh& destination, const std::optional<Matrix4>& localToWorld) const = 0;
    /// Rewrites the mesh in place.
    void Apply(Mesh& mesh, const std::optional<Matrix4>& localToWorld = std::nullopt) const {
        Apply(mesh, mesh, localToWorld);
    }
    /// Gives the renderer a copy of its mesh first.
    virtual void Apply(MeshRenderer& renderer) const = 0;
    virtual void Reset(MeshRenderer& renderer) const = 0;

    /// Takes the place of MeshArrays::Append, placing the mesh by its own matrix and then the container's.
    virtual void Apply(Mesh& mesh, SubMeshDetail& detail, MeshArrays& arrays, const Matrix4& meshLocalToWorld,
                       const Matrix4& containerWorldToLocal) const = 0;
    /// Takes the place of MeshArrays::Append; `placement` leads into the merged mesh's space.
    virtual void Apply(Mesh& mesh, SubMeshDetail& detail, MeshArrays& arrays, const Matrix4& placement) const = 0;
};

}  // namespace Korrin::inline Render::inline MeshModification
