/*
 * Runs the framework's small helpers as a game would use them, and compares what they return, what
 * they change in the scene and what they log. Objects mostly come from short content texts by way
 * of Spawn() and LoadText(), and RunFrames() follows where a registration or a destruction has to
 * take effect before the next check. Logged errors and warnings are taken out and compared word
 * for word or in part. Opened addresses and toasts arrive as Device signals, which the tests
 * listen to and record. The classes at the top give the tests the least they need: a singleton, an
 * interface with and without an asset behind it, and a link.
 */
#include "Engine/Application/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Device/Device.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Utils/CallbackPromise.h"
#include "Korrin/Utils/ExternalLinks/ExternalLinks.h"
#include "Korrin/Utils/FileUtils.h"
#include "Korrin/Utils/GlobalLayerMask.h"
#include "Korrin/Utils/Logic/LogicNodes.h"
#include "Korrin/Utils/Platform/PlatformUtils.h"
#include "Korrin/Utils/Pooling/ObjectPools.h"
#include "Korrin/Utils/SerializableInterfaceField.h"
#include "Korrin/Utils/Singleton.h"
#include "Korrin/Utils/UriUtils.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using UtilitiesTest = KorrinTest;

// Adds nothing to Singleton, so the test sees the base's behaviour alone. The class name does
// matter: it appears in the owner's name and in the logged messages.
class Keeper final : public Singleton<Keeper> {};

// Object is a virtual base, so that a class which also reaches Object virtually through another
// base holds one Object and not two.
class IGlowing : public virtual Object {
public:
    virtual int Glow() const = 0;
};
// Joins the interface to Asset, which lets the test store it as content and still call Glow(). Its
// answer, 3, differs from the spark's 1, so a mixed-up object would show.
class GlowingLamp final : public Asset, public IGlowing {
    REFLECTED(GlowingLamp);

public:
    int Glow() const override { return 3; }
};
REFLECT(GlowingLamp, Asset) {}
/// Glows, but is no asset.
class GlowingSpark final : public IGlowing {
    REFLECTED(GlowingSpark);

public:
    int Glow() const override { return 1; }
};
REFLECT(GlowingSpark, Object) {}
class LampHolder final : public Asset {
    REFLECTED(LampHolder);

public:
    // Holds an asset whether or not it implements the interface: field keeps the reference, while
    // Value() is null when the asset is no IGlowing.
    DataAssetInterfaceField<IGlowing> Light;
    // Takes any object with the interface, asset or not; the test fills it with a loaded lamp and,
    // further down, with a spark.
    SerializableInterfaceField<IGlowing> Anything;
};
REFLECT(LampHolder, Asset) {
    FIELD(Light);
    FIELD(Anything);
}

/// An application's link whose address stands in the code.
class StoreAppLink final : public AAppExternalLink {
    REFLECTED(StoreAppLink);

public:
    // Open() sends this address before the web address, an order that the last expectation on
    // StoreAppLink depends on.
    std::string AppLink() const override { return "market://details"; }
    std::string WebAddress() const override { return "https://example.com/store"; }
};
REFLECT(StoreAppLink, AAppExternalLink) {}

TEST_F(UtilitiesTest, AnInterfaceFieldKeepsItsObjectButAnswersOnlyWithTheInterface) {
    AddContent("Lamps/Glowing", "!GlowingLamp {}");
    // A layer mask is an asset without Glow(), so Light gets something that it can hold but not
    // answer with.
    AddContent("Lamps/Dark", "!GlobalLayerMask {}");
    const auto holder = LoadText<LampHolder>("!LampHolder {Light: Lamps/Dark, Anything: Lamps/Glowing}");
    EXPECT_TRUE(holder->Light.field) << "the reference is kept";
    EXPECT_FALSE(holder->Light.Value());
    EXPECT_EQ(holder->Anything.Value()->Glow(), 3);

    const auto spark = New<GlowingSpark>();
    // The field is built from a bare interface pointer here. The object behind it is no Asset, so
    // nothing is stored, not even a reference without an answer as with Lamps/Dark.
    DataAssetInterfaceField<IGlowing> light = spark.Get();
    EXPECT_FALSE(light.field) << "a spark is no asset";
    SerializableInterfaceField<IGlowing> anything = spark.Get();
    EXPECT_EQ(static_cast<IGlowing*>(anything)->Glow(), 1);
    // An empty field converts to a null pointer, so callers can test the result instead of
    // catching an error.
    EXPECT_FALSE(static_cast<IGlowing*>(SerializableInterfaceField<IGlowing>()));
}

