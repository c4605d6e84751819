/*
 * Passes the sound name given to PlaySound on to Sounds::Play and keeps no state.
 */
#include "Entities/Currencies/CurrencyChangeSound.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Audio/ISoundManager.h"

namespace Entities {

REFLECT(CurrencyChangeSound, CurrencyControllerChangeSound) {}

void CurrencyChangeSound::PlaySound(const std::string& sound) {
    Sounds::Play(sound);
}

}  // namespace Entities
