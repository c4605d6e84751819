#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
class TemplateVisualID;
}

namespace Entities {

class RedadController;

/// A place where a tower can stand.
class ISlot : public virtual Object {
public:
    virtual Vector2Int Coords() const = 0;
    /// Whether the tower's middle, rather than its foot, goes on the content parent.
    virtual bool UseVisualCenter() const { return false; }
    virtual SceneObject& ContentParent() const = 0;
    /// Picks a variant of the towers' templates; may be null.
    virtual TemplateVisualID* RedadVisualID() const = 0;
    virtual RedadController* OccupiedRedad() const = 0;
    virtual void SetOccupiedRedad(RedadController* redad) = 0;
    virtual Vector3 SnapPosition() const = 0;
};

}  // namespace Entities
