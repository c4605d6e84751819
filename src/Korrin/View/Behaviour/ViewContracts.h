#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace View {

inline namespace Behaviour {
class ABaseViewBehaviour;
}  // namespace Behaviour

enum class ShowState { Undefined, Hidden, Showing, Shown, Hiding };

/// Who links a view to its parent view.
enum class ViewBehaviourLinkType {
    Dynamic,   ///< The view itself, when it wakes.
    Manual,    ///< The parent, from its authored list.
    External,  ///< Some other component.
};

/// Any view.
class IViewBehaviour : public virtual Object {};

/// A view that links to a parent.
class IChildViewBehaviour : public virtual IViewBehaviour {
public:
    virtual ViewBehaviourLinkType LinkType() const = 0;
    virtual void SetLinkType(ViewBehaviourLinkType type) = 0;
};

/// A view that shows and hides others with itself.
class IParentViewBehaviour : public virtual IViewBehaviour {
public:
    /// The children to link when the parent initialises.
    virtual std::vector<Weak<ABaseViewBehaviour>>& ManualChildViewBehaviours() = 0;
    virtual void SetManualChildViewBehaviours(std::vector<Weak<ABaseViewBehaviour>> views) = 0;
    /// Answers whether the view was linked already, not whether it worked.
    virtual bool LinkViewBehavior(ABaseViewBehaviour& view) = 0;
    /// The view is not hidden. Answers whether it was linked.
    virtual bool UnlinkViewBehavior(ABaseViewBehaviour& view) = 0;
    virtual bool IsViewBehaviorLinked(const ABaseViewBehaviour& view) const = 0;
};

/// The root of a view tree: the controller of a window or a screen.
class IMasterViewBehaviour : public virtual IParentViewBehaviour {};

/// A parent view that is itself a child.
class IChildParentViewBehaviour : public virtual IParentViewBehaviour, public virtual IChildViewBehaviour {};

/// The root view of a screen's scene.
class IScreenRootViewBehaviour : public virtual IViewBehaviour {};

/// A root view that finds its screen's controller by itself.
class IChildScreenRootViewBehaviour : public virtual IScreenRootViewBehaviour {
public:
    virtual void FindAndLinkToScreenController() = 0;
};

/// A failure of the view layer.
class ViewSystemException : public Exception {
public:
    using Exception::Exception;
};

inline namespace BaseEvents {

/// Asks whoever runs the shop to show it.
struct ShowShopEvent {
    Ref<Object> Params;
};

}  // namespace BaseEvents

}  // namespace View
}  // namespace Korrin
