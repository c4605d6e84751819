#pragma once

#include "Engine/Rendering/TrailRenderer.h"
#include "Entities/Prelude.h"

namespace Entities {

class AProjectile;

/// Draws the halos and trails of the level's shots together, from one list, so that a shot needs no objects of its
/// own for them. A shot is in the list from its launch until it goes back to the pool; its halo shows while it flies,
/// and its trail fades behind it as long as it lasts.
class ShotLooks final : public Renderer {
    REFLECTED(ShotLooks);

public:
    /// Again for a shot taken from the pool again, whose trail starts afresh.
    void Add(AProjectile& shot);
    void Remove(AProjectile& shot);
    size_t Count() const { return _rows.size(); }

    void Submit(DrawList& list) const override;

private:
    struct Row {
        AProjectile* Shot;  ///< It takes itself out before it goes.
        double NextMark = 0;
        float TrailDuration = 0;
        TrailRenderer::Way Way;
    };

    void OnLateUpdate() override;
    void OnDestroy() override;

    std::vector<Row> _rows;
};

}  // namespace Entities
