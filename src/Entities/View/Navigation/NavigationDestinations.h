#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
class ScreenDefinition;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

/// A place in the game that content can send the player to.
class ANavigationDestination : public virtual Object {
public:
    /// Whether it can be reached now.
    virtual bool IsValid() const = 0;
    /// Ends on arrival, so that several can follow each other.
    virtual Task<> Navigate() = 0;
};

/// Closes the windows and changes to a screen.
class ScreenNavigationDestination final : public ANavigationDestination {
    REFLECTED(ScreenNavigationDestination);

public:
    bool IsValid() const override;
    Task<> Navigate() override;

private:
    Ref<ScreenDefinition> _Screen;
};

/// Opens a window that needs no context.
class WindowNavigationDestination final : public ANavigationDestination {
    REFLECTED(WindowNavigationDestination);

public:
    bool IsValid() const override { return static_cast<bool>(_Window); }
    Task<> Navigate() override;

private:
    Ref<WindowDefinition> _Window;
};

}  // namespace Entities
