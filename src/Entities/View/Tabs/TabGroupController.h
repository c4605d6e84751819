#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Components/SingleButtonViewBehaviour.h"

namespace Korrin {
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

/// One tab: its button, its selected look, and the page that it shows.
class TabController final : public SingleButtonViewBehaviour {
    REFLECTED(TabController);

public:
    bool IsSelected() const { return _selected; }

private:
    friend class TabGroupController;

    void SetSelected(bool selected, bool immediate);

    Weak<AToggleableBehaviour> _SelectedToggle;
    Weak<SceneObject> _Page;
    bool _selected = false;
};

/// Keeps exactly one of its tabs selected.
class TabGroupController final : public Component {
    REFLECTED(TabGroupController);

public:
    /// Null before its first frame.
    TabController* SelectedTab() const { return _selectedTab.Get(); }
    void SelectTab(TabController& tab);

    Weak<TabController> InitialTab;  ///< Selected on the first frame, in place of the default one.
    Signal<TabController&> TabSelectedSignal;

private:
    void OnFirstFrame() override;

    std::vector<Weak<TabController>> _Tabs;
    Weak<TabController> _DefaultTab;  ///< If none is given, the first.
    Weak<TabController> _selectedTab;
};

}  // namespace Entities
