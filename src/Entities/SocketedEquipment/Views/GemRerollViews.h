#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
class CurrencyDisplay;
class TweenAnimationController;
}  // namespace Korrin

namespace Entities {

class GemBonusRerollManager;
class GemDisplay;
class GemInstance;

/// The gem whose bonus is to be drawn again.
class GemBonusRerollWindowContext final : public Object {
public:
    explicit GemBonusRerollWindowContext(Ref<Entities::GemInstance> gem) : GemInstance(std::move(gem)) {}

    Ref<Entities::GemInstance> GemInstance;
};

/// Shows a gem and the price of a new bonus for it, and draws one on each tap. The button rests while a draw lands.
class GemBonusRerollWindowController final : public WindowController<GemBonusRerollWindowContext> {
    REFLECTED(GemBonusRerollWindowController);

private:
    void OnWake() override;
    void PrepareToOpenWindow(GemBonusRerollWindowContext& context) override;
    void OnRerollClicked();
    void OnRerollAnimationKilled();

    Weak<CurrencyDisplay> _RerollCostDisplay;
    Weak<Button> _RerollButton;
    Weak<TweenAnimationController> _RerollButtonAnimation;
    Weak<GemDisplay> _GemDisplay;
    Weak<AToggleableBehaviour> _IsInteractableToggle;  ///< Off while the animation plays.

    Weak<GemBonusRerollManager> _gemBonusRerollManager;
    Ref<GemInstance> _currentGem;
};

}  // namespace Entities
