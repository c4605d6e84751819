#pragma once

#include "Korrin/Core/Services/IService.h"
#include "Korrin/Utils/PositionTranslator/PositionTranslators.h"

namespace Korrin {

/// The translator of the window layer, as a service.
class WindowPositionTranslator final : public CanvasPositionTranslator, public IService {
    REFLECTED(WindowPositionTranslator);

    void OnWake() override;
    void OnDestroy() override;
};

}  // namespace Korrin
