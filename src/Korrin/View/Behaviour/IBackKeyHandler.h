#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// Answers the back key while it has focus.
class IBackKeyHandler : public virtual Object {
public:
    virtual void HandleBackKeyPress() = 0;
};

}  // namespace Korrin
