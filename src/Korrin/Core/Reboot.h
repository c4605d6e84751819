#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// The named moments of a soft reboot. Any other number is an order too; the lowest runs first.
enum RebootPhase : int {
    PendingSavesWrite = -2000,
    ScreensUnload = -1000,
    GameInstanceDestroy = -200,
    ManagersUnload = -100,
    SaveDataClear = -50,
};

/// What a module does on a soft reboot. Declare one at file scope:
/// `const RebootMember unloadScreens{RebootPhase::ScreensUnload, "ScreenManager.OnReboot", &OnReboot};`
/// Members of equal order run in the order of their names. A task is waited for; a failure is logged.
struct RebootMember {
    RebootMember(int order, std::string_view name, void (*run)());
    RebootMember(int order, std::string_view name, Task<> (*run)());

    int Order;
    std::string_view Name;
    void (*Run)() = nullptr;
    Task<> (*RunAsync)() = nullptr;
};

/// Restarts the game in place: covers the screen, runs the reboot members and loads the first scene again.
namespace GameRebootUtility {

void Reboot();
/// Ends when the first scene has been loaded. A request during a reboot joins that one.
Task<> RebootAsync();

}  // namespace GameRebootUtility

}  // namespace Korrin
