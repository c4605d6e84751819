// The views, the UI toolkit's components and the live game's systems sit in their namespaces under their layer. A
// type spelt by its whole path is the type of the short name, so a namespace that is lost fails the build.

#include <type_traits>

#include "Entities/BattlePass/BattlePassModules.h"
#include "Entities/BattlePass/BattlePassSeasonModule.h"
#include "Entities/BattlePass/BattlePassViews.h"
#include "Entities/Quests/QuestInstance.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Entities/Seasons/SeasonDefinition.h"
#include "Entities/Seasons/SeasonFilters.h"
#include "Entities/Seasons/SeasonModule.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/Animations/ASimpleAnimator.h"
#include "Korrin/Authoring/FieldAnnotations.h"
#include "Korrin/CustomUI/Buttons.h"
#include "Korrin/CustomUI/CanvasMeshRenderer.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/CustomUI/MultiViews/MultiViewComponents.h"
#include "Korrin/CustomUI/MultiViews/MultiViewMasterController.h"
#include "Korrin/CustomUI/RadialLayout.h"
#include "Korrin/CustomUI/Selectables.h"
#include "Korrin/CustomUI/SmoothGradient.h"
#include "Korrin/CustomUI/VariableViews.h"
#include "Korrin/DeepLinking/BaseDeepLinkManager.h"
#include "Korrin/DeepLinking/ViewDeepLinkSubActions.h"
#include "Korrin/DynamicSprites/DynamicSprites.h"
#include "Korrin/News/NewsComponentDisplays.h"
#include "Korrin/News/NewsComponents.h"
#include "Korrin/News/NewsManager.h"
#include "Korrin/RateApp/RateAppManager.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Behaviour/ViewContracts.h"
#include "Korrin/View/Components/ComponentViews.h"
#include "Korrin/View/Components/ObjectViews.h"
#include "Korrin/View/Components/ScreenRootParentViewBehaviour.h"
#include "Korrin/View/Components/SingleButtonViewBehaviour.h"
#include "Korrin/View/Components/ViewIdentifier.h"
#include "Korrin/View/Responsive/ResponsiveRectTransform.h"
#include "Korrin/View/Responsive/SafeAreaController.h"
#include "Korrin/View/Responsive/ScreenResolutionManager.h"
#include "Korrin/View/Windows/AWindowBehaviour.h"
#include "Korrin/View/Windows/BaseErrorWindowController.h"
#include "Korrin/View/Windows/BaseWindowController.h"
#include "Korrin/View/Windows/ReturnValues.h"
#include "Korrin/View/Windows/Util/DialogWindowController.h"
#include "Korrin/View/Windows/Util/WindowButtons.h"

