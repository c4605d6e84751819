#pragma once

#include "Korrin/Prelude.h"

// What the root's loop calls. A service that implements one of these is hooked in by its registration.

namespace Korrin {

/// Called once a frame, after the components' update hooks.
class IUpdateHandler : public virtual Object {
public:
    virtual void OnUpdate() = 0;
};

/// Told when the application goes to the background and when it returns.
class IApplicationPauseHandler : public virtual Object {
public:
    virtual void OnAppPause(bool paused) = 0;
};

/// Told when the application quits, by which time the root answers no look-ups.
class IApplicationQuitHandler : public virtual Object {
public:
    virtual void OnAppQuit() = 0;
};

/// Called at the end of every frame for as long as it asks to be.
class IOnEndOfFrameHandler : public virtual Object {
public:
    virtual Signal<IOnEndOfFrameHandler&, bool>& OnEndOfFrameCallbackChange() = 0;
    virtual bool EndOfFrameCallbackEnabled() const = 0;
    virtual void OnEndOfFrame() = 0;
};

/// An end-of-frame handler that switches its own calls on and off. They start on.
class AEndOfFrameHandler : public virtual IOnEndOfFrameHandler {
public:
    Signal<IOnEndOfFrameHandler&, bool>& OnEndOfFrameCallbackChange() override { return _callbackChange; }
    bool EndOfFrameCallbackEnabled() const override { return _endOfFrameCallbackEnabled; }

protected:
    void SetEndOfFrameCallbackEnabled(bool enabled);

private:
    Signal<IOnEndOfFrameHandler&, bool> _callbackChange;
    bool _endOfFrameCallbackEnabled = true;
};

}  // namespace Korrin
