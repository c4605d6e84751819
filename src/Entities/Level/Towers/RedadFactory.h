#pragma once

#include "Entities/Prelude.h"

namespace Entities {

class RedadController;
class RedadInstance;

/// Makes and destroys towers. It must sit below the base unit, since a new tower finds its owner from here.
class RedadFactory final : public Component {
    REFLECTED(RedadFactory);

public:
    /// Null when the instance has no template.
    RedadController* CreateRedadController(RedadInstance& instance);
    /// It stops working at once, and goes at the end of the frame.
    void DestroyRedadController(RedadController& controller);
};

}  // namespace Entities
