#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// Read by the steps of an iOS build.
class IOSDisableBitcodeSetting final : public Asset {
    REFLECTED(IOSDisableBitcodeSetting);

public:
    static constexpr std::string_view SETTINGS_FOLDER_NAME = "Settings";
    static constexpr std::string_view RESOURCES_PATH = "Assets/Settings";
    static constexpr std::string_view SETTINGS_FILE_NAME = "IOSDisableBitcodeSetting";
    static constexpr std::string_view SETTINGS_ASSET_PATH = "Assets/Settings/IOSDisableBitcodeSetting.asset";

    bool DisableBitcode() const { return _DisableBitcode; }

private:
    bool _DisableBitcode = true;
};

/// Whether an iOS build uploads its crash symbols with a placeholder token.
class DiagnosticsUseFakeTokenSetting final : public Asset {
    REFLECTED(DiagnosticsUseFakeTokenSetting);

public:
    static constexpr std::string_view RESOURCES_PATH = "Assets";
    static constexpr std::string_view SETTINGS_FILE_NAME = "DiagnosticsUseFakeTokenSetting";
    static constexpr std::string_view SETTINGS_ASSET_PATH = "Assets/DiagnosticsUseFakeTokenSetting.asset";

    bool Enabled() const { return _Enabled; }

private:
    bool _Enabled = true;
};

}  // namespace Korrin
