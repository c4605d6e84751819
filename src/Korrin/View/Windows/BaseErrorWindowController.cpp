/*
 * Fills an error window's labels from a BaseErrorWindowContext or a boxed string, with a fixed
 * message for any other context.
 */
#include "Korrin/View/Windows/BaseErrorWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace ErrorWindow {

REFLECT(BaseErrorWindowController, BaseWindowController) {
    FIELD(_WindowTitleText);
    FIELD(_ErrorMessageText);
    FIELD(_ErrorDetailsText);
}

void BaseErrorWindowController::PrepareToOpenWindow(const Ref<Object>& context) {
    const auto show = [](const Weak<Text>& label, const std::string& text) {
        // An empty text returns before the activation too, so a label that is inactive stays
        // inactive.
        if (!label || text.empty()) return;
        label->SetText(text);
        label->Owner().SetActive(true);
    };
    if (const auto* error = Cast<BaseErrorWindowContext>(context.Get())) {
        show(_WindowTitleText, error->WindowTitle);
        show(_ErrorMessageText, error->ErrorMessage);
        show(_ErrorDetailsText, error->ErrorDetails);
        return;
    }
    // A boxed text carries only the message, so the title and details labels are left as they are.
    const std::string* message = Unbox<std::string>(context);
    show(_ErrorMessageText, message ? *message : "Unknown error");
}

}  // namespace ErrorWindow
}  // namespace Window
}  // namespace View
}  // namespace Korrin
