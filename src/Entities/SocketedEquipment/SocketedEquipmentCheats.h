#pragma once

#include "Entities/Prelude.h"

namespace Entities {

/// The developer tools' hook on the equipment service. This build has no equipment cheats, so it takes itself away.
class SocketedEquipmentCheats final : public Component {
    REFLECTED(SocketedEquipmentCheats);

private:
    void OnFirstFrame() override { DestroyComponent(); }
};

}  // namespace Entities
