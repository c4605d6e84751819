#pragma once

#include "Korrin/Core/AGame.h"

namespace Korrin::inline Core::inline GlobalManager {

/// The ready-made root, for a game that keeps no record of its first opening.
class DefaultGame : public AGame {
    REFLECTED(DefaultGame);

public:
    bool IsFirstOpenInCurrentVersion() override;
    bool IsFirstOpen() override;

protected:
    bool UseKeepAcrossSceneLoads() const override { return true; }
};

}  // namespace Korrin::inline Core::inline GlobalManager
