#pragma once

#include "Korrin/KorrinTest.h"
#include "Korrin/View/Windows/WindowController.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

/// A window manager with bare layers.
class WindowTest : public KorrinTest {
protected:
    /// Opens and closes in a second each.
    static constexpr const char* ANIMATED =
        "!WindowTweenAnimationController {OpenAnimation: [!TweenScale {From: 0}], CloseAnimation: [!TweenScale {To: "
        "0}]}";

    /// A window whose root has those components. Its definition's key is its name.
    void Define(const std::string& name, const std::string& components, const std::string& fields = "",
                const std::string& children = "") {
        AddContent(name + "Template", "components: [" + components + "]\nchildren: [" + children + "]");
        AddContent(name, "!WindowDefinition {TemplateReference: " + name + "Template, " + fields + "}");
    }

    void Start(const std::string& fields = "") {
        LoadGlobalData();
        LoadTemplate("components: [!WindowManager {TopUI: '#Top', MainUI: '#Main', BottomUI: '#Bottom', " + fields +
                     "}]\nchildren: [{name: Top}, {name: Main}, {name: Bottom}]");
    }

    static WindowManager& Windows() { return *AGame::Service<WindowManager>(); }
    /// The main layer's children other than the inactive parent under which windows are built.
    static int WindowRoots() {
        SceneObject& layer = Windows().MainUI();
        const SceneObject* loadParent = Windows().WindowLoadTempParent();
        EXPECT_TRUE(loadParent && loadParent->Parent() == &layer && !loadParent->ActiveSelf() &&
                    loadParent->ChildCount() == 0);
        return layer.ChildCount() - 1;
    }
    static Ref<WindowDefinition> Definition(const std::string& name) { return Assets::Load<WindowDefinition>(name); }

    /// Runs frames until it is open.
    Ref<WindowDetail> Open(const std::string& name, Ref<Object> context = nullptr, WindowDetail* parent = nullptr) {
        const Ref<WindowDetail> window = Windows().OpenWindow(Definition(name), parent, std::move(context));
        Await(window->WaitForOpened());
        return window;
    }
};

}  // namespace Korrin
