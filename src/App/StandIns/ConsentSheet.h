#pragma once

#include <optional>

#include "Engine/Scene/Component.h"

namespace Engine {
class Button;
}

namespace App {

/// A consent form in the plain look of the service that shows it, not the game's. It is over when it has destroyed
/// itself, with the answer in Result, or none when it was taken away unanswered.
class ConsentSheet final : public Engine::Component {
    REFLECTED(ConsentSheet);

public:
    std::optional<bool> Result;

private:
    void OnWake() override;
    // The form lies over the game, which hears no keys meanwhile.
    void OnEnable() override;
    void OnDisable() override;
    void Close(bool consented);

    Engine::Weak<Engine::Button> _Consent;
    Engine::Weak<Engine::Button> _Refuse;
};

}  // namespace App
