/*
 * Turns a press on either button into one stored answer, then destroys its object; keys are held
 * from the game while it is enabled.
 */
#include "App/StandIns/ConsentSheet.h"

#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"

namespace App {

using namespace Engine;

REFLECT(ConsentSheet, Component) {
    FIELD(_Consent).Required();
    FIELD(_Refuse).Required();
}

void ConsentSheet::OnWake() {
    _Consent->ClickedSignal.AddListener(this, [this] { Close(true); });
    _Refuse->ClickedSignal.AddListener(this, [this] { Close(false); });
}

void ConsentSheet::OnEnable() {
    Input::SetKeysTaken(true);
}

void ConsentSheet::OnDisable() {
    Input::SetKeysTaken(false);
}

void ConsentSheet::Close(bool consented) {
    // The first press wins: a later one can't change the answer.
    if (Result) return;
    Result = consented;
    Owner().Destroy();
}

}  // namespace App
