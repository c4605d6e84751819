#pragma once

#include <optional>

#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/View/Windows/BaseWindowController.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {

/// What went wrong with the backend, as its error window tells it.
class GameServicesError : public Object {
public:
    explicit GameServicesError(std::string message) : ErrorMessage(std::move(message)) {}

    std::string ErrorMessage;
};

/// A backend request that failed; its message is the failure's, and empty without one.
class GameServicesRequestFailedError final : public GameServicesError {
public:
    explicit GameServicesRequestFailedError(std::optional<GameServicesRequestFailed> failure)
        : GameServicesError(failure ? failure->what() : std::string()), ErrorException(std::move(failure)) {}

    std::optional<GameServicesRequestFailed> ErrorException;
};

/// What the backend's own error window shows.
class GameServicesErrorWindowContext final : public Object {
public:
    explicit GameServicesErrorWindowContext(Ref<GameServicesError> error) : Error(std::move(error)) {}

    Ref<GameServicesError> Error;
};

/// The backend's own error window: the error's message, and a button that closes it to try again.
class GameServicesErrorWindow final : public BaseWindowController {
    REFLECTED(GameServicesErrorWindow);

protected:
    void PrepareToOpenWindow(const Ref<Object>& context) override;
    void OnWindowClosing() override;

private:
    void OnTryAgain() { CloseWindow(); }

    Weak<Engine::Button> _TryAgainButton;
    Weak<Engine::Text> _ErrorMessageText;
};

}  // namespace Korrin
