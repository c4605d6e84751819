#pragma once

#include "Korrin/View/Windows/BaseWindowController.h"

namespace Engine {
class Text;
}

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace ErrorWindow {

/// What the error window says. For an empty text it keeps its own.
class BaseErrorWindowContext : public Object {
public:
    BaseErrorWindowContext(std::string title, std::string message, std::string details)
        : WindowTitle(std::move(title)), ErrorMessage(std::move(message)), ErrorDetails(std::move(details)) {}
    explicit BaseErrorWindowContext(std::string message, std::string details = {})
        : BaseErrorWindowContext({}, std::move(message), std::move(details)) {}

    std::string WindowTitle;
    std::string ErrorMessage;
    std::string ErrorDetails;
};

/// Shows a BaseErrorWindowContext, or a boxed text.
class BaseErrorWindowController : public BaseWindowController {
    REFLECTED(BaseErrorWindowController);

public:
    void PrepareToOpenWindow(const Ref<Object>& context) override;

private:
    Weak<Text> _WindowTitleText;
    Weak<Text> _ErrorMessageText;
    Weak<Text> _ErrorDetailsText;
};

}  // namespace ErrorWindow
}  // namespace Window
}  // namespace View
}  // namespace Korrin
