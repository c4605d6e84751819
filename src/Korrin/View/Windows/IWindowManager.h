#pragma once

#include "Korrin/Core/Services/IService.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Korrin {

inline namespace View {
inline namespace Behaviour {
class EventBehaviour;
}  // namespace Behaviour
}  // namespace View

/// The steps of a window's life, in their order. AllClosed comes without a window.
enum class WindowEventType { Opening, Open, Closing, Closed, AllClosed };

/// Opens and closes windows. An id or a definition stands for its oldest open window.
class IWindowManager : public virtual IService {
public:
    virtual Signal<WindowEventType, WindowDetail*>& WindowEventSignal() = 0;

    // False when the window is not open, or is opening or closing.
    virtual bool CloseWindow(std::string_view windowID, const Ref<Object>& result = nullptr) = 0;
    virtual bool CloseWindow(const WindowDefinition& definition, const Ref<Object>& result = nullptr) = 0;
    virtual bool CloseWindow(WindowDetail& detail, const Ref<Object>& result = nullptr) = 0;
    // False when the window is not open. Its child windows close first.
    virtual bool CloseWindowImmediately(std::string_view windowID) = 0;
    virtual bool CloseWindowImmediately(const WindowDefinition& definition) = 0;
    virtual bool CloseWindowImmediately(WindowDetail& detail) = 0;

    virtual Ref<WindowDefinition> GetWindowDefinitionFromID(std::string_view id) const = 0;

    // The handle comes at once, and is null only for a null definition. A window may open inside the call.
    virtual Ref<WindowDetail> OpenWindowOnRoot(const Ref<WindowDefinition>& definition, Ref<Object> context = nullptr,
                                               const WindowClosedCallback& onClosed = {},
                                               const WindowOpenedCallback& onOpened = {}) = 0;
    virtual Ref<WindowDetail> OpenWindow(const Ref<WindowDefinition>& definition, BaseWindowController& parent,
                                         Ref<Object> context = nullptr, const WindowClosedCallback& onClosed = {},
                                         const WindowOpenedCallback& onOpened = {}) = 0;
    virtual Ref<WindowDetail> OpenWindow(const Ref<WindowDefinition>& definition, WindowDetail* parent,
                                         Ref<Object> context = nullptr, const WindowClosedCallback& onClosed = {},
                                         const WindowOpenedCallback& onOpened = {}) = 0;

    // For what stays above or below every window. Either pointer may be null.
    virtual void AddViewToTopUI(SceneObject* root, EventBehaviour* rootBehaviour, bool asFirstChild = false) = 0;
    virtual void AddViewToBottomUI(SceneObject* root, EventBehaviour* rootBehaviour, bool asFirstChild = false) = 0;
};

}  // namespace Korrin
