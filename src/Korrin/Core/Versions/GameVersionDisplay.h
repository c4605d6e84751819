#pragma once

#include "Korrin/Core/Versions/Version.h"

namespace Engine {
class Text;
}

namespace Korrin {

/// Writes a version into a label, by default the one on its own object.
class GameVersionDisplay final : public Component {
    REFLECTED(GameVersionDisplay);

public:
    /// Nothing shows as version 0.
    void SetVersion(const IVersion* version);
    void SetVersion(const std::optional<Version>& version) { SetVersion(version ? &*version : nullptr); }

private:
    void OnWake() override;
    void OnFirstFrame() override;

    Weak<Text> _VersionText;
    VersionFormat _VersionFormat{4, "v.", "0223"};
    bool _UseCurrentVersion = true;
    Ref<GameVersion> _Version;

    bool _versionGiven = false;
};

}  // namespace Korrin
