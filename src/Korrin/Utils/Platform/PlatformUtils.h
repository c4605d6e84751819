#pragma once

#include <filesystem>

#include "Engine/Device/RuntimePlatform.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Which platform's content applies.
namespace PlatformUtils {

/// The game is made for phones, and plays by the Android edition's rules on a desktop too.
constexpr RuntimePlatform GetCurrentBuildTarget() {
    return RuntimePlatform::Android;
}

}  // namespace PlatformUtils

/// Where the game keeps its files.
namespace StandardPaths {

/// Whether a desktop layout under the documents folder puts the company's name before the product's. The save folder
/// of a Linux user has no place for it, so it is kept for layouts that do.
inline bool IncludeCompanyName = false;

/// Made if it is missing. Throws when it cannot be.
std::filesystem::path SaveDataDirectory();

}  // namespace StandardPaths

/// The game has no editor, so code that asks always runs as shipped.
namespace EditorHelper {

inline constexpr bool IsEditor = false;
inline constexpr bool IsEditorEditMode = false;
inline constexpr bool IsEditorPlayMode = false;
inline constexpr bool IsExitingPlayMode = false;

}  // namespace EditorHelper

/// Brief messages from the system.
namespace AndroidToast {

/// Never throws: a failure is logged and gives false.
bool ShowMessage(const std::string& message, bool longDuration = false);

}  // namespace AndroidToast

/// The application as a process.
namespace AndroidUtils {

void RestartApp();

}  // namespace AndroidUtils

/// The desktop edition of the Android games platform.
namespace AndroidGamesOnPC {

/// No system that this program is built for has that edition's feature.
constexpr bool IsOnPC() {
    return false;
}

}  // namespace AndroidGamesOnPC

/// Hands text to another application.
namespace TextShare {

void ShareText(const std::string& text, const std::string& subject, bool asJson = false);

}  // namespace TextShare

/// The base of input handling for the desktop edition of the Android games platform.
class AAndroidGamesPCInputManager : public Component {
    REFLECTED(AAndroidGamesPCInputManager);

protected:
    AAndroidGamesPCInputManager() = default;

    /// Nothing yet; an edition's input handling begins here.
    void OnWake() override {}
};

}  // namespace Korrin
