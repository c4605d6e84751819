#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
class WindowDefinition;
}

namespace Entities {

/// A season module that owns a window, which links and reminders can open.
class IModuleWithWindow : public virtual Object {
public:
    /// False when the module has no window; the context may be null.
    virtual bool TryGetWindowWithContext(Ref<WindowDefinition>& window, Ref<Object>& context) const = 0;
};

}  // namespace Entities
