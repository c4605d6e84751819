#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Platform/PlatformUtils.h"

namespace Korrin {

/// The value for some platforms.
template <class TData>
struct PlatformSpecificDataRecord {
    REFLECTED_STRUCT_TEMPLATE(PlatformSpecificDataRecord) {
        FIELD(Data).Json("Data");
        FIELD(Platforms).Json("Platforms");
    }

    TData Data{};
    std::vector<RuntimePlatform> Platforms;
};

/// A value that differs by platform. The first record that names a platform wins; having none for it is an error.
template <class TData>
struct PlatformSpecificData {
    REFLECTED_STRUCT_TEMPLATE(PlatformSpecificData) {
        FIELD(DefaultData).Json("Default");
        FIELD(Records).Json("Records");
    }

    TData GetCurrentPlatformData() const { return GetPlatformData(PlatformUtils::GetCurrentBuildTarget()); }
    TData GetPlatformData(RuntimePlatform platform) const {
        return TryGetSpecificPlatformData(platform).value_or(DefaultData);
    }
    std::optional<TData> TryGetSpecificPlatformData(RuntimePlatform platform) const {
        for (const auto& record : Records) {
            if (std::ranges::count(record.Platforms, platform) > 0) return record.Data;
        }
        // A frequent and expected miss: no stack trace.
        DebugLite::LogErrorFormat("No data found for platform: {}", EnumName(platform));
        return std::nullopt;
    }

    TData DefaultData{};
    std::vector<PlatformSpecificDataRecord<TData>> Records;
};

}  // namespace Korrin
