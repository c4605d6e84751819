#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Engine/UI/Button.h"
#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

/// Uploads on a tap and says how it went; its toggle is on while nothing waits for upload.
class ForceSaveButton final : public AViewBehaviour {
    REFLECTED(ForceSaveButton);

protected:
    void OnWake() override;
    void OnShow() override;

private:
    void Refresh();
    Task<> Save();

    Weak<Button> _Button;
    Weak<AToggleableBehaviour> _AllSavedToggle;
    LocalizedString _SavedSucesfullyText;
    LocalizedString _NotSavedText;
};

}  // namespace Entities
