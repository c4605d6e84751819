#pragma once

#include "Entities/Prelude.h"
#include "Entities/Seasonality/LuckyDraw/IModuleWithWindow.h"
#include "Korrin/DeepLinking/ViewDeepLinkSubActions.h"

namespace Korrin {
class IRequirement;
}

namespace Entities {

inline namespace Seasonality {
class SeasonModuleID;
}  // namespace Seasonality
class ShopSectionID;

/// A link's parameter, when it is there and not blank, without the white space around it.
std::optional<std::string> TrimmedParameter(const DeepLinkData& data, std::string_view key);

/// Opens the pass that "module", else "id", names, or the default one, while it runs. The window is given the named
/// pass's id when it takes a `BattlePassWindowContext`, and no id for a link that names none, so that it opens on the
/// pass that earns; a window that takes no context shows the pass that it was authored for.
class BattlePassDeepLinkSubAction final : public AWindowDeepLinkSubAction {
    REFLECTED(BattlePassDeepLinkSubAction);

public:
    Task<> Execute(DeepLinkData data) override;

protected:
    Ref<WindowDefinition> GetWindow(const DeepLinkData&) override { return _Window; }
    Ref<Object> ResolveWindowContext(const DeepLinkData& data) override;

private:
    /// Null when the link names a module that there is not.
    Ref<SeasonModuleID> ResolveModuleID(const DeepLinkData& data) const;

    Ref<WindowDefinition> _Window;
    Ref<IRequirement> _UnlockRequirement;
    Ref<SeasonModuleID> _DefaultSeasonModuleID;
};

/// Opens the window of the running season module that "module" names, with the context that the module gives.
class SeasonalityWindowDeepLinkSubAction final : public AWindowDeepLinkSubAction {
    REFLECTED(SeasonalityWindowDeepLinkSubAction);

public:
    Task<> Execute(DeepLinkData data) override;

protected:
    Ref<WindowDefinition> GetWindow(const DeepLinkData& data) override;
    Ref<Object> ResolveWindowContext(const DeepLinkData& data) override;

private:
    IModuleWithWindow* FindModule(const DeepLinkData& data) const;
};

/// The shop screen, at the section that "section" names, else at Section, else from its top. Nothing while the shop
/// is locked.
class ShopScreenDeepLinkSubAction final : public AScreenDeepLinkSubAction {
    REFLECTED(ShopScreenDeepLinkSubAction);

public:
    Task<> Execute(DeepLinkData data) override;

protected:
    Ref<IScreenDefinition> GetScreen(const DeepLinkData&) override;
    void PopulateParams(const DeepLinkData& data, ScreenParams& parameters) override;

private:
    Ref<ShopSectionID> _Section;  ///< For a link that names no section; none opens the shop at its top.
};

/// The shop window over the screen, with the same choice of section.
class ShopWindowDeepLinkSubAction final : public AWindowDeepLinkSubAction {
    REFLECTED(ShopWindowDeepLinkSubAction);

public:
    Task<> Execute(DeepLinkData data) override;

protected:
    Ref<WindowDefinition> GetWindow(const DeepLinkData&) override;
    Ref<Object> ResolveWindowContext(const DeepLinkData& data) override;

private:
    Ref<ShopSectionID> _Section;  ///< As the screen's.
};

/// Opens the special offer whose offer id "offer" gives, while it is active.
class SpecialOfferDeepLinkSubAction final : public AWindowDeepLinkSubAction {
    REFLECTED(SpecialOfferDeepLinkSubAction);

public:
    Task<> Execute(DeepLinkData data) override;

protected:
    Ref<WindowDefinition> GetWindow(const DeepLinkData&) override { return _WindowDefinition; }
    Ref<Object> ResolveWindowContext(const DeepLinkData& data) override;

private:
    Ref<WindowDefinition> _WindowDefinition;
};

/// Opens any window that "id", else "window", names, so long as it needs no context: a link cannot give one. What
/// cannot be opened is warned about, and the step ends.
class WindowIdDeepLinkSubAction final : public AWindowDeepLinkSubAction {
    REFLECTED(WindowIdDeepLinkSubAction);

public:
    Task<> Execute(DeepLinkData data) override;

protected:
    Ref<WindowDefinition> GetWindow(const DeepLinkData&) override { return _ResolvedWindow; }

private:
    static Ref<WindowDefinition> TryResolveWindow(const DeepLinkData& data);

    Ref<WindowDefinition> _ResolvedWindow;  ///< While the window of the running execution opens.
};

}  // namespace Entities
