#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Collections/CollectionUtils.h"
#include "Korrin/Utils/Platform/PlatformUtils.h"

namespace Korrin {

/// The value for some platforms.
template <class TData>
struct PlatformSpecificDataRecord {
    REFLECTED_STRUCT_TEMPLATE(PlatformSpecificDataRecord) {
        FIELD(_Data).Json("Data");
        FIELD(_Platforms).Json("Platforms");
    }

    const TData& Data() const { return _Data; }
    const std::vector<RuntimePlatform>& Platforms() const { return _Platforms; }

private:
    TData _Data{};
    std::vector<RuntimePlatform> _Platforms;
};

/// A value that differs by platform. The first record that names a platform wins; having none for it is an error.
template <class TData>
struct PlatformSpecificData {
    REFLECTED_STRUCT_TEMPLATE(PlatformSpecificData) {
        FIELD(_DefaultData).Json("Default");
        FIELD(_Records).Json("Records");
    }

    const TData& DefaultData() const { return _DefaultData; }
    const std::vector<PlatformSpecificDataRecord<TData>>& Records() const { return _Records; }

    TData GetCurrentPlatformData() const { return GetPlatformData(PlatformUtils::GetCurrentBuildTarget()); }
    TData GetPlatformData(RuntimePlatform platform) const {
        return TryGetSpecificPlatformData(platform).value_or(_DefaultData);
    }
    std::optional<TData> TryGetSpecificPlatformData(RuntimePlatform platform) const {
        const auto* record = CollectionUtils::TryGetFirst(
            _Records, [platform](const auto& record) { return std::ranges::count(record.Platforms(), platform) > 0; },
            [](const auto& record) { return &record; });
        if (record) return record->Data();
        // A frequent and expected miss: no stack trace.
        DebugLite::LogErrorFormat("No data found for platform: {}", EnumName(platform));
        return std::nullopt;
    }

private:
    TData _DefaultData{};
    std::vector<PlatformSpecificDataRecord<TData>> _Records;
};

}  // namespace Korrin
