#pragma once

#include <string>

namespace Engine {

enum class DeviceType { Unknown, Handheld, Desktop };
enum class BatteryStatus { Unknown, Charging, Discharging, Full };

/// Facts about the machine, asked afresh on every call. A text that cannot be found out reads "Unknown".
namespace SystemInfo {

std::string OperatingSystem();
/// What its owner calls the device. Personal data.
std::string DeviceName();
std::string DeviceModel();
DeviceType GetDeviceType();
/// The same for every installation on this device, and of no use to any other program.
std::string DeviceUniqueIdentifier();

std::string ProcessorType();
int ProcessorCount();
int SystemMemoryMegabytes();

/// Unknown on a device without a battery.
BatteryStatus GetBatteryStatus();
/// 0..1, or -1 without a battery.
float BatteryLevel();

/// The user's language tag, such as "pt-BR" or "en". Always "en" when nobody is watching, so that runs repeat.
std::string SystemLanguage();

}  // namespace SystemInfo

}  // namespace Engine