TEST_F(UtilitiesTest, ASingletonSurvivesADuplicateButNotItsOwnDestruction) {
    // Held weakly, so that the test does not keep the first instance alive and can see below that
    // it is gone.
    const Weak<Keeper> first = Keeper::GetInstance();
    EXPECT_EQ(first->Owner().Name(), "(singleton) Keeper");
    EXPECT_EQ(Keeper::GetInstance(), first);

    // The newcomer wins. Its arrival logs an error at once, the older instance is gone after the
    // next frames, and GetInstance() then answers with the newcomer.
    Keeper& second = SceneObject::Create("Second").AddComponent<Keeper>();
    EXPECT_THAT(TakeErrors(), ElementsAre("[Singleton] An instance of \"Keeper\" was already created"));
    RunFrames();
    EXPECT_FALSE(first);
    EXPECT_EQ(Keeper::GetInstance(), &second);

    // The two ways of destroying differ in what follows. After DestroyTemporarily() GetInstance()
    // must still give an instance, since its result is used straight away; after the plain
    // destruction it gives null and logs a warning.
    second.DestroyTemporarily();
    RunFrames();
    Keeper::GetInstance()->DestroyComponentImmediately();
    EXPECT_FALSE(Keeper::GetInstance());
    EXPECT_THAT(TakeWarnings(), ElementsAre("[Singleton] Instance 'Keeper' already destroyed on application quit. "
                                            "Won't create again - returning null."));
}

TEST_F(UtilitiesTest, APoolHandsEachLivingObjectToOneUser) {
    // The service is registered by a component, so frames must run before Service() is
    // dereferenced.
    Spawn("components: [!RegisterGlobalObjectPools {}]");
    RunFrames();
    ObjectPools& pools = *AGame::Service<ObjectPools>();
    const auto original = LoadText<SceneObject>("name: Coin");
    PooledObjects& pool = *pools.CreatePool("Coins", original, 2, true);
    // A taken id is an ordinary outcome: null when the pool was to be made, false when a finished
    // one is handed in. A missing original throws instead.
    EXPECT_EQ(pools.CreatePool("Coins", original, 2, true), nullptr);
    EXPECT_THROW(pools.CreatePool("Gems", nullptr, 2, true), std::invalid_argument);
    EXPECT_FALSE(pools.CreatePool("Coins", New<PooledObjects>()));
    EXPECT_EQ(pools.GetPoolIndex("coins"), -1) << "ids are compared exactly";

    SceneObject& first = pool.TakeOut(Vectors::UP);
    // Recycled twice on purpose: were the object stocked twice, the two TakeOut() calls that
    // follow would hand the same coin to two users.
    pool.Recycle(first);
    pool.Recycle(first);
    EXPECT_EQ(&pool.TakeOut(), &first);
    SceneObject& second = pool.TakeOut();
    EXPECT_NE(&second, &first);

    // The object is destroyed while it lies in the pool, so the pool must pass over it and give
    // out another, active one. After this, second serves for its address alone.
    pool.Recycle(second);
    second.Destroy();
    SceneObject& third = pool.TakeOut();
    EXPECT_NE(&third, &second);
    EXPECT_TRUE(third.ActiveSelf());

    // Now third lies in the pool and first is still out. Destroying the pool dooms what it holds
    // and leaves what is in use to its user.
    pool.Recycle(third);
    pools.DestroyPool("Coins");
    EXPECT_TRUE(third.IsDoomed());
    EXPECT_FALSE(first.IsDoomed());
    // A pool made without an original has nothing to copy, so taking from it throws.
    EXPECT_THROW(New<PooledObjects>()->TakeOut(), Exception);
}

