#include "App/StandIns/LocalGameServices.h"

#include "Engine/Tasks/Waits.h"

namespace App {

using namespace Engine;

void LocalGameServices::Install() {
    Korrin::IGameServicesSdk::Installed() = New<LocalGameServices>();
}

Task<> LocalGameServices::Initialize(Korrin::GameServicesOptions) {
    co_await NextFrame();
    if (Unavailable) throw Exception("The game services are unavailable");
    _initialized = true;
}

}  // namespace App
