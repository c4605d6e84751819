/*
 * Follows deep links that name a season module and checks which window opens, and for which
 * module. The season is authored as content, with modules that show a window, hold one back or
 * have none, and the link action is loaded from the same content and executed directly. The module
 * hands over a window and its own id as context, and the window writes that id to a static string
 * that the tests read.
 */
#include "Engine/Reflection/Reflect.h"
#include "Entities/DeepLinking/GameDeepLinkSubActions.h"
#include "Entities/Seasonality/LuckyDraw/LuckyDrawModule.h"
#include "Entities/Seasons/SeasonTest.h"
#include "Korrin/View/Windows/WindowController.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

/// A season module with a window of its own, opened with the module's id.
class WindowedSeasonModule final : public UniqueSeasonModule, public IModuleWithWindow {
    REFLECTED(WindowedSeasonModule);

public:
    // Window and context are filled in even when the answer is false, so the hidden module checks
    // that the caller goes by the returned value and not by a window being set.
    bool TryGetWindowWithContext(Ref<WindowDefinition>& window, Ref<Object>& context) const override {
        window = _Window;
        context = Boxed(UniqueID());
        return _Shows;
    }

private:
    Ref<WindowDefinition> _Window;
    bool _Shows = true;
};

REFLECT(WindowedSeasonModule, UniqueSeasonModule) {
    FIELD(_Window);
    FIELD(_Shows);
}

/// Notes the module that it was opened for.
class ModuleWindow final : public WindowController<std::string> {
    REFLECTED(ModuleWindow);

public:
    // Static, so a test can read it without finding the window instance. It outlives each test,
    // which is why the fixture's constructor clears it.
    static inline std::string openedFor;

private:
    void PrepareToOpenWindow(std::string& module) override { openedFor = module; }
};

REFLECT(ModuleWindow, AWindowController) {}

/// A window that takes no context, as the lucky draw's.
class PlainModuleWindow final : public WindowController<> {
    REFLECTED(PlainModuleWindow);
};

REFLECT(PlainModuleWindow, AWindowController) {}

// One day after the StartDate of the spring preset, so that the season is running.
const DateTime MARCH_2(2024, 3, 2, 0, 0, 0, DateTimeKind::Utc);

constexpr const char* SEASON = R"(
  Draw: !SeasonModuleID {UniqueID: draw}
  Hidden: !SeasonModuleID {UniqueID: hidden}
  Plain: !SeasonModuleID {UniqueID: plain}
  Elsewhere: !SeasonModuleID {UniqueID: elsewhere}
  Window: !WindowDefinition {TemplateReference: S/WindowTemplate}
  WindowTemplate: {components: [!ModuleWindow {}]}
  Spring: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: spring, StartDate: "2024-03-01T00:00:00Z", Duration: 1209600}]
    ModulesTemplates:
      - !WindowedSeasonModule {ID: S/Draw, Window: S/Window}
      - !WindowedSeasonModule {ID: S/Hidden, Window: S/Window, Shows: false}
      - !RecordingSeasonModule {ID: S/Plain}
      - !LuckyDrawModule {ID: S/Lucky, LuckyDrawWindow: S/PlainWindow, RewardsDefinition: S/Wheel,
                          PersistentSaveDataVariable: S/LuckySave}
  Lucky: !SeasonModuleID {UniqueID: lucky}
  Wheel: !RollTableDefinition {}
  LuckySave: !LuckyDrawPersistentDataVariable {SaveID: lucky, DataContainerDefinition: S/File}
  PlainWindow: !WindowDefinition {TemplateReference: S/PlainWindowTemplate}
  PlainWindowTemplate: {components: [!PlainModuleWindow {}]}
  Link: !DeepLinkAction {Segments: [!SeasonalityWindowDeepLinkSubAction {}]}
)";

class SeasonWindowLinkTest : public SeasonTest {
public:
    SeasonWindowLinkTest() : SeasonTest(MARCH_2) { ModuleWindow::openedFor.clear(); }

protected:
    // A link can only open a window through this service, and the manager refers to its three
    // layers by the names of the children given here.
    void AddServices() override {
        LoadTemplate(
            "components: [!WindowManager {TopUI: '#Top', MainUI: '#Main', BottomUI: '#Bottom'}]\n"
            "children: [{name: Top}, {name: Main}, {name: Bottom}]");
    }
};

TEST_F(SeasonWindowLinkTest, OnlyARunningModuleWithAWindowOpensIt) {
    Boot(SEASON);
    const Ref<DeepLinkAction> link = Load<DeepLinkAction>("Link");
    // The one case that opens a window stands last: neither the noted id nor the open windows are
    // cleared between cases, so a case after it would still find "draw" and one window.
    const std::vector<std::pair<DeepLinkData, std::string>> cases = {
        {{{"module", "hidden"}}, ""},    {{{"module", "plain"}}, ""},
        {{{"module", "elsewhere"}}, ""},                               // No season has it.
        {{{"module", "nowhere"}}, ""},   {{{"module", " draw"}}, ""},  // Taken as it comes.
        {{{"id", "draw"}}, ""},          {{{"module", "draw"}}, "draw"},
    };
    for (const auto& [data, opened] : cases) {
        const Task<> step = link->Execute(data);
        RunUntil([&] { return step.IsDone(); });
        EXPECT_TRUE(step.Succeeded());
        EXPECT_EQ(ModuleWindow::openedFor, opened) << data.GetOr("module");
        EXPECT_EQ(AGame::Service<WindowManager>()->OpenedWindows().size(), opened.empty() ? 0u : 1u);
    }
}

// The lucky draw is such a module: a link that names it opens its window.
TEST_F(SeasonWindowLinkTest, TheLuckyDrawOpensItsWindow) {
    Boot(SEASON);
    // This window takes no context and notes nothing, so the number of open windows is the
    // evidence here.
    const Task<> step = Load<DeepLinkAction>("Link")->Execute({{"module", "lucky"}});
    RunUntil([&] { return step.IsDone(); });
    EXPECT_TRUE(step.Succeeded());
    EXPECT_EQ(AGame::Service<WindowManager>()->OpenedWindows().size(), 1u);
}

}  // namespace
}  // namespace Entities
