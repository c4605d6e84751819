/*
 * Hands exceptions to the log and reports the build kind.
 */
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

void Debug::LogException(const std::exception_ptr& exception, const Object* context) {
    Log::WriteException(exception, context);
}

// Fixed by NDEBUG as this source compiles, not the caller's.
bool Debug::IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace Korrin
