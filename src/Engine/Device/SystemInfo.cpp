/*
 * Answers questions about the machine from Linux system files, uname and SDL. Texts from files go
 * through ReadValue, which falls back to UNKNOWN, and the identifier is built on top of the same
 * helpers. Nothing is cached.
 */
#include "Engine/Device/SystemInfo.h"

#include <SDL_cpuinfo.h>
#include <SDL_locale.h>
#include <SDL_power.h>
#include <fmt/format.h>
#include <sys/utsname.h>

#include <fstream>
#include <memory>

#include "Engine/Application/Application.h"
#include "Engine/Crypto/Crypto.h"
#include "Engine/Format/Strings.h"

namespace Engine::SystemInfo {
namespace {

constexpr std::string_view UNKNOWN = "Unknown";

/// The value on the first line of a system file that starts with `key`.
std::string ReadValue(const char* path, std::string_view key = {}) {
    // A file that cannot be opened fails at the first getline and so ends at UNKNOWN. With an
    // empty key the first line matches, whatever it holds.
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        // Trimming removes what stands between key and value as well as quotes: PRETTY_NAME="Some
        // Linux" gives Some Linux.
        if (line.starts_with(key)) return std::string(Strings::Trim(line.substr(key.size()), " \t:=\""));
    }
    return std::string(UNKNOWN);
}

utsname Kernel() {
    utsname kernel{};
    uname(&kernel);
    return kernel;
}

}  // namespace

std::string OperatingSystem() {
    const utsname kernel = Kernel();
    return fmt::format("{} ({} {})", ReadValue("/etc/os-release", "PRETTY_NAME"), kernel.sysname, kernel.release);
}

std::string DeviceName() {
    return Kernel().nodename;
}

std::string DeviceModel() {
    return ReadValue("/sys/devices/virtual/dmi/id/product_name");
}

DeviceType GetDeviceType() {
    return DeviceType::Desktop;
}

std::string DeviceUniqueIdentifier() {
    std::string machine = ReadValue("/etc/machine-id");
    // Without a machine id the identifier follows the host name, and changes when that does.
    if (machine == UNKNOWN) machine = DeviceName();

    // The machine's own id must not leave it, so this is a keyed hash of it.
    std::string identifier;
    for (const unsigned char byte : Crypto::Pbkdf2(machine, Application::ProductName(), 1, 16)) {
        // Two digits for each byte, so 10 is written 0a and the length stays fixed.
        identifier += fmt::format("{:02x}", byte);
    }
    return identifier;
}

std::string ProcessorType() {
    return ReadValue("/proc/cpuinfo", "model name");
}

int ProcessorCount() {
    return SDL_GetCPUCount();
}

int SystemMemoryMegabytes() {
    return SDL_GetSystemRAM();
}

BatteryStatus GetBatteryStatus() {
    switch (SDL_GetPowerInfo(nullptr, nullptr)) {
        case SDL_POWERSTATE_ON_BATTERY: return BatteryStatus::Discharging;
        case SDL_POWERSTATE_CHARGING: return BatteryStatus::Charging;
        case SDL_POWERSTATE_CHARGED: return BatteryStatus::Full;
        // Also covers a machine without a battery.
        default: return BatteryStatus::Unknown;
    }
}

float BatteryLevel() {
    // SDL reports -1 when it cannot tell the charge; 85 percent becomes 0.85.
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    return percent < 0 ? -1 : static_cast<float>(percent) / 100;
}

std::string SystemLanguage() {
    if (!Application::IsInteractive()) return "en";
    // The list is one allocation from SDL, and its first entry is the most preferred.
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locale(SDL_GetPreferredLocales(), SDL_free);
    // "C" is the plain POSIX locale and names no language.
    if (!locale || !locale->language || std::string_view(locale->language) == "C") return "en";
    return locale->country ? fmt::format("{}-{}", locale->language, locale->country) : locale->language;
}

}  // namespace Engine::SystemInfo
