/*
 * Applies a remote value to a control when the component wakes. Each component asks its updater
 * for the value and changes the control only in the callback, so until a successful result with a
 * value comes in, the authored state stands.
 */
#include "Entities/RemoteConfig/RemoteConfigSwitches.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/RemoteConfig/RemoteConfigFetcher.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(RemoteConfigMultiStateSwitcher, Component) {
    FIELD(_RemoteConfigStringValue).Required();
    FIELD(_MultiState);
}

REFLECT(RemoteConfigToggleState, Component) {
    FIELD(_RemoteConfigBoolValue).Required();
    FIELD(_ToggleState);
}

void RemoteConfigMultiStateSwitcher::OnWake() {
    _RemoteConfigStringValue->UpdateValue(
        *this, [this](const RemoteDataValue& value, RemoteUpdateResolveResult result) {
            if (result != RemoteUpdateResolveResult::Success || !_MultiState || !value.HasValue()) return;
            std::string state = value.StringValue();
            // Removes every double quote, not just an outer pair, so a value sent as "blue" with
            // its quotes still matches the state blue.
            std::erase(state, '"');
            _MultiState->ApplyState(std::move(state));
        });
}

void RemoteConfigToggleState::OnWake() {
    _RemoteConfigBoolValue->UpdateValue(*this, [this](const RemoteDataValue& value, RemoteUpdateResolveResult result) {
        if (result != RemoteUpdateResolveResult::Success || !_ToggleState || !value.HasValue()) return;
        try {
            // BooleanValue() throws before SetState runs, so a malformed text leaves the toggle
            // untouched.
            _ToggleState->SetState(value.BooleanValue());
        } catch (const RemoteValueFormatException&) {
            Log::Warning("[RemoteConfigToggleState] '{}' is {}, which is not a boolean; the toggle stays as it is",
                         _RemoteConfigBoolValue->RemoteId(), value.StringValue());
        }
    });
}

}  // namespace Entities
