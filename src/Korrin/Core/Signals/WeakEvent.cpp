/*
 * The gate that a weak delegate passes on construction: an unset handler or a lambda throws, so
 * neither reaches a WeakEvent's list.
 */
#include "Korrin/Core/Signals/WeakEvent.h"

namespace Korrin::inline Core::inline Delegates {

void AWeakDelegate::Admit(const AnyDelegate& handler) {
    if (!handler.IsSet()) throw Exception("A weak delegate needs a handler");
    if (handler.IsLambda()) throw Exception("Delegate must not have its own closure, and must be a class-method");
}

}  // namespace Korrin::inline Core::inline Delegates
