#pragma once

#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Core/Versions/Version.h"

namespace Korrin {

/// Below the required version the game cannot be played; below the recommended one the player is asked to update.
/// Stored as JSON, so that remote data can raise either without a new build.
class ClientUpdateRule final : public EnhancedDataAsset {
    REFLECTED(ClientUpdateRule);

public:
    const Version& RequiredVersion() const { return _RequiredVersion; }
    const Version& RecommendedVersion() const { return _RecommendedVersion; }
    int RequiredVersionCode() const { return _RequiredVersion.GetCode(_RequiredVersionFormat); }
    int RecommendedVersionCode() const { return _RecommendedVersion.GetCode(_RecommendedVersionFormat); }

private:
    Version _RequiredVersion;
    Version _RecommendedVersion;
    BundleCodeFormat _RequiredVersionFormat;
    BundleCodeFormat _RecommendedVersionFormat;
};

/// What the update window shows, and what its update button does.
class ClientUpdateContext final : public Object {
public:
    ClientUpdateContext(Version current, Version required, Version recommended, std::function<void()> updateCallback)
        : UpdateCallback(std::move(updateCallback)),
          _CurrentVersion(current),
          _RequiredVersion(required),
          _RecommendedVersion(recommended) {}

    const Version& CurrentVersion() const { return _CurrentVersion; }
    const Version& RequiredVersion() const { return _RequiredVersion; }
    const Version& RecommendedVersion() const { return _RecommendedVersion; }
    bool IsRequired() const { return _CurrentVersion < _RequiredVersion; }

    std::function<void()> UpdateCallback;  ///< Opens the store page.

private:
    Version _CurrentVersion;
    Version _RequiredVersion;
    Version _RecommendedVersion;
};

}  // namespace Korrin
