/*
 * Holds the start-up steps and input checks that come before the game runs. Launch installs the
 * local services and then starts the application, while the two checking functions turn
 * command-line text into an error message or a usable size.
 */
#include "App/Launch.h"

#include "App/StandIns/LocalAppLinks.h"
#include "App/StandIns/LocalAppPlatform.h"
#include "App/StandIns/LocalConsent.h"
#include "App/StandIns/LocalDirectAds.h"
#include "App/StandIns/LocalGameServices.h"
#include "App/StandIns/LocalMediation.h"
#include "App/StandIns/LocalNetwork.h"
#include "App/StandIns/LocalOfferWall.h"
#include "App/StandIns/LocalPlatformSignIn.h"
#include "App/StandIns/LocalStore.h"
#include "Engine/Application/Application.h"
#include "Engine/Assets/Settings.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Format/Strings.h"

namespace App {

using namespace Engine;

namespace {

constexpr int SHORTEST_SIDE = 64;
constexpr int LONGEST_SIDE = 8192;

/// The one place where outside services get their stand-ins: a line for each.
void InstallStandIns() {
    LocalNetwork::Install();
    LocalAppPlatform::Install();
    LocalConsent::Install();
    LocalMediation::Install();
    LocalDirectAds::Install();
    LocalOfferWall::Install();
    LocalGameServices::Install();
    LocalPlatformSignIn::Install();
    LocalStore::Install();
    LocalAppLinks::Install();
}

}  // namespace

// Leads into the source tree, so a machine without that tree has to be given another folder.
std::filesystem::path DefaultContentDirectory() {
    return BuildInfo::SourceDirectory() / "content";
}

// The empty string means success because CLI11 takes a check's returned text as the error to
// print.
std::string CheckContentDirectory(const std::string& folder) {
    const std::filesystem::path settings = std::filesystem::path(folder) / fmt::format("{}.yaml", Settings::KEY);
    if (!std::filesystem::is_directory(folder)) return fmt::format("{} is not a folder", folder);
    if (!std::filesystem::is_regular_file(settings)) return fmt::format("{} holds no game content", folder);
    return "";
}

// A side that is not a number becomes 0 and so fails the lower limit, as in "540xabc". Both limits
// are inclusive: 64x8192 passes, 63x960 does not.
std::optional<Vector2Int> ParseScreenSize(std::string_view text) {
    const std::vector<std::string> sides = Strings::Split(text, 'x');
    if (sides.size() != 2) return std::nullopt;
    const Vector2Int size{Strings::ParseInt(sides[0]).value_or(0), Strings::ParseInt(sides[1]).value_or(0)};
    if (std::min(size.x, size.y) < SHORTEST_SIDE || std::max(size.x, size.y) > LONGEST_SIDE) return std::nullopt;
    return size;
}

// The services go in first, so that whatever the application starts can find them from its first
// step.
void Launch(Application& application) {
    InstallStandIns();
    application.Launch();
}

}  // namespace App
