#pragma once

#include <vector>

#include "Entities/Prelude.h"

namespace Entities {

class EnemyController;

/// The level's enemies as rows of columns, which the table steps itself: in each physics step it runs the step of
/// every enemy whose behaviour is on and whose walk the world does not take, in the order in which they came onto the
/// field, and in each frame it makes targetable those that have passed their bound. A step reads the row's flags
/// first, so that an enemy with nothing to do costs a byte, and asks for the lines that the coming steps read while
/// the earlier ones run. An enemy holds its row (`EnemyController::TableRow`) from its first frame, or its enabling
/// after that, until it is disabled; the rows keep their order as the gaps that leaving enemies make are closed.
class EnemyTable final : public Component {
    REFLECTED(EnemyTable);

public:
    static constexpr uint32_t NO_ROW = UINT32_MAX;

    /// At the end, in its enemy's turn among those that came before. Gives the row.
    uint32_t Add(EnemyController& enemy, bool steps, bool watched, float bound);
    void Remove(uint32_t row);
    /// Whether the table runs the enemy's step.
    void SetSteps(uint32_t row, bool steps) { steps ? _flags[row] |= STEPS : _flags[row] &= ~STEPS; }
    void SetBound(uint32_t row, float bound) { _bounds[row] = bound; }
    size_t Count() const { return _enemies.size() - _gaps; }

private:
    /// `STEPS`: its step runs. `WATCHED`: not targetable yet; each frame looks at where it stands.
    static constexpr uint8_t STEPS = 1, WATCHED = 2;
    /// How many rows ahead of the one that steps the table asks for what those will read: first the enemy's step
    /// line, then, once that has come, its object's placement and its modules.
    static constexpr size_t FIRST_AHEAD = 10, SECOND_AHEAD = 4;

    void OnPhysicsStep() override;
    void OnFrameUpdate() override;
    /// Closing the gaps moves every row after the first, whose enemy must learn its row again, so they are closed
    /// only once they are many.
    void CloseGaps();

    // One row per enemy, in the order in which they were added; a gap has no enemy and no flags.
    std::vector<EnemyController*> _enemies;
    std::vector<const SceneObject*> _objects;  ///< The enemy's own.
    std::vector<uint8_t> _flags;
    std::vector<float> _bounds;  ///< The depth below which it is targetable.
    size_t _gaps = 0;
};

}  // namespace Entities
