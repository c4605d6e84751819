/*
 * Supplies the two shared answers to an unsuitable context: a window that needs one throws, while
 * a window that takes none logs an error and goes on.
 */
#include "Korrin/View/Windows/WindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {
inline namespace View {
inline namespace Window {

REFLECT(AWindowController, BaseWindowController) {}

// Needs a non-null ContextType(), so a window without a context type must not call it.
void AWindowController::RefuseContext(const Ref<Object>& context) const {
    throw std::invalid_argument(fmt::format("Context of type {} cannot be used for this window. Required {}!",
                                            context ? context->TypeName() : "NULL", ContextType()->Name()));
}

void AWindowController::ExpectNoContext(const Ref<Object>& context) const {
    if (context) Debug::LogErrorFormat(this, "Context was expected empty, given {}!", context->TypeName());
}

}  // namespace Window
}  // namespace View
}  // namespace Korrin
