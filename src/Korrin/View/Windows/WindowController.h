#pragma once

#include "Engine/Reflection/Type.h"
#include "Korrin/View/Windows/BaseWindowController.h"

namespace Korrin {
inline namespace View {
inline namespace Window {

/// A window that says what it is to be opened with.
class IContextualWindowController : public virtual Object {
public:
    /// Null when it takes no context.
    virtual const Type* ContextType() const = 0;
    /// Stands in when the window is opened without one.
    virtual Ref<Object> DefaultContext() = 0;
    /// Whether the window shows what only the game can hand it, such as a battle's result or a claim's: its default
    /// context is then a made-up one, for looking at the window, and nothing from outside may open it without one.
    virtual bool NeedsGivenContext() const { return false; }
};

/// What the forms of WindowController share.
class AWindowController : public BaseWindowController, public IContextualWindowController {
    REFLECTED(AWindowController);

public:
    Ref<Object> DefaultContext() override { return nullptr; }

protected:
    /// Throws: the window cannot show that context.
    [[noreturn]] virtual void RefuseContext(const Ref<Object>& context) const;
    void ExpectNoContext(const Ref<Object>& context) const;
};

/// A window that is opened with a TContext: an object of that class, or a `Boxed` plain value.
///
///     class ChestWindowController final : public WindowController<ChestContext> {
///         void PrepareToOpenWindow(ChestContext& context) override;
template <class TContext = void>
class WindowController : public AWindowController {
public:
    const Type* ContextType() const override { return &TypeOf<TContext>(); }
    bool HasContext() const { return _context != nullptr; }
    /// Throws before the first opening.
    TContext& CurrentContext() const {
        if (!_context) RefuseContext(nullptr);
        return *_context;
    }

    /// The given context, or without one the default context, if it is a TContext; else it throws.
    void PrepareToOpenWindow(const Ref<Object>& context) final {
        Ref<Object> given = context ? context : DefaultContext();
        TContext* typed = Unpack(given);
        if (!typed) RefuseContext(context);
        _contextHolder = std::move(given);
        _context = typed;
        PrepareToOpenWindow(*typed);
    }

protected:
    virtual void PrepareToOpenWindow(TContext& context) {}

    /// For a window that shows a new context in place, without being opened again.
    void ReplaceCurrentContext(Ref<Object> context) {
        TContext* typed = Unpack(context);
        if (!typed) RefuseContext(context);
        _contextHolder = std::move(context);
        _context = typed;
    }

private:
    static TContext* Unpack(const Ref<Object>& context) {
        if constexpr (std::is_base_of_v<Object, TContext>) {
            return Cast<TContext>(context.Get());
        } else {
            return Unbox<TContext>(context);
        }
    }

    Ref<Object> _contextHolder;
    TContext* _context = nullptr;
};

/// `WindowController<>`: a window that is opened without a context.
template <>
class WindowController<void> : public AWindowController {
public:
    const Type* ContextType() const override { return nullptr; }

    /// A context is logged as an error, and the window opens all the same.
    void PrepareToOpenWindow(const Ref<Object>& context) final {
        ExpectNoContext(context);
        PrepareToOpenWindow();
    }

protected:
    virtual void PrepareToOpenWindow() {}
};

}  // namespace Window
}  // namespace View
}  // namespace Korrin
