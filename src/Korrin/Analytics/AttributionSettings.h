#pragma once

#include "Korrin/Core/EnhancedDataAsset.h"

namespace Korrin {

/// What the phone build does to the application for the attribution service. The running game never reads it.
class AttributionSettings final : public EnhancedDataAsset {
    REFLECTED(AttributionSettings);

public:
    bool PatchMessagingActivity() const { return _PatchMessagingActivity; }
    /// The activity's source file, relative to the folder of the phone build's plug-ins.
    const std::string& ActivityPath() const { return _ActivityPath; }

private:
    bool _PatchMessagingActivity = true;
    std::string _ActivityPath;
};

}  // namespace Korrin
