/*
 * Decides from the authored switches whether an object is to be off; Apply passes the opposite to
 * SetActive, on enabling and again on the first frame.
 */
#include "Korrin/Utils/Platform/PlatformObjectDisabler.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Platform/PlatformUtils.h"

namespace Korrin {

REFLECT(PlatformObjectDisabler, Component) {
    FIELD(_DisableInIos);
    FIELD(_DisableInAndroid);
    FIELD(_DisableInWebGL);
    FIELD(_DisableInRelease);
}

bool PlatformObjectDisabler::IsDisabledOnCurrentPlatform() const {
    // Asked first, since it overrides the platform switches in a release build.
    if (_DisableInRelease && !Debug::IsDebugBuild()) return true;
    switch (PlatformUtils::GetCurrentBuildTarget()) {
        case RuntimePlatform::Android: return _DisableInAndroid;
        case RuntimePlatform::Ios: return _DisableInIos;
        case RuntimePlatform::Web: return _DisableInWebGL;
        default: return false;
    }
}

}  // namespace Korrin
