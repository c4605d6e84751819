#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Services/AService.h"

namespace Entities {

/// A service that lives in a screen's scene. Two screens are open during a change, so the newer one takes over.
template <class T>
class ASceneService : public AService<T> {
protected:
    void RegisterService() override {
        if (AGame::IsServiceRegistered<T>()) AGame::UnregisterService<T>();
        AService<T>::RegisterService();
    }
    void UnregisterService() override {
        if (AGame::IsServiceRegisteredWith<T>(Cast<T>(this))) AService<T>::UnregisterService();
    }
};

}  // namespace Entities
