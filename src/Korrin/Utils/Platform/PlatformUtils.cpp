/*
 * Forwards small system services to Application and Device. Errors pass through to the caller,
 * except for a toast's, which are logged.
 */
#include "Korrin/Utils/Platform/PlatformUtils.h"

#include "Engine/Application/Application.h"
#include "Engine/Device/Device.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(AAndroidGamesPCInputManager, Component) {}

std::filesystem::path StandardPaths::SaveDataDirectory() {
    // Does nothing when the folder is already there, so it can run on every call.
    std::filesystem::create_directories(Application::SaveDirectory());
    return Application::SaveDirectory();
}

bool AndroidToast::ShowMessage(const std::string& message, bool longDuration) {
    try {
        Device::ShowToast(message, longDuration);
        return true;
    } catch (...) {
        // The exception has to be fetched inside the handler, while it is still the current one.
        Debug::LogErrorFormat("[{0}] {1}", "AndroidToast", DescribeException(std::current_exception()));
        return false;
    }
}

void AndroidUtils::RestartApp() {
    Device::RestartProgram();
}

void TextShare::ShareText(const std::string& text, const std::string& subject, bool asJson) {
    Device::ShareText(text, subject, asJson ? "text/json" : "text/plain");
}

}  // namespace Korrin
