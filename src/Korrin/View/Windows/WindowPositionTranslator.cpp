/*
 * Keeps the window layer's translator registered as a service while it lives: it registers after
 * the base class has woken, and unregisters before the base is torn down.
 */
#include "Korrin/View/Windows/WindowPositionTranslator.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(WindowPositionTranslator, CanvasPositionTranslator) {}

void WindowPositionTranslator::OnWake() {
    CanvasPositionTranslator::OnWake();
    if (!AGame::IsServiceRegisteredWith(this)) AGame::RegisterService(this);
}

void WindowPositionTranslator::OnDestroy() {
    if (AGame::IsServiceRegisteredWith(this)) AGame::UnregisterService(this);
    CanvasPositionTranslator::OnDestroy();
}

}  // namespace Korrin
