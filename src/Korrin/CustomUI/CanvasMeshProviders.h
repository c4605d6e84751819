#pragma once

#include "Engine/Rendering/MeshData.h"
#include "Engine/UI/UIMesh.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
class Sprite;
}  // namespace Engine

namespace Korrin {
inline namespace CustomUI {
inline namespace CanvasMeshRendering {

/// Supplies meshes to a CanvasMeshRenderer. Its vertices carry their normal in channel 1, for a material to light them.
class ACanvasMeshProvider : public Component {
    REFLECTED(ACanvasMeshProvider);

public:
    /// A triangle of a mesh as placed: the sum of its corners' depths, and the side it faces.
    struct Triangle {
        int v1 = 0, v2 = 0, v3 = 0;
        float z = 0;
        Vector3 normal;
    };

    /// What turns normals alongside the points that `transformation` places.
    static Matrix4 NormalTransform(const Matrix4& transformation);

    virtual void OnPopulateMesh(UIMesh& builder, const Matrix4& transformation, const Matrix4& normalsTransform,
                                Color tint) = 0;
    /// May be null.
    virtual Material* GetMaterial() const { return _material.Get(); }
    virtual void SetMaterial(Ref<Material> material) { _material = std::move(material); }
    virtual Sprite* GetMainTexture() const;
    /// Takes its references from its own object.
    virtual void Reset() {}

    /// The tint times the material's, for the meshes added next.
    void UpdateDrawColor(Color tint) const;
    /// Flattened, the farthest triangles of each sub-mesh first, and without those that face away.
    void AddMesh(UIMesh& builder, const MeshData& mesh, const Matrix4& transformation,
                 const Matrix4& normalTransform) const;

    int UVChannel = 0;

protected:
    Ref<Material> _material;
};

/// One mesh.
class CanvasMeshProvider final : public ACanvasMeshProvider {
    REFLECTED(CanvasMeshProvider);

    void OnPopulateMesh(UIMesh& builder, const Matrix4& transformation, const Matrix4& normalsTransform,
                        Color tint) override;

    Ref<Mesh> _mesh;
};

/// Every mesh of a model.
class CanvasMultiMeshProvider final : public ACanvasMeshProvider {
    REFLECTED(CanvasMultiMeshProvider);

    void OnPopulateMesh(UIMesh& builder, const Matrix4& transformation, const Matrix4& normalsTransform,
                        Color tint) override;

    Weak<SceneObject> _templateToRender;
};

/// The mesh and the material of a renderer.
class CanvasSceneMeshProvider : public ACanvasMeshProvider {
    REFLECTED(CanvasSceneMeshProvider);

public:
    void OnPopulateMesh(UIMesh& builder, const Matrix4& transformation, const Matrix4& normalsTransform,
                        Color tint) override;
    Material* GetMaterial() const override;
    void SetMaterial(Ref<Material> material) override;
    void Reset() override;

protected:
    Weak<MeshRenderer> _meshRenderer;
};

/// The same of a skinned renderer, in its present pose.
class CanvasSkinnedMeshProvider final : public CanvasSceneMeshProvider {
    REFLECTED(CanvasSkinnedMeshProvider);

public:
    /// Also sets its object's own scale to 1.
    void Reset() override;

private:
    void OnPopulateMesh(UIMesh& builder, const Matrix4& transformation, const Matrix4& normalsTransform,
                        Color tint) override;
};

}  // namespace CanvasMeshRendering
}  // namespace CustomUI
}  // namespace Korrin
