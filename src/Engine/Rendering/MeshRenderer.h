#pragma once

#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine {

/// Draws a mesh at its object. All that share a mesh and a material take one draw call.
class MeshRenderer : public Renderer {
    REFLECTED(MeshRenderer);

public:
    const Ref<Mesh>& GetMesh() const { return _Mesh; }
    void SetMesh(Ref<Mesh> mesh) { _Mesh = std::move(mesh); }
    /// The mesh, to be changed for this renderer alone; the first call copies it.
    Mesh& OwnMesh();
    /// The first of its materials, shared with other renderers; the default one when it has none.
    Material& GetMaterial() const;
    /// Replaces the first of its materials.
    void SetMaterial(Ref<Material> material);
    /// Material i draws sub-mesh i of the mesh; those beyond the last sub-mesh draw it again, and sub-meshes beyond
    /// the last material are not drawn. With one material, or none, the whole mesh draws with it.
    const std::vector<Ref<Material>>& GetSharedMaterials() const { return _Materials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    /// Its materials, to be changed for this renderer alone; the first call copies every one of them.
    const std::vector<Ref<Material>>& OwnMaterials();

    float GetFloat(const std::string& name) const override;
    std::optional<Bounds> WorldBounds() const override;
    void Submit(DrawList& list) const override;

protected:
    void SubmitMesh(DrawList& list, Mesh& mesh) const;

private:
    /// One material's share: a sub-mesh, or the whole mesh.
    void SubmitPart(DrawList& list, Mesh& mesh, size_t slot, std::optional<size_t> part) const;

    Material& MaterialWithBlock(size_t slot) const;
    /// Content may name the one material alone.
    void TakeSingleMaterial();

    Ref<Mesh> _Mesh;
    Ref<Material> _Material;  ///< Only as content writes it; the list holds it once loaded.
    std::vector<Ref<Material>> _Materials;
    Weak<Mesh> _ownMesh;
    std::vector<Weak<Material>> _ownMaterials;
    mutable std::vector<Ref<Material>> _materialsWithBlock;
};

}  // namespace Engine