TEST_F(UtilitiesTest, APoolMadeFullHandsOutItsLastObjectFirstAndTakesThemHome) {
    // Registered before the component gets its turn, so that the component finds a service in
    // place. It must then leave that service alone, and it removes itself from its object.
    const auto shared = New<ObjectPools>();
    AGame::RegisterService(shared.Get());
    SceneObject& registrar = Spawn("components: [!RegisterGlobalObjectPools {}]");
    RunFrames();
    EXPECT_EQ(AGame::Service<ObjectPools>(), shared.Get()) << "a registry in place stays";
    EXPECT_TRUE(registrar.Components().empty());

    SceneObject& home = SceneObject::Create("Home");
    PooledObjects& pool = *shared->CreatePool("Coins", LoadText<SceneObject>("name: Coin"), 3, true, &home);
    // Makes Recycle() put an object back under the pool's parent; the check on made[0] at the end
    // relies on it.
    pool.RecycleToParentTransform = true;
    ASSERT_EQ(home.ChildCount(), 3);
    std::vector<SceneObject*> made;
    // The pointers are copied in child order before anything is taken out, because TakeOut() with
    // a parent moves the coins away from home and changes this list.
    for (const Ref<SceneObject>& coin : home.Children()) {
        EXPECT_FALSE(coin->ActiveSelf());
        made.push_back(coin.Get());
    }
    SceneObject& away = SceneObject::Create("Away");
    // Counts down because the stock is given out from its end: with three coins the order is
    // made[2], made[1], made[0].
    for (int i = 2; i >= 0; --i) {
        SceneObject& coin = pool.TakeOut(&away, Keep::LocalPlacement);
        EXPECT_EQ(&coin, made[i]);
        EXPECT_TRUE(coin.ActiveSelf());
        EXPECT_EQ(coin.Parent(), &away);
    }
    // The three stocked coins are all out, so the pool makes another instead of failing.
    SceneObject& fourth = pool.TakeOut();
    EXPECT_EQ(fourth.Parent(), &home) << "a new one is made under the pool's parent";
    pool.Recycle(fourth);
    // The coin just recycled is the one in stock, so this overload must return it, with parent and
    // position set in the same call.
    SceneObject& placed = pool.TakeOut(&away, Vector3(1, 2, 3), IDENTITY_ROTATION);
    EXPECT_EQ(&placed, &fourth);
    EXPECT_EQ(placed.Parent(), &away);
    EXPECT_EQ(placed.Position(), Vector3(1, 2, 3));
    pool.Recycle(*made[0]);
    EXPECT_EQ(made[0]->Parent(), &home);
    EXPECT_FALSE(made[0]->ActiveSelf());

    // Of the coins, made[0] has been recycled and goes with its pool, while made[1] is still out
    // and stays. The id is free again afterwards.
    shared->DestroyAllPools();
    EXPECT_TRUE(made[0]->IsDoomed());
    EXPECT_FALSE(made[1]->IsDoomed()) << "one in use is its user's";
    EXPECT_EQ(shared->GetPool("Coins"), nullptr);
}

/// A state that counts how often it is read.
class ReadCounter final : public ILogicState {
public:
    // Keeps a reference to the caller's counter, which several states share and which must outlive
    // them.
    ReadCounter(bool state, int& reads) : _state(state), _reads(reads) {}
    // The comma operator counts the read first and then yields the state.
    bool GetState(const LogicParams&) override { return ++_reads, _state; }

private:
    bool _state;
    int& _reads;
};

