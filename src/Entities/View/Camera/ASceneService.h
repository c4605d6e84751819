#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Services/AService.h"

namespace Entities {

/// Two screens are open during a change of screen, so a service of a screen's scene takes over from the one of the
/// screen going away: this takes that one out of the registry, if there is one.
template <class T>
void MakeWayForSceneService() {
    if (AGame::IsServiceRegistered<T>()) AGame::UnregisterService<T>();
}

/// A service that lives in a screen's scene. Two screens are open during a change, so the newer one takes over.
template <class T>
class ASceneService : public AService<T> {
protected:
    void RegisterService() override {
        MakeWayForSceneService<T>();
        AService<T>::RegisterService();
    }
    void UnregisterService() override {
        if (AGame::IsServiceRegisteredWith<T>(Cast<T>(this))) AService<T>::UnregisterService();
    }
};

}  // namespace Entities
