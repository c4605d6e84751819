/*
 * Answers both first-opening queries by logging an error and returning false, so a caller gets
 * false even on a real first opening.
 */
#include "Korrin/Core/DefaultGame.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin::inline Core::inline GlobalManager {

REFLECT(DefaultGame, AGame) {}

bool DefaultGame::IsFirstOpenInCurrentVersion() {
    Debug::LogError("'IsFirstOpenInCurrentVersion' not implemented!");
    return false;
}

bool DefaultGame::IsFirstOpen() {
    Debug::LogError("'IsFirstOpen' not implemented!");
    return false;
}

}  // namespace Korrin::inline Core::inline GlobalManager