TEST_F(UtilitiesTest, GatesCombineTheirInputs) {
    // With no inputs AND is false, so NAND is true. XOR asks for exactly one true input rather
    // than an odd number: 111 gives false, although three is odd.
    const std::tuple<const char*, std::string, bool> cases[] = {
        {"AND", "", false},  {"AND", "11", true},   {"AND", "10", false}, {"OR", "01", true}, {"OR", "00", false},
        {"XOR", "01", true}, {"XOR", "111", false}, {"NAND", "", true},   {"NOR", "", true},  {"XNOR", "11", true}};
    for (const auto& [gate, bits, expected] : cases) {
        std::string inputs;
        // Turns each bit into a constant node: "10" becomes a TRUE gate followed by a FALSE gate.
        // The quotes keep the gate names as text, since YAML may read a plain TRUE as a boolean.
        for (const char bit : bits)
            inputs += fmt::format("!GateLogicNode {{Gate: '{}'}}, ", bit == '1' ? "TRUE" : "FALSE");
        const auto node =
            LoadText<BaseLogicNode<>>(fmt::format("!GateLogicNode {{Gate: {}, Inputs: [{}]}}", gate, inputs));
        EXPECT_EQ(node->GetState(LogicParams::EMPTY), expected) << gate << ' ' << bits;
    }
    // Inputs are read in order, and only as far as the answer needs.
    int reads = 0;
    const auto inputs = [&](std::string_view bits) {
        std::vector<Ref<ReadCounter>> states;
        for (const char bit : bits) states.push_back(New<ReadCounter>(bit == '1', reads));
        return states;
    };
    // XOR over 110 is settled by the second true input, so 2 reads. AND stops at the first false
    // and OR at the first true, so 1 each. The constant TRUE looks at no input, so 0.
    const std::tuple<LogicGate, const char*, int> counted[] = {
        {LogicGate::XOR, "110", 2}, {LogicGate::AND, "01", 1}, {LogicGate::OR, "10", 1}, {LogicGate::TRUE, "0", 0}};
    for (const auto& [gate, bits, expected] : counted) {
        // The counter is shared by the cases, so it starts again from zero for each.
        reads = 0;
        LogicGates::GetState(gate, inputs(bits));
        EXPECT_EQ(reads, expected) << bits;
    }
    // A node that answers as another does, under the plain name that content knows.
    const auto single = LoadText<BaseLogicNode<>>("!SingleLogicNode {Logic: !GateLogicNode {Gate: NOR}}");
    // The inner NOR has no inputs and is therefore true, and the single node passes that on.
    EXPECT_TRUE(Cast<SingleLogicNode<>>(single.Get())->Logic());
    EXPECT_TRUE(single->GetState(LogicParams::EMPTY));
}

TEST_F(UtilitiesTest, CallbacksRunByPriorityAndAtOnceWhenLate) {
    CallbackPromise promise;
    std::string log;
    // Registered in the order c, a, b and expected as a, b, c, so the priority decides and not the
    // order of registration. The plain 0 lies between LowPriority and MaxPriority.
    promise.OnFulfilled({Self(), [&] { log += 'c'; }}, CallbackPriority::LowPriority);
    promise.OnFulfilled({Self(), [&] { log += 'a'; }}, CallbackPriority::MaxPriority);
    promise.OnFulfilled({Self(), [&] { log += 'b'; }}, 0);
    // A null callback is ignored, and the dispatch below must not stumble over it.
    promise.OnFulfilled(nullptr);
    promise.DispatchCallbacks();
    // The promise is fulfilled by now, so this one runs at once and is not kept. The second
    // dispatch repeats the three earlier ones without it: abc, then !, then abc.
    promise.OnFulfilled({Self(), [&] { log += '!'; }});
    promise.DispatchCallbacks();
    EXPECT_EQ(log, "abc!abc");

    // Clear() drops the callbacks as well as the state, which is why the dispatch below adds a
    // lone question mark and not another abc.
    promise.Clear();
    promise.OnFulfilled({Self(), [&] { log += '?'; }});
    EXPECT_EQ(promise.State(), CallbackPromiseState::Pending);
    EXPECT_EQ(log, "abc!abc") << "a cleared promise waits again";
    promise.DispatchCallbacks();
    EXPECT_EQ(log, "abc!abc?");

    // A callback that fails ends the dispatch before those after it, and the promise is not fulfilled.
    CallbackPromise failing;
    failing.OnFulfilled({Self(), [&] { log += 'x'; }}, CallbackPriority::VeryLowPriority);
    failing.OnFulfilled({Self(), [] { throw Exception("no"); }}, CallbackPriority::HighPriority);
    EXPECT_THROW(failing.DispatchCallbacks(), Exception);
    EXPECT_EQ(failing.State(), CallbackPromiseState::Pending);
    EXPECT_EQ(log, "abc!abc?");
}

