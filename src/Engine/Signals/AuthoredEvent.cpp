#include "Engine/Signals/AuthoredEvent.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT_STRUCT(AuthoredCall) {
    FIELD(Target);
    FIELD(Method).Required();
}

REFLECT_STRUCT(AuthoredEvent) {
    type.Shorthand("Calls");
    FIELD(Calls);
}

void AuthoredEvent::Invoke() const {
    // A call may change the event, as a method that rewires its own button does.
    const std::vector<AuthoredCall> calls = Calls;
    for (const AuthoredCall& call : calls) {
        Object* target = call.Target.Get();
        if (!target) continue;
        const Instance instance = target->Reflect();
        const Method* found = nullptr;
        void* self = nullptr;
        // The most derived description wins, as an override does.
        if (instance.Description) {
            instance.Description->ForEachClass(instance.Address, [&](const TypeDetails& details, void* address) {
                for (const Method& method : details.Methods) {
                    if (method.Name == call.Method && method.Invoke) found = &method, self = address;
                }
            });
        }
        if (!found) {
            Log::Write(LogType::Error,
                       fmt::format("{} has no method '{}' that an event can call", target->TypeName(), call.Method),
                       target);
            continue;
        }
        found->Invoke(found->IsStatic ? nullptr : self);
    }
}

}  // namespace Engine
