#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// A list item that reports its clicks: `_Button->ClickedSignal.AddListener(this, &Tile::RaiseClicked);`
class IClickableComponent : public virtual Object {
public:
    void RaiseClicked() { OnClicked.Dispatch(*this); }

    Signal<Object&> OnClicked;
};

/// A list item that reports being held down.
class IClickAndHoldComponent : public virtual Object {
public:
    void RaiseHold() { OnHold.Dispatch(*this); }

    Signal<Object&> OnHold;
};

}  // namespace Korrin