TEST_F(UtilitiesTest, ALinkFallsBackFromAppToPageToDefault) {
    // The cases hold for a device that counts as Android. Without TryLink the page is passed over
    // in favour of the default. TryAppLink opens the app address first and then still falls
    // through, hence two words run together, such as "apppage".
    const std::pair<const char*, const char*> cases[] = {
        {"Platforms: [Ios], TryLink: true", "default"},
        {"Platforms: [Android]", "default"},
        {"Platforms: [Android], TryLink: true", "page"},
        {"Platforms: [Android], TryLink: true, TryAppLink: true", "apppage"},
        {"Platforms: [Android], TryAppLink: true", "appdefault"}};
    std::string opened;
    Device::UrlOpenedSignal().AddListener(Self(),
                                          [&](const std::string& url) { opened += url.substr(url.rfind('/') + 1); });
    for (const auto& [fields, expected] : cases) {
        // The text is a format string: doubled braces stand for single ones, and the lone pair
        // receives the fields of the case.
        Spawn(fmt::format(R"(
components:
  - !ExternalLinkButton
    ExternalLinkDefinition: !SimpleExternalLink
      DefaultLink: https://example.com/default
      PlatformLinkOverrides: [{{Link: "https://example.com/page", AppLink: "https://example.com/app", {}}}]
)",
                          fields))
            .GetComponent<Button>()
            ->Press();
        // Compares and empties in one step, so that nothing carries over into the next case.
        EXPECT_EQ(std::exchange(opened, {}), expected);
    }
    // A link button that goes leaves its button's listeners, as the site button does.
    for (const char* link :
         {"!ExternalLinkButton {ExternalLinkDefinition: !SimpleExternalLink {}}", "!OpenWebsiteButton {}"}) {
        SceneObject& object = Spawn(fmt::format("components: [!Button {{}}, {}]", link));
        Button& button = *object.GetComponent<Button>();
        ASSERT_FALSE(button.ClickedSignal.Listener.IsEmpty());
        // The link was listed after the Button, so it is the last component. The frames let its
        // destruction finish before the listener is checked.
        object.Components().back()->DestroyComponent();
        RunFrames();
        EXPECT_TRUE(button.ClickedSignal.Listener.IsEmpty()) << link;
    }
}

