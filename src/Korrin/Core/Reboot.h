#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// The named moments of a soft reboot. Any other number is an order too; the lowest runs first.
enum RebootPhase : int {
    ScreensUnload = -1000,
    GameInstanceDestroy = -200,
    ManagersUnload = -100,
    SaveDataClear = -50,
};

/// When a reboot member runs: 0, a number, or a phase.
class ARebootAttribute {
public:
    virtual ~ARebootAttribute() = default;

    const int Order = 0;

protected:
    ARebootAttribute() = default;
    explicit ARebootAttribute(int order) : Order(order) {}
    explicit ARebootAttribute(RebootPhase phase) : Order(phase) {}
};

/// A static value that a reboot sets to null.
class ClearOnRebootAttribute final : public ARebootAttribute {
public:
    ClearOnRebootAttribute() = default;
    explicit ClearOnRebootAttribute(int order) : ARebootAttribute(order) {}
    explicit ClearOnRebootAttribute(RebootPhase phase) : ARebootAttribute(phase) {}
};

/// A static function that a reboot calls; a reboot waits for the task that one returns.
class ExecuteOnRebootAttribute final : public ARebootAttribute {
public:
    ExecuteOnRebootAttribute() = default;
    explicit ExecuteOnRebootAttribute(int order) : ARebootAttribute(order) {}
    explicit ExecuteOnRebootAttribute(RebootPhase phase) : ARebootAttribute(phase) {}
};

/// What a module does on a soft reboot: a member of its own and the attribute that says when. Declare one at file
/// scope, `const RebootMember unloadScreens{RebootPhase::ScreensUnload, "ScreenManager.OnReboot", &OnReboot};` for a
/// function to call, or `{ClearOnRebootAttribute(), "AGame._whenLoadedPromise", &ForgetLoaded}` for a value that the
/// function sets to null. Members of equal order run in the order of their names. A failure is logged.
struct RebootMember {
    RebootMember(int order, std::string_view name, void (*run)())
        : RebootMember(ExecuteOnRebootAttribute(order), name, run) {}
    RebootMember(int order, std::string_view name, Task<> (*run)())
        : RebootMember(ExecuteOnRebootAttribute(order), name, run) {}
    RebootMember(ExecuteOnRebootAttribute attribute, std::string_view name, void (*run)());
    RebootMember(ExecuteOnRebootAttribute attribute, std::string_view name, Task<> (*run)());
    RebootMember(ClearOnRebootAttribute attribute, std::string_view name, void (*clear)());

    const ARebootAttribute& Attribute() const { return *_attribute; }

    std::string_view Name;
    void (*Run)() = nullptr;
    Task<> (*RunAsync)() = nullptr;

private:
    void Declare();

    std::unique_ptr<const ARebootAttribute> _attribute;
};

/// Restarts the game in place: covers the screen, runs the reboot members and loads the first scene again.
namespace GameRebootUtility {

void Reboot();
/// Ends when the first scene has been loaded. A request during a reboot joins that one.
Task<> RebootAsync();

/// The declared members whose attribute is a TAttribute, in order of declaration, each with that attribute.
template <class TAttribute>
std::vector<std::pair<const RebootMember*, const TAttribute*>> GetMembersWithAttribute();
/// "Clear", "Execute", or "Unknown" for any other attribute and for none.
std::string_view GetAttributeActionName(const ARebootAttribute* attribute);
/// Runs every member in order, one after another; a failing member is logged and the next one runs.
Task<> InvokeRebootAttributes();

namespace Detail {
std::span<const RebootMember* const> DeclaredMembers();
}

template <class TAttribute>
std::vector<std::pair<const RebootMember*, const TAttribute*>> GetMembersWithAttribute() {
    std::vector<std::pair<const RebootMember*, const TAttribute*>> found;
    for (const RebootMember* member : Detail::DeclaredMembers()) {
        if (const auto* attribute = dynamic_cast<const TAttribute*>(&member->Attribute())) {
            found.emplace_back(member, attribute);
        }
    }
    return found;
}

}  // namespace GameRebootUtility

}  // namespace Korrin
