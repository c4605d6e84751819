#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

void Debug::LogError(std::string_view message, const Object* context) {
    Log::Write(LogType::Error, message, context);
}

void Debug::LogWarning(std::string_view message, const Object* context) {
    Log::Write(LogType::Warning, message, context);
}

void Debug::LogException(const std::exception_ptr& exception, const Object* context) {
    Log::WriteException(exception, context);
}

bool Debug::IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace Korrin