namespace {

// Holds when both spellings name one and the same type. An alias or a using-declaration passes,
// since neither makes a new type, while a second class of the same name fails even if its members
// are identical. A path that does not exist stops the compiler at the name, before the comparison
// is made. Everything is settled while compiling, so these checks add no test to the run.
template <class Whole, class Short>
constexpr bool SAME = std::is_same_v<Whole, Short>;

// The view tree and its windows
static_assert(SAME<Korrin::View::ShowState, Korrin::ShowState>);
// An attribute type is checked like a class, and its namespace is the plain view one, beside
// ShowState, not the behaviours' one below.
static_assert(
    SAME<Korrin::View::RequiredAttachedViewBehaviourAttribute, Korrin::RequiredAttachedViewBehaviourAttribute>);
static_assert(SAME<Korrin::View::Behaviour::AViewBehaviour, Korrin::AViewBehaviour>);
// The short name skips both View and BaseEvents, so a type called ShowShopEvent declared directly
// in Korrin would clash with this one or hide it.
static_assert(SAME<Korrin::View::BaseEvents::ShowShopEvent, Korrin::ShowShopEvent>);
static_assert(SAME<Korrin::View::Window::BaseWindowController, Korrin::BaseWindowController>);
// The namespace is Window in the singular although the headers lie in a folder called Windows, so
// a path cannot be read off an include.
static_assert(SAME<Korrin::View::Window::Events::CloseWindowEvent, Korrin::CloseWindowEvent>);
static_assert(SAME<Korrin::View::Window::Behaviour::AWindowBehaviour, Korrin::AWindowBehaviour>);
// Both kinds of window behaviour share one namespace, so a check on one of them would not notice
// the other being moved.
static_assert(SAME<Korrin::View::Window::Behaviour::AWindowAttachedBehaviour, Korrin::AWindowAttachedBehaviour>);
// The view behaviours' namespace is the window behaviours', declared first, under its shorter path.
static_assert(SAME<Korrin::View::Window::Behaviour::AViewBehaviour, Korrin::View::Behaviour::AViewBehaviour>);
// From here to the dialog, each line covers another namespace below Window: return values, the
// error window, the shared utilities and a further level inside those. Moving one of them breaks
// its own line and leaves the others standing.
static_assert(SAME<Korrin::View::Window::ReturnValues::BoolReturnValue, Korrin::BoolReturnValue>);
static_assert(SAME<Korrin::View::Window::ErrorWindow::BaseErrorWindowController, Korrin::BaseErrorWindowController>);
static_assert(SAME<Korrin::View::Window::Util::CloseWindowButton, Korrin::CloseWindowButton>);
static_assert(SAME<Korrin::View::Window::Util::DialogWindow::DialogWindowController, Korrin::DialogWindowController>);
// The ready-made views and the responsive layout. A `Screen` level would hide the engine's `Screen`, so the screen's
// own types stand one level up.
static_assert(SAME<Korrin::View::Behaviour::ViewCanvasGroupBehaviour, Korrin::ViewCanvasGroupBehaviour>);
// The canvas group and deactivating views belong to the same namespace as AViewBehaviour, although
// they come from the components' headers and not from the behaviours' own.
static_assert(SAME<Korrin::View::Behaviour::ViewObjectDeactivateBehaviour, Korrin::ViewObjectDeactivateBehaviour>);
static_assert(SAME<Korrin::View::Behaviour::SingleButtonViewBehaviour, Korrin::SingleButtonViewBehaviour>);
// The responsive transform and its widescreen base are behaviours by namespace too; no Responsive
// level exists in the path, though their folder has that name.
static_assert(SAME<Korrin::View::Behaviour::ResponsiveRectTransform, Korrin::ResponsiveRectTransform>);
static_assert(SAME<Korrin::View::Behaviour::AWidescreenResponsiveBehaviour, Korrin::AWidescreenResponsiveBehaviour>);
static_assert(SAME<Korrin::View::ScreenRootParentViewBehaviour, Korrin::ScreenRootParentViewBehaviour>);
static_assert(SAME<Korrin::View::ViewIdentifier, Korrin::ViewIdentifier>);
static_assert(SAME<Korrin::View::ViewStateNotifier, Korrin::ViewStateNotifier>);
// The safe area and resolution types come from the same folder as the responsive transform but sit
// directly in View, so one folder feeds two namespaces.
static_assert(SAME<Korrin::View::SafeAreaController, Korrin::SafeAreaController>);
static_assert(SAME<Korrin::View::ScreenResolutionManager, Korrin::ScreenResolutionManager>);

// The UI toolkit's components
static_assert(SAME<Korrin::CustomUI::ADynamicObjectList, Korrin::ADynamicObjectList>);
// The layout and the object list above it sit directly in CustomUI, while the toolkit's other
// groups below have a level of their own.
static_assert(SAME<Korrin::CustomUI::EnhancedRadialLayout, Korrin::EnhancedRadialLayout>);
static_assert(SAME<Korrin::CustomUI::Buttons::RectButton, Korrin::RectButton>);
static_assert(SAME<Korrin::CustomUI::Selectables::EnhancedButton, Korrin::EnhancedButton>);
static_assert(SAME<Korrin::CustomUI::MultiViews::MultiViewMasterController, Korrin::MultiViewMasterController>);
// Components is nested inside MultiViews here. News has a Components namespace as well, so the
// bare word means different things depending on the scope it is looked up from.
static_assert(SAME<Korrin::CustomUI::MultiViews::Components::AMultiViewComponent, Korrin::AMultiViewComponent>);
static_assert(SAME<Korrin::CustomUI::CanvasMeshRendering::CanvasMeshRenderer, Korrin::CanvasMeshRenderer>);
static_assert(SAME<Korrin::CustomUI::Gradients::SmoothGradient, Korrin::SmoothGradient>);
// Dynamic sprites are spread over two branches, Korrin::Utils::DynamicSprites for the controller
// interface and the state, and Korrin::DynamicSprites for the asset and its display. Code inside
// Korrin::Utils that writes DynamicSprites finds the inner branch first and must spell the outer
// one in full.
static_assert(
    SAME<Korrin::Utils::DynamicSprites::IDynamicSpriteAssetController, Korrin::IDynamicSpriteAssetController>);
static_assert(SAME<Korrin::Utils::DynamicSprites::DynamicSpriteState, Korrin::DynamicSpriteState>);
static_assert(SAME<Korrin::DynamicSprites::PromiseDynamicSpriteAsset, Korrin::PromiseDynamicSpriteAsset>);
static_assert(SAME<Korrin::DynamicSprites::UI::DynamicSpriteDisplay, Korrin::DynamicSpriteDisplay>);
// The display of a variable is filed with the data structures, not with CustomUI, though its
// header comes from there.
static_assert(SAME<Korrin::DataStructures::Variables::VariableDisplay, Korrin::VariableDisplay>);
static_assert(SAME<Korrin::Animations::ABaseSimpleAnimator, Korrin::ABaseSimpleAnimator>);
static_assert(
    SAME<Korrin::Utils::FrameRateSetting::FrameRateAnimatedToggleDisplay, Korrin::FrameRateAnimatedToggleDisplay>);

// News, links and ratings
static_assert(SAME<Korrin::News::NewsManager, Korrin::NewsManager>);
// NewsComponent is a namespace here, for the components themselves, and Components on the next
// line holds their displays. A class called NewsComponent therefore cannot be declared directly in
// Korrin::News, since a class and a namespace may not share a name in one scope.
static_assert(SAME<Korrin::News::NewsComponent::ANewsComponent, Korrin::ANewsComponent>);
static_assert(SAME<Korrin::News::Components::RewardNewsComponentDisplay, Korrin::RewardNewsComponentDisplay>);
static_assert(SAME<Korrin::DeepLinking::BaseDeepLinkManager, Korrin::BaseDeepLinkManager>);
static_assert(SAME<Korrin::DeepLinking::WindowDeepLinkSubAction, Korrin::WindowDeepLinkSubAction>);
static_assert(SAME<Korrin::RateApp::RateAppManager, Korrin::RateAppManager>);

// Quests and seasons
static_assert(SAME<Entities::QuestSystem::AQuestDefinition, Entities::AQuestDefinition>);
static_assert(SAME<Entities::Seasonality::SeasonalityManager, Entities::SeasonalityManager>);
// The identifier stands beside the manager in Seasonality itself, while the modules it belongs
// with have a namespace of their own, Modules.
static_assert(SAME<Entities::Seasonality::SeasonModuleID, Entities::SeasonModuleID>);
static_assert(SAME<Entities::Seasonality::Season::SeasonDefinition, Entities::SeasonDefinition>);
static_assert(SAME<Entities::Seasonality::Presets::PeriodicSeasonPreset, Entities::PeriodicSeasonPreset>);
static_assert(SAME<Entities::Seasonality::Generators::SeasonGenerator, Entities::SeasonGenerator>);
static_assert(SAME<Entities::Seasonality::Modules::TimedSeasonModule, Entities::TimedSeasonModule>);
// A bundle gets its own namespace under ModuleBundles, so its module is reached through the
// bundle's name and not through Modules, where TimedSeasonModule stands.
static_assert(SAME<Entities::Seasonality::ModuleBundles::VisualPreset::VisualPresetSeasonModule,
                   Entities::VisualPresetSeasonModule>);
static_assert(SAME<Entities::Seasonality::ModuleBundles::SaleTrigger::SaleTriggerSeasonModule,
                   Entities::SaleTriggerSeasonModule>);
static_assert(SAME<Entities::Seasonality::Controller::ResolverSeasonController, Entities::ResolverSeasonController>);
static_assert(SAME<Entities::Seasonality::Conditions::IsUniqueSeasonModuleActiveCondition,
                   Entities::IsUniqueSeasonModuleActiveCondition>);
// Inside Entities::Seasonality the bare name View finds this namespace before one further out, so
// Korrin::View has to be written with its full path there.
static_assert(SAME<Entities::Seasonality::View::DisplayIfTimedModuleActive, Entities::DisplayIfTimedModuleActive>);
// The general name misleads: the notification preset belongs to the battle pass bundle, three
// levels below Seasonality.
static_assert(SAME<Entities::Seasonality::ModuleBundles::BattlePass::Notifications::SeasonalityNotificationPreset,
                   Entities::SeasonalityNotificationPreset>);
static_assert(
    SAME<Entities::Seasonality::ModuleBundles::BattlePass::BattlePassSeasonModule, Entities::BattlePassSeasonModule>);
// The battle pass is the one bundle checked at several depths: its module directly in BattlePass,
// then events, displays and rewards each in a namespace below it.
static_assert(SAME<Entities::Seasonality::ModuleBundles::BattlePass::Events::BattlePassTierSkippedEvent,
                   Entities::BattlePassTierSkippedEvent>);
static_assert(
    SAME<Entities::Seasonality::ModuleBundles::BattlePass::UI::BattlePassTierDisplay, Entities::BattlePassTierDisplay>);
static_assert(SAME<Entities::Seasonality::ModuleBundles::BattlePass::Rewards::BattlePassRewardInstance,
                   Entities::BattlePassRewardInstance>);
// The multi-pass bundle is a sibling of BattlePass, not nested in it, so names from the single
// pass have to be qualified when used there.
static_assert(SAME<Entities::Seasonality::ModuleBundles::MultiBattlePass::MultiBattlePassSeasonModule,
                   Entities::MultiBattlePassSeasonModule>);

}  // namespace
