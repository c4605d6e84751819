#pragma once

#include "Entities/Shop/ShopSections.h"
#include "Entities/View/ScreenController.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Korrin {
class AutoScroller;
class PurchaseContext;
}  // namespace Korrin

namespace Entities {

/// One section of the shop's panel: a heading and the offer views of one kind.
class ShopSectionController final : public ParentViewBehaviour {
    REFLECTED(ShopSectionController);

public:
    /// Null for a section that no one asks for by name.
    const Ref<ShopSectionID>& Section() const { return _Section; }
    /// What the panel scrolls to; the section itself without one.
    SceneObject& ScrollTarget() const { return _ScrollTarget ? *_ScrollTarget : Owner(); }
    void SetEnabled(bool state) { Owner().SetActive(state); }

private:
    Ref<ShopSectionID> _Section;
    Ref<ShopRewardTypeFlag> _RewardTypes;  ///< Not consulted yet: every context shows every section.
    Weak<SceneObject> _ScrollTarget;
};

/// The shop's scrolling column of sections. The shop screen borrows it, and a shop window has one of its own; either
/// tells it which section to scroll to.
class ShopPanelController final : public ParentViewBehaviour {
    REFLECTED(ShopPanelController);

public:
    /// Moves the panel under the parent and gives it the parent's rectangle.
    void AssignTo(SceneObject& newParent);
    /// Back to where it woke.
    void Release();
    /// Every section is shown; a section context scrolls to its section, anything else to the top.
    void SetContext(const Ref<AShopOpenContext>& context);

    const std::vector<Weak<ShopSectionController>>& Sections() const { return _Sections; }

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    /// A player short of a currency is shown the section that sells it.
    void OnPurchaseResult(const Ref<PurchaseContext>& context);
    /// Without a section found, an opening starts at the top and anything else stays where it is.
    void ScrollTo(const ShopSectionID* target, bool fromOpening);

    std::vector<Weak<ShopSectionController>> _Sections;
    Weak<AutoScroller> _AutoScroller;
    bool _RegisterToViewExtensions = false;

    Weak<SceneObject> _defaultParent;
    std::vector<Weak<AOfferDisplay<>>> _displays;
};

/// Puts the shop's panel into a screen: the one it was given, or else the one registered as the shop view.
struct ShopPanelAssigner {
    REFLECTED_STRUCT(ShopPanelAssigner);

    void Assign();
    void Release();

    Weak<SceneObject> _ShopPanelRoot;
    Weak<ShopPanelController> ShopPanelController;
};

/// The shop's tab. Whoever opens it may pass a shop-open context among the screen's parameters.
class ShopScreenController final : public ScreenController {
    REFLECTED(ShopScreenController);

public:
    void PrepareScreen(const ScreenParams& paramList) override;
    const ShopPanelAssigner& PanelAssigner() const { return _ShopPanelAssigner; }

private:
    ShopPanelAssigner _ShopPanelAssigner;
};

/// The shop over another screen, at the section that its context names.
class ShopWindowController final : public WindowController<AShopOpenContext> {
    REFLECTED(ShopWindowController);

public:
    /// Opened without a context, it shows its default section, or the top.
    Ref<Object> DefaultContext() override;
    /// The panel scrolls to the section that the context names.
    void PrepareToOpenWindow(AShopOpenContext& context) override;

private:
    Weak<ShopPanelController> _ShopPanelController;
    Ref<ShopSectionID> _DefaultSection;
};

}  // namespace Entities
