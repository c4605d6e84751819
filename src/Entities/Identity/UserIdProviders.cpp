/*
 * Serves the user id from a shared string variable. The offline provider fills that variable on
 * wake from the preferences, first making and saving a new GUID if none is stored.
 */
#include "Entities/Identity/UserIdProviders.h"

#include "Engine/Format/Strings.h"
#include "Engine/Math/Guid.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(VariableUserIdProvider, ABaseService<>) {
    FIELD(_UserIdVariable);
}

REFLECT(OfflineBrindleUserIDProvider, VariableUserIdProvider) {}

std::string VariableUserIdProvider::GetBrindleUserID() const {
    if (_UserIdVariable) return _UserIdVariable->GetValue();
    Debug::LogError("User id variable missing");
    return "";
}

void OfflineBrindleUserIDProvider::OnWake() {
    VariableUserIdProvider::OnWake();
    // A blank stored value counts as missing, so later starts find the saved id and keep it.
    if (Strings::IsBlank(Preferences::GetString(USER_ID_PLAYER_PREFS_KEY))) {
        Preferences::SetString(USER_ID_PLAYER_PREFS_KEY, Guid::New().ToString());
        Preferences::Save();
    }
    if (_UserIdVariable) _UserIdVariable->SetValue(Preferences::GetString(USER_ID_PLAYER_PREFS_KEY));
}

}  // namespace Entities
