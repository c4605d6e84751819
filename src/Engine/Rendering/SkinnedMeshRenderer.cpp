/*
 * Poses the mesh anew at each Submit: the source data is copied, its vertices are blended from up
 * to four bones, and the result is drawn from a mesh kept between submits.
 */
#include "Engine/Rendering/SkinnedMeshRenderer.h"

#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(SkinnedMeshRenderer, MeshRenderer) {
    FIELD(Bones);
}

void SkinnedMeshRenderer::BakeMesh(MeshData& posed) const {
    // Needs a mesh, which Submit checks for. Starting from a fresh copy keeps poses from piling
    // up.
    posed = GetMesh()->Data();
    const Matrix4 toLocal = glm::inverse(Owner().LocalToWorld());
    for (size_t i = 0; i < std::min(posed.BoneWeights.size(), posed.Positions.size()); ++i) {
        Matrix4 skin(0);
        for (int slot = 0; slot < 4; ++slot) {
            const auto bone = static_cast<size_t>(posed.BoneWeights[i].Bones[slot]);
            const bool moves = bone < Bones.size() && bone < posed.BindPoses.size() && Bones[bone];
            // A slot without a usable bone adds the identity by its weight, holding the vertex
            // towards its unposed place.
            skin += (moves ? toLocal * Bones[bone]->LocalToWorld() * posed.BindPoses[bone] : Matrix4(1)) *
                    posed.BoneWeights[i].Weights[slot];
        }
        posed.Positions[i] = MultiplyPoint(skin, posed.Positions[i]);
        if (i < posed.Normals.size()) posed.Normals[i] = Normalized(MultiplyVector(skin, posed.Normals[i]));
    }
}

void SkinnedMeshRenderer::Submit(DrawList& list) const {
    if (!GetMesh()) return;
    if (!_posed) _posed = New<Mesh>();
    BakeMesh(_posed->Edit());
    SubmitMesh(list, *_posed);
}

}  // namespace Engine
