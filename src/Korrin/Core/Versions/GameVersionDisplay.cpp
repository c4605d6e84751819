/*
 * Fills a text label with a formatted version. Waking finds the label if none was assigned, and
 * the first frame writes the configured version unless SetVersion came earlier.
 */
#include "Korrin/Core/Versions/GameVersionDisplay.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(GameVersionDisplay, Component) {
    FIELD(_VersionText);
    FIELD(_VersionFormat).Alias("_DebugVersionFormat");
    FIELD(_UseCurrentVersion);
    FIELD(_Version);
}

void GameVersionDisplay::SetVersion(const IVersion* version) {
    // Set for a null version too, so that the first frame does not replace an explicit zero.
    _versionGiven = true;
    _VersionText->SetText((version ? *version : Version::ZERO_VERSION).GetString(_VersionFormat));
}

void GameVersionDisplay::OnWake() {
    if (!_VersionText) _VersionText = GetComponent<Text>();
}

void GameVersionDisplay::OnFirstFrame() {
    // A window that was handed a version before it showed keeps it.
    if (_versionGiven) return;
    SetVersion(_UseCurrentVersion ? &AGame::Instance()->GetGameVersion() : _Version.Get());
}

}  // namespace Korrin