// Of two overrides for one platform the first is used, and the content checker says that the platform is listed twice;
// an override that names no platform is no part of that. An application that hands back at once, as one that is not
// installed does, leaves the page to be opened as well.
TEST_F(UtilitiesTest, ALinkTakesTheFirstOverrideOfAPlatformListedTwiceAndSaysSo) {
    AddContent("Links/Twice", R"(
!SimpleExternalLink
DefaultLink: https://example.com/default
PlatformLinkOverrides:
  - {TryLink: true, Link: https://example.com/first, Platforms: [Android, Ios]}
  - {TryLink: true, Link: https://example.com/nowhere}
  - {TryLink: true, Link: https://example.com/second, Platforms: [Ios, Android]}
)");
    std::vector<std::string> opened;
    Device::UrlOpenedSignal().AddListener(Self(), [&](const std::string& url) { opened.push_back(url); });
    const auto link = Assets::Load<SimpleExternalLink>("Links/Twice");
    EXPECT_TRUE(link->Open());
    EXPECT_EQ(link->TryGetPlatformLink(RuntimePlatform::Ios)->_Link, "https://example.com/first");
    // No override names this platform, and the one without platforms does not serve as a
    // catch-all.
    EXPECT_EQ(link->TryGetPlatformLink(RuntimePlatform::Web), nullptr);
    // The repeated platforms are reported by the content check and not on opening. Both come in a
    // single warning.
    Assets::CheckAll();
    EXPECT_THAT(TakeWarnings(), ElementsAre("There are multiple links for the same platform: [Android, Ios]"));

    EXPECT_TRUE(New<StoreAppLink>()->Open());
    EXPECT_THAT(opened, ElementsAre("https://example.com/first", "market://details", "https://example.com/store"));
}

TEST_F(UtilitiesTest, ObjectsAndLayersFollowTheirMasks) {
    // Three objects with one switch each: the test device counts as Android, so the Android switch
    // alone turns its object off.
    EXPECT_TRUE(Spawn("components: [!PlatformObjectDisabler {DisableInIos: true}]").ActiveSelf());
    EXPECT_FALSE(Spawn("components: [!PlatformObjectDisabler {DisableInAndroid: true}]").ActiveSelf());
    EXPECT_TRUE(Spawn("components: [!PlatformObjectDisabler {DisableInWebGL: true}]").ActiveSelf());
    EXPECT_EQ(Spawn("components: [!PlatformObjectDisabler {DisableInRelease: true}]").ActiveSelf(),
              Debug::IsDebugBuild());

    // The folder is made again on every read.
    EXPECT_EQ(StandardPaths::SaveDataDirectory(), Application::SaveDirectory());
    EXPECT_TRUE(std::filesystem::is_directory(StandardPaths::SaveDataDirectory()));

    const auto mask = LoadText<GlobalLayerMask>("!GlobalLayerMask {LayerMask: [Default, UI]}");
    EXPECT_TRUE(LayerExtensions::ContainsLayer(*mask, 33));
    EXPECT_FALSE(LayerExtensions::ContainsLayer(*mask, 2));
    const int bits = *mask;
    // Default is layer 0 and gives the 1. The shift binds tighter than the bar, so the UI bit is
    // built from its looked-up index first and then joined on.
    EXPECT_EQ(bits, 1 | 1 << *Layers::Find("UI"));
    EXPECT_EQ(LayerExtensions::GetCommaSeparatedLayers(*mask), "Default,UI");
    EXPECT_EQ(LayerExtensions::GetLayersForDisplay().size(), 2u);
}

TEST_F(UtilitiesTest, AToastThatFailsIsLoggedAndAnswersFalse) {
    std::vector<std::pair<std::string, bool>> shown;
    // Records before it throws, so the failing toast is in the list too. The exception must end
    // inside ShowMessage(), which turns it into one logged error and the answer false.
    Device::ToastSignal().AddListener(Self(), [&](const std::string& text, bool longDuration) {
        shown.emplace_back(text, longDuration);
        if (text == "broken") throw std::runtime_error("no toast today");
    });
    EXPECT_TRUE(AndroidToast::ShowMessage("saved", true));
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_FALSE(AndroidToast::ShowMessage("broken"));
    EXPECT_THAT(shown, ElementsAre(std::pair{std::string("saved"), true}, std::pair{std::string("broken"), false}));
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::StartsWith("[AndroidToast] "));
    EXPECT_THAT(errors[0], HasSubstr("no toast today"));
}

TEST_F(UtilitiesTest, SizesAreReadable) {
    // 1023 is the last size in bytes. 3 << 29 is 1610612736, one and a half times 1 << 30, so "1.5
    // GB". INT64_MIN has no positive counterpart in 64 bits, so it cannot simply be negated to
    // find its unit.
    const std::pair<int64_t, const char*> cases[] = {{1023, "1023 B"},    {1024, "1 KB"},   {1 << 20, "1 MB"},
                                                     {3 << 29, "1.5 GB"}, {-2048, "-2 KB"}, {INT64_MIN, "-8 EB"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(FileUtils::GetReadableBytesSize(bytes), text);
}

/// Reads the game's content folder, which project paths are measured from.
class ProjectPathTest : public KorrinTest {
public:
    ProjectPathTest() : KorrinTest(true) {}
};

TEST_F(ProjectPathTest, ProjectPathsBeginWithTheContentFolder) {
    // The generic form has forward slashes on every platform, which the joined texts below depend
    // on.
    const std::string content = Assets::Directory().generic_string();
    const std::string project = Assets::Directory().filename().string() + "/Enemies/Wisp.yaml";
    EXPECT_EQ(PathUtility::GetAbsolutePath(project), content + "/Enemies/Wisp.yaml");
    EXPECT_EQ(PathUtility::GetProjectRelativePath(PathUtility::GetAbsolutePath(project)), project);
    // A path written with backslashes is recognised, and keeps them.
    EXPECT_EQ(PathUtility::GetProjectRelativePath(content + "\\Enemies\\Wisp.yaml"),
              Assets::Directory().filename().string() + "\\Enemies\\Wisp.yaml");
    // The second path begins with the same letters as the content folder but lies in a neighbour
    // of it, so the comparison must end at a separator.
    for (const std::string& outside : {std::string("/elsewhere/Wisp.yaml"), content + "-old/Wisp.yaml"})
        EXPECT_EQ(PathUtility::GetProjectRelativePath(outside), "") << outside;
    EXPECT_EQ(PathUtility::GetFullPathWithoutExtension("Enemies/Wisp.yaml"), "Enemies/Wisp");
    EXPECT_EQ(PathUtility::GetFullPathWithoutExtension("Wisp"), "Wisp");
    EXPECT_EQ(PathUtility::ConvertPathSeparator("Enemies\\Bosses/Wisp"), "Enemies/Bosses/Wisp");
}

TEST_F(UtilitiesTest, WithoutAContentFolderNoPathIsInIt) {
    // An empty folder name is a prefix of every path, so without its own rule any path would seem
    // to lie inside.
    ASSERT_TRUE(Assets::Directory().empty());
    EXPECT_EQ(PathUtility::GetProjectRelativePath("/elsewhere/Wisp.yaml"), "");
}

TEST(UriUtilsTest, NoValueCanAddAParameter) {
    using UriUtils::Parameters;
    // Everything up to the question mark is dropped. A repeated name gets a number, so the second
    // id becomes id2. An entry without a name or without an equals sign is left out, and a broken
    // escape such as "5%" stays as written.
    EXPECT_EQ(UriUtils::DecodeParameters("open?act=shop&id=3&id=4&=x&flag&odd=5%"),
              (Parameters{{"act", "shop"}, {"id", "3"}, {"id2", "4"}, {"odd", "5%"}}));
    EXPECT_EQ(UriUtils::Encode({{"a", "x y"}, {"b", "1"}}, "p"), "p?a=x%20y&b=1");
    // The value holds each character that could split it or be decoded a second time. Coming back
    // as one equal parameter shows that "&admin=1" stayed a value and that "%41" did not turn into
    // "A".
    const Parameters hostile{{"name", "x&admin=1?%41ü"}};
    EXPECT_EQ(UriUtils::DecodeParameters(UriUtils::Encode(hostile)), hostile);
}

}  // namespace
}  // namespace Korrin
