#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/Services/IService.h"
#include "Korrin/Utils/PositionTranslator/PositionTranslators.h"

namespace Entities {

/// On the level's camera: tells the interface where things in the battle appear. A service while its scene lives; two
/// level screens are open during a change, so the newer one takes over.
class LevelPositionTranslator final : public CameraPositionTranslator, public IService {
    REFLECTED(LevelPositionTranslator);

    void OnWake() override;
    void OnDestroy() override;
};

}  // namespace Entities
