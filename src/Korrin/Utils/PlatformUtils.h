#pragma once

#include "Engine/Device/RuntimePlatform.h"
#include "Korrin/Prelude.h"

/// What the framework knows of the platform.
namespace Korrin::PlatformUtils {

/// The platform whose data and rules apply. The Linux window stands in for an Android phone.
constexpr RuntimePlatform GetCurrentBuildTarget() {
    return CURRENT_PLATFORM == RuntimePlatform::Linux ? RuntimePlatform::Android : CURRENT_PLATFORM;
}

}  // namespace Korrin::PlatformUtils
