#pragma once

#include "Korrin/Loader/ILoadable.h"

namespace Korrin {

class ICondition;
class PersistentIntVariable;
class ScreenDefinition;
class WindowDefinition;

/// Shows a screen. Like the others, it answers false when the screen did not open.
class ScreenLoadFinalizer : public ILoadFinalizer {
    REFLECTED(ScreenLoadFinalizer);

public:
    explicit ScreenLoadFinalizer(ScreenDefinition* screen = nullptr);

    Task<bool> TryFinalizeLoad() override;

private:
    Ref<ScreenDefinition> _Screen;
};

/// Shows a screen, and opens a window on it.
class WindowOnScreenLoadFinalizer final : public ScreenLoadFinalizer {
    REFLECTED(WindowOnScreenLoadFinalizer);

public:
    explicit WindowOnScreenLoadFinalizer(ScreenDefinition* screen = nullptr, WindowDefinition* window = nullptr);

    Task<bool> TryFinalizeLoad() override;

private:
    Ref<WindowDefinition> _Window;
};

/// Shows the intro, and counts how often it has.
class IntroLoadFinalizer final : public ILoadFinalizer {
    REFLECTED(IntroLoadFinalizer);

public:
    explicit IntroLoadFinalizer(ScreenDefinition* introScreen = nullptr);

    Task<bool> TryFinalizeLoad() override;

private:
    Ref<ScreenDefinition> _introScreen;
    /// How many times the intro has been shown.
    Ref<PersistentIntVariable> introPlayerIntVariable;
};

/// Tries each in turn, until one answers true.
class SequentialLoadFinalizer final : public ILoadFinalizer {
    REFLECTED(SequentialLoadFinalizer);

public:
    Task<bool> TryFinalizeLoad() override;

private:
    std::vector<Ref<ILoadFinalizer>> _Finalizers;
};

/// The same, passing over those whose condition fails.
class ConditionalMultiLoadFinalizer final : public ILoadFinalizer {
    REFLECTED(ConditionalMultiLoadFinalizer);

public:
    /// A finalizer, and when to try it.
    class Record {
    public:
        REFLECTED_STRUCT(Record);

        const Ref<ICondition>& Condition() const { return _Condition; }
        const Ref<ILoadFinalizer>& Finalizer() const { return _Finalizer; }

    private:
        Ref<ICondition> _Condition;
        Ref<ILoadFinalizer> _Finalizer;
    };

    Task<bool> TryFinalizeLoad() override;

private:
    std::vector<Record> _ConditionalRecords;
};

}  // namespace Korrin
