#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Scene/Component.h"
#include "Entities/Prelude.h"

namespace Entities {

/// Tells the player in a toast, once a start, that some progress could not be read, or that none can be written. The
/// saves mend what they can by themselves; the player only needs to know, and for a full disk to make room.
class SaveNotices final : public Component {
    REFLECTED(SaveNotices);

private:
    void OnFrameUpdate() override;
    void Show(const LocalizedString& message) const;

    LocalizedString _Restored;  ///< What could not be read came back from a backup.
    LocalizedString _LeftOut;   ///< Some of it could not be read at all.
    LocalizedString _Refused;   ///< The device will not take the saves.
};

}  // namespace Entities
