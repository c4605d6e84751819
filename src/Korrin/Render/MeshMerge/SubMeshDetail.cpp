#include "Korrin/Render/MeshMerge/SubMeshDetail.h"

#include "Engine/Core/EngineLocal.h"

namespace Korrin::inline Render::inline MeshMerge {

namespace {
/// The details given back, to be handed out again.
EngineLocal<std::vector<Ref<SubMeshDetail>>> pool;
}  // namespace

Ref<SubMeshDetail> SubMeshDetail::GetMergedSubMeshInfo() {
    if (pool->empty()) return New<SubMeshDetail>();
    Ref<SubMeshDetail> detail = std::move(pool->back());
    pool->pop_back();
    detail->IsReleased = false;
    return detail;
}

void SubMeshDetail::SetValues(DoubleShortID pathID, int vertexStart, int vertexCount, int indexStart, int indexCount,
                              int meshIndex) {
    PathID = pathID;
    VertexStart = vertexStart;
    VertexCount = vertexCount;
    IndexStart = indexStart;
    IndexCount = indexCount;
    MeshIndex = meshIndex;
}

void SubMeshDetail::Dispose() {
    // Twice in the pool, it would be handed to two sources.
    if (std::ranges::any_of(*pool, [this](const Ref<SubMeshDetail>& pooled) { return pooled.Get() == this; })) return;
    IsReleased = true;
    pool->push_back(this);
}

}  // namespace Korrin::inline Render::inline MeshMerge
