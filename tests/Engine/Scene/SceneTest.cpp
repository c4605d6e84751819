/*
 * Checks the life of scene objects and their components: waking, enabling, updating, sleeping,
 * pausing and destroying, then copying, transforms, layers, child order and scene loading.
 * HookProbe and StepProbe append a line to the shared list of calls from their hooks, while Worker
 * counts its updates. A test sets up objects, runs frames or seconds, then takes the list and
 * compares it, so the order of hooks is checked along with their number. The list outlives a
 * single test, so the fixture empties it first, and tests take it once more to drop what their
 * setup wrote.
 */
#include "Engine/Scene/Scene.h"

#include <set>

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/CopyStock.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Time/Time.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> calls;

std::vector<std::string> TakeCalls() {
    // The exchange leaves the list empty, so an expectation sees just the calls made since the
    // last take.
    return std::exchange(calls, {});
}

// An interface without members of its own, by which a test can find components through a base
// other than Component.
class IMarked : public virtual Object {};

/// Writes down its hooks.
class HookProbe : public Component, public IMarked {
    REFLECTED(HookProbe);

public:
    // Weak, so two probes that point at each other do not keep each other alive.
    Weak<HookProbe> Friend;
    Ref<SceneObject> Template;
    bool Throws = false;
    int Steps = 0;
    int Updates = 0;

    Task<> CountFrames(CancellationToken token) {
        // The count goes up after the wait has come back, so Steps holds the frames waited through
        // to their end. A wait that is canceled adds nothing.
        for (;; ++Steps) co_await NextFrame(token);
    }

private:
    void Note(std::string_view hook) { calls.push_back(fmt::format("{} {}", hook, Owner().Name())); }
    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnDisable() override { Note("disable"); }
    // The weak reference is tested while the hook runs, so the note tells whether the friend still
    // existed at that moment.
    void OnDestroy() override { Note(Friend ? "destroy with friend" : "destroy"); }
    void OnFrameUpdate() override {
        // Counted before the throw, so an update that fails counts too.
        ++Updates;
        if (Throws) throw Exception("Broken");
    }
};

// Listing a field here lets scene text set it by name, as FAMILY does with Friend and the failing
// hook's test does with Throws.
REFLECT(HookProbe, Component) {
    FIELD(Friend);
    FIELD(Template);
    FIELD(Throws);
}

/// Writes down its physics steps, which may sleep, and may resume another's.
class StepProbe : public Component {
    REFLECTED(StepProbe);

public:
    // A sleeping step gives up its place in the list and joins at the end when woken; a paused one
    // keeps its place and goes on from there when resumed.
    void Sleep() { SleepHook(PHYSICS_STEP); }
    void Wake() { WakeHook(PHYSICS_STEP); }
    void Pause() { PauseHook(PHYSICS_STEP); }
    void Resume() { ResumeHook(PHYSICS_STEP); }

    Weak<StepProbe> Resumes;

private:
    void OnPhysicsStep() override {
        calls.push_back(fmt::format("step {}", Owner().Name()));
        // Resumes the other probe in the middle of a pass, after this one has noted its own step.
        // Whether the other still runs in that pass depends on whether its place comes later.
        if (Resumes) Resumes->Resume();
    }
};

REFLECT(StepProbe, Component) {}

/// Does one unit of its work in each update, and leaves the update's list while it has none.
class Worker : public Component {
    REFLECTED(Worker);

public:
    int Work = 0;
    int Updates = 0;

    void Give(int work) {
        Work += work;
        // Work given to a sleeping worker would lie untouched without this, as its update has left
        // the list.
        WakeHook(FRAME_UPDATE);
    }

private:
    void OnFrameUpdate() override {
        // The update that finds no work is counted as well, so a batch of n units costs n + 1
        // updates.
        ++Updates;
        if (Work == 0) return SleepHook(FRAME_UPDATE);
        --Work;
    }
};

REFLECT(Worker, Component) {}

class SceneTest : public EngineTest {
protected:
    SceneTest() { calls.clear(); }

    // The two probes refer to each other by object name, so Parent's reference has to be resolved
    // to a child that the text describes further on.
    static constexpr const char* FAMILY = R"(
name: Parent
components: [!HookProbe {Friend: "#Child"}]
children: [{name: Child, components: [!HookProbe {Friend: "#Parent"}]}])";
};

TEST_F(SceneTest, WakingWaitsForTheFirstActivationAndRunsInsideIt) {
    SceneObject& object = InstantiateInactive(*LoadText<SceneObject>(FAMILY));
    RunFrames();
    EXPECT_THAT(TakeCalls(), IsEmpty());

    object.SetActive(true);
    // All of the family wakes before any of it is enabled, and within each round the parent goes
    // before its child. An OnEnable may therefore rely on its relatives being awake.
    EXPECT_THAT(TakeCalls(), ElementsAre("wake Parent", "wake Child", "enable Parent", "enable Child"));
    RunFrames(2);
    // Two frames ran, yet the first-frame hook came once for each probe.
    EXPECT_THAT(TakeCalls(), ElementsAre("first Parent", "first Child"));

    object.SetActive(false);
    RunFrames();
    object.SetActive(true);
    RunFrames();
    // Coming back runs neither the wake nor the first-frame hook again.
    EXPECT_THAT(TakeCalls(), ElementsAre("disable Parent", "disable Child", "enable Parent", "enable Child"));
    // Two updates from the first activation, none in the inactive frame and one after the return.
    EXPECT_EQ(object.GetComponent<HookProbe>()->Updates, 3);
}

TEST_F(SceneTest, ASleepingHookIsSkippedUntilWokenAndRunsOnceAFrame) {
    Worker& worker = SceneObject::Create("Worker").AddComponent<Worker>();
    worker.Give(2);
    RunFrames(5);
    EXPECT_EQ(worker.Work, 0);
    EXPECT_EQ(worker.Updates, 3) << "two units of work, then one update that finds none";

    // Waking twice lists it once.
    worker.Give(1);
    worker.Give(1);
    RunFrames(4);
    // The 3 updates from before and 3 more: two for the two units and one that finds nothing.
    EXPECT_EQ(worker.Updates, 6);

    // Woken while disabled, it waits for its enabling; enabled while asleep, it looks for work once.
    worker.SetEnabled(false);
    worker.Give(1);
    RunFrames(2);
    // The unit waits in Work, and the two frames leave the count at 6.
    EXPECT_EQ(worker.Updates, 6);
    worker.SetEnabled(true);
    RunFrames(3);
    EXPECT_EQ(worker.Work, 0);
    // One update for the unit given while disabled and one that finds nothing bring 6 to 8.
    EXPECT_EQ(worker.Updates, 8);
    // Asleep, enabling it again does not wake it.
    worker.SetEnabled(false);
    worker.SetEnabled(true);
    RunFrames(3);
    EXPECT_EQ(worker.Updates, 8);
}

TEST_F(SceneTest, ADestroyedChildLeavesAtOnceAndDiesAtTheEndOfTheFrame) {
    SceneObject& holder = SceneObject::Create("Holder");
    holder.SetPosition({5, 0, 0});
    const Weak<SceneObject> object = &Spawn(FAMILY, &holder);
    // A strong reference to the component, held past the destruction to show what can still be
    // reached through it.
    const Ref<HookProbe> kept = object->GetComponent<HookProbe>();
    RunFrames();
    TakeCalls();

    object->Destroy();
    EXPECT_EQ(holder.ChildCount(), 0);
    // The object has left its parent already but still exists, until the frame that runs next
    // ends.
    EXPECT_TRUE(object);
    RunFrames();

    // Both are disabled before either is destroyed, and each one's friend still exists during its
    // destroy hook, so the hooks may use their relatives.
    EXPECT_THAT(TakeCalls(), ElementsAre("disable Parent", "disable Child", "destroy with friend Parent",
                                         "destroy with friend Child"));
    EXPECT_FALSE(object);
    // A strong reference tests false as well once its object is destroyed, though it keeps the
    // memory.
    EXPECT_FALSE(kept);
    EXPECT_THROW(object->Name(), MissingObjectException);
    // Through the strong reference the owner can still be asked. It reports the world place it had
    // under the holder, although it left the holder when it was destroyed.
    EXPECT_EQ(kept->Owner().Position(), Vector3(5, 0, 0));
}

TEST_F(SceneTest, EveryObjectStartsACacheLineAlsoInTheSlotsOfFreedOnes) {
    const auto make = [](int count) {
        std::vector<SceneObject*> objects;
        for (int index = 0; index < count; ++index) {
            objects.push_back(&SceneObject::Create(fmt::format("Object{}", index)));
            objects.back()->SetPosition({static_cast<float>(index), 0, 0});
        }
        return objects;
    };
    const auto misplaced = [](const std::vector<SceneObject*>& objects) {
        // Counts the addresses that are not multiples of 64, the size of a cache line here.
        return std::ranges::count_if(objects,
                                     [](SceneObject* object) { return reinterpret_cast<uintptr_t>(object) % 64 != 0; });
    };
    // More than a run of slots, and then again in the places that the first ones leave.
    const std::vector<SceneObject*> first = make(150);
    EXPECT_EQ(misplaced(first), 0);
    for (SceneObject* object : first) object->Destroy();
    // Destroyed objects go at the end of the frame, so without this frame their slots would not be
    // free for the second batch.
    RunFrames();
    // 50 more than were freed, so the second batch can't fit in the old places alone.
    const std::vector<SceneObject*> second = make(200);
    EXPECT_EQ(misplaced(second), 0);
    // A set drops duplicates, so a slot handed out twice would make it smaller than 200.
    EXPECT_EQ(std::set(second.begin(), second.end()).size(), 200u);
    // Looks at the first object, the 150th and the last; a position overwritten by a neighbor
    // would not match its index.
    for (int index : {0, 149, 199}) EXPECT_EQ(second[index]->Position(), Vector3(index, 0, 0));
}

TEST_F(SceneTest, CopiesPointInsideThemselvesAndShareWhatIsOutside) {
    SceneObject& original = Spawn(FAMILY);
    const Ref<SceneObject> outside = LoadText<SceneObject>("name: Outside");
    original.GetComponent<HookProbe>()->Template = outside;

    // Copying a component copies its whole object with the children, and returns the component's
    // counterpart in the copy.
    HookProbe& copy = Instantiate(*original.GetComponent<HookProbe>());

    EXPECT_NE(&copy.Owner(), &original);
    EXPECT_EQ(&copy.Friend->Owner(), copy.Owner().Find("Child"));
    // Parent's copy points at Child's copy, which points back at Parent's copy and not at the
    // original.
    EXPECT_EQ(copy.Friend->Friend, &copy);
    // The template lies outside the copied family, so both hold the same object.
    EXPECT_EQ(copy.Template, outside);
    // The search includes the object it starts from: one probe on the parent and one on the child.
    EXPECT_EQ(copy.Owner().GetComponentsInChildren<IMarked>().size(), 2u);
}

TEST_F(SceneTest, AStockedCopyWakesWhenTakenAsANewCopyWouldAndIsMadeAgainAfterwards) {
    const Ref<SceneObject> original = LoadText<SceneObject>(FAMILY);
    SceneObject& holder = SceneObject::Create("Holder");
    holder.SetPosition({5, 0, 0});
    CopyStock stock;
    // Counted after the original, the holder and the stock exist, so later growth comes from the
    // copies alone.
    const size_t live = Object::LiveCount();
    stock.Keep({{original.Get(), 2}});
    RunFrames(2);
    EXPECT_THAT(TakeCalls(), IsEmpty()) << "a waiting copy is in no scene";
    EXPECT_EQ(stock.Waiting(*original), 2);
    stock.Keep({});
    // A frame has to end before the copies let go are gone from the live count.
    RunFrames();
    EXPECT_EQ(Object::LiveCount(), live) << "copies let go leave nothing behind: " << Object::DescribeLive();
    EXPECT_THAT(TakeCalls(), IsEmpty()) << "and run no hook, as they never woke";

    stock.Keep({{original.Get(), 2}});
    SceneObject& copy = stock.Instantiate(*original, {1, 2, 3}, IDENTITY_ROTATION, &holder);
    EXPECT_THAT(TakeCalls(), ElementsAre("wake Parent", "wake Child", "enable Parent", "enable Child"));
    EXPECT_EQ(copy.Parent(), &holder);
    // The place given is a world place: the holder at x = 5 does not shift it.
    EXPECT_EQ(copy.Position(), Vector3(1, 2, 3));
    EXPECT_EQ(&copy.GetComponent<HookProbe>()->Friend->Owner(), copy.Find("Child"));
    EXPECT_EQ(stock.Waiting(*original), 1);

    EXPECT_TRUE(stock.Restock());
    EXPECT_FALSE(stock.Restock()) << "one copy at a time, up to the count";
    EXPECT_EQ(stock.Waiting(*original), 2);

    // Counts kept later are reached one copy at a time.
    stock.KeepLater({{original.Get(), 1}});
    // The count fell from 2 to 1, so this step drops a waiting copy; letting go is spread over
    // calls just as making is.
    EXPECT_TRUE(stock.Restock());
    EXPECT_EQ(stock.Waiting(*original), 1);
    stock.KeepLater({{original.Get(), 2}});
    // A raised count changes nothing by itself; the copy comes with the next restock.
    EXPECT_EQ(stock.Waiting(*original), 1);
    EXPECT_TRUE(stock.Restock());
    EXPECT_EQ(stock.Waiting(*original), 2);

    // Beyond the stock a copy is made on the spot.
    TakeCalls();
    for (int taken = 0; taken < 3; ++taken) stock.Instantiate(*original, {}, IDENTITY_ROTATION, &holder);
    // One child from the earlier take and three from this loop, of which two came from the stock
    // and the third was made new.
    EXPECT_EQ(holder.ChildCount(), 4);
    EXPECT_EQ(stock.Waiting(*original), 0);
    // A copy from the stock and a fresh one each wake their child once, when they are taken.
    EXPECT_EQ(std::ranges::count(TakeCalls(), "wake Child"), 3);
}

TEST_F(SceneTest, ARoutineStopsWithItsObjectButNotWithItsComponent) {
    HookProbe& probe = SceneObject::Create("Object").AddComponent<HookProbe>();
    // The routine takes its token from the probe and is counting frames by the time the component
    // is disabled.
    const Task<> routine = probe.CountFrames(probe.RoutineToken());
    probe.SetEnabled(false);
    RunFrames(3);
    // Deactivating the object cancels the token. Activating it again does not bring the routine
    // back, so Steps stays at the 3 frames from before.
    probe.Owner().SetActive(false);
    probe.Owner().SetActive(true);
    RunFrames(3);

    EXPECT_EQ(probe.Steps, 3);
    EXPECT_EQ(routine.Status(), TaskStatus::Canceled);
}

TEST_F(SceneTest, ASleepingPhysicsStepSleepsWhileItsComponentComesAndGoesAndRejoinsAtTheEnd) {
    auto& first = SceneObject::Create("First").AddComponent<StepProbe>();
    SceneObject::Create("Second").AddComponent<StepProbe>();
    // Lets both probes pass their first frame, so that they stand in the list before one of them
    // sleeps.
    RunFrames();
    first.Sleep();
    // Enabling puts a component back in its lists, which must not wake a step that was put to
    // sleep by hand. Both ways of leaving are tried: by the component and by its object.
    first.SetEnabled(false);
    first.SetEnabled(true);
    first.Owner().SetActive(false);
    first.Owner().SetActive(true);
    // Asleep before its first frame, it never steps.
    SceneObject::Create("Third").AddComponent<StepProbe>().Sleep();
    TakeCalls();

    RunSeconds(0.1);
    const std::vector<std::string> asleep = TakeCalls();
    EXPECT_THAT(asleep, testing::Not(IsEmpty()));
    EXPECT_THAT(asleep, testing::Each(std::string("step Second")));

    first.Wake();
    first.Wake();
    RunSeconds(0.1);
    const std::vector<std::string> steps = TakeCalls();
    ASSERT_GE(steps.size(), 2u);
    // First was made before Second but rejoined last, so it now steps after it.
    EXPECT_THAT(std::vector(steps.begin(), steps.begin() + 2), ElementsAre("step Second", "step First"));
    // Equal times hold equal numbers of steps, and each step now has two calls instead of one. Had
    // the second Wake listed First twice, there would be three.
    EXPECT_EQ(steps.size(), 2 * asleep.size());
}

TEST_F(SceneTest, APausedPhysicsStepKeepsItsPlaceWhileTheListCloses) {
    const auto firstSteps = [](const std::vector<std::string>& steps, size_t count) {
        // Returns the whole list when it is shorter than asked for, so a missing step fails the
        // comparison instead of reading past the end.
        return steps.size() < count ? steps : std::vector(steps.begin(), steps.begin() + count);
    };
    auto& first = SceneObject::Create("First").AddComponent<StepProbe>();
    SceneObject::Create("Second").AddComponent<StepProbe>();
    auto& third = SceneObject::Create("Third").AddComponent<StepProbe>();
    RunFrames();
    third.Pause();
    // Leaving makes a hole before the paused one, and closing it moves the paused one's place.
    first.SetEnabled(false);
    // Gives the list a chance to close the hole before First comes back at the end. The order is
    // then Second, Third (paused), First.
    RunFrames();
    first.SetEnabled(true);
    TakeCalls();
    RunSeconds(0.1);
    const std::vector<std::string> paused = TakeCalls();
    EXPECT_THAT(firstSteps(paused, 2), ElementsAre("step Second", "step First"));
    EXPECT_THAT(paused, testing::Each(testing::Ne("step Third")));

    third.Resume();
    third.Resume();
    RunSeconds(0.1);
    const std::vector<std::string> resumed = TakeCalls();
    EXPECT_THAT(firstSteps(resumed, 3), ElementsAre("step Second", "step Third", "step First"));
    // Two calls for each step become three: 10 calls while paused would mean 5 steps and so 15
    // calls now. Resuming twice must not list Third twice.
    EXPECT_EQ(resumed.size(), paused.size() / 2 * 3);

    // A pause lasts across disabling and enabling, which move it to the end as ever.
    third.Pause();
    // Leaving and coming back gives Third a new place behind First, and the pause has to go with
    // it.
    third.SetEnabled(false);
    third.SetEnabled(true);
    RunSeconds(0.1);
    EXPECT_THAT(TakeCalls(), testing::Each(testing::Ne("step Third")));
    third.Resume();
    RunSeconds(0.1);
    EXPECT_THAT(firstSteps(TakeCalls(), 3), ElementsAre("step Second", "step First", "step Third"));
}

TEST_F(SceneTest, APassStepsOverRunsOfPausedMembersAndStillMeetsThoseResumedOnTheWay) {
    // Over three lines' worth of the list's column of kinds, nearly all of them paused.
    std::vector<StepProbe*> probes;
    for (int i = 0; i < 200; ++i) probes.push_back(&SceneObject::Create(std::to_string(i)).AddComponent<StepProbe>());
    RunFrames();
    for (StepProbe* probe : probes) probe->Pause();
    // The calls of the first physics step from now on.
    const auto nextStep = [this] {
        TakeCalls();
        // A frame need not hold a physics step, so frames run until one writes something. The
        // limit of ten ends the wait when all probes are paused.
        for (int frame = 0; frame < 10 && calls.empty(); ++frame) RunFrames();
        // A frame may also hold several steps. The first name turns up again where the second step
        // starts, so the list is cut there: 0, 5, 0, 5 gives 0, 5.
        return calls.empty() ? calls : std::vector(calls.begin(), std::find(calls.begin() + 1, calls.end(), calls[0]));
    };
    EXPECT_THAT(nextStep(), IsEmpty());

    for (const int i : {0, 5, 199}) probes[i]->Resume();
    // One resumed by a member before it, among members that are all paused, runs in the same pass.
    probes[5]->Resumes = probes[70];
    // Probe 3 stands before 199, so the pass has gone by its place when it is resumed.
    probes[199]->Resumes = probes[3];
    // Probe 70 was resumed by 5 and runs in the same pass; 3 has to wait for the next one, where
    // it appears in its own place.
    EXPECT_THAT(nextStep(), ElementsAre("step 0", "step 5", "step 70", "step 199"));
    EXPECT_THAT(nextStep(), ElementsAre("step 0", "step 3", "step 5", "step 70", "step 199"));

    // Half of them leave, and once their holes have closed after the next pass, one that runs stands among the first,
    // which are all paused now.
    probes[199]->Resumes = nullptr;
    for (const int i : {0, 3, 5}) probes[i]->Pause();
    probes[150]->Resume();
    // Probes 0 to 9 and 110 to 199 remain. Once the holes close, 150 moves from place 150 to place
    // 50, and 199 to place 99. Probe 70 is among those that leave.
    for (int i = 10; i < 110; ++i) probes[i]->SetEnabled(false);
    EXPECT_THAT(nextStep(), ElementsAre("step 150", "step 199"));
    // The same answer again, now that the places have moved: the marks for paused members must
    // have moved along with them.
    EXPECT_THAT(nextStep(), ElementsAre("step 150", "step 199"));
    probes[3]->Resume();
    probes[199]->Pause();
    EXPECT_THAT(nextStep(), ElementsAre("step 3", "step 150"));
}

TEST_F(SceneTest, HooksKeepTheirOrderWhenTheListCloses) {
    std::vector<Component*> members;
    for (int i = 0; i < 12; ++i) members.push_back(&SceneObject::Create(std::to_string(i)).AddComponent<StepProbe>());
    RunFrames();
    // Half of them leave, which closes the holes at the end of the next step.
    for (int i : {1, 2, 4, 6, 7, 10}) members[i]->SetEnabled(false);
    TakeCalls();
    // The first round steps over the holes, the second runs after they have closed.
    for (int step = 0; step < 2; ++step) {
        // The last member stays enabled, so its call marks the end of a step.
        const std::string last = "step 11";
        while (std::ranges::count(calls, last) == 0) RunFrames();
        const auto end = std::ranges::find(calls, last) + 1;
        const std::vector<std::string> steps(calls.begin(), end);
        EXPECT_THAT(steps, ElementsAre("step 0", "step 3", "step 5", "step 8", "step 9", "step 11"));
        // Removes one step alone, since the frames may have run further ones, which the next round
        // then reads.
        calls.erase(calls.begin(), end);
    }
}

TEST_F(SceneTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    Spawn("components: [!HookProbe {Throws: true}]");
    SceneObject& next = Spawn("components: [!HookProbe {}]");
    RunFrames();

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Broken")));
    // The probe made after the failing one still got its update in the same frame.
    EXPECT_EQ(next.GetComponent<HookProbe>()->Updates, 1);
}

TEST_F(SceneTest, TransformsFollowTheirParentsAndSurviveAMove) {
    SceneObject& parent =
        Spawn("{position: [1, 0, 0], rotation: [0, 90, 0], scale: 2, children: [{position: [0, 0, 1]}]}");
    SceneObject& child = parent.Child(0);
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0) and
    // moved by the parent's (1, 0, 0).
    EXPECT_LT(Distance(child.Position(), {3, 0, 0}), 1e-5f);

    parent.SetLocalPosition({0, 4, 0});
    child.SetParent(nullptr);
    // Leaving a parent keeps the world placement: with the parent at (0, 4, 0) the child stood at
    // (2, 4, 0) with scale 2, and these become its local values.
    EXPECT_LT(Distance(child.LocalPosition(), {2, 4, 0}), 1e-5f);
    EXPECT_EQ(child.LocalScale(), Vector3(2));
    EXPECT_THROW(parent.SetParent(&parent), Exception);
}

TEST_F(SceneTest, AMoveReachesEveryDescendantWhicheverIsReadFirst) {
    SceneObject& top = Spawn("{children: [{position: [1, 0, 0], children: [{position: [0, 1, 0]}]}, {}]}");
    SceneObject& middle = top.Child(0);
    SceneObject& bottom = middle.Child(0);
    SceneObject& aside = top.Child(1);
    const uint32_t before = bottom.TransformVersion();

    aside.SetLocalPosition({9, 9, 9});
    EXPECT_EQ(bottom.TransformVersion(), before) << "a sibling's move is not a move";
    top.SetLocalPosition({0, 0, 5});
    EXPECT_NE(bottom.TransformVersion(), before);
    // The grandchild is read before its parent, so it can't rely on the middle object having been
    // brought up to date by an earlier read.
    EXPECT_EQ(bottom.Position(), Vector3(1, 1, 5));
    EXPECT_EQ(middle.Position(), Vector3(1, 0, 5));

    top.SetLocalRotation(AngleAxis(90, Vector3(0, 0, 1)));
    middle.SetLocalPosition({2, 0, 0});
    // The turn takes the middle object's (2, 0, 0) to (0, 2, 0) and the bottom's (0, 1, 0) to (-1,
    // 0, 0); with top's z of 5 the sum is (-1, 2, 5).
    EXPECT_LT(Distance(bottom.Position(), {-1, 2, 5}), 1e-5f);

    // Keeps the local values instead of the world place, so the object jumps to (0, 1, 0) as seen
    // from its new parent.
    bottom.SetParent(&aside, Keep::LocalPlacement);
    EXPECT_LT(Distance(bottom.Position(), aside.TransformPoint({0, 1, 0})), 1e-5f);
}

// Under parents turned and scaled unevenly, where the order of a sum changes its last bits.
TEST_F(SceneTest, WhereAnObjectStandsIsItsMatrixsLastColumnToTheBitWhicheverIsReadFirst) {
    // Two families get identical values in each round. One is asked for its position first, the
    // other for its matrix, so both ways of computing start from stale values.
    SceneObject& placeFirst = Spawn("children: [{}]").Child(0);
    SceneObject& matrixFirst = Spawn("children: [{}]").Child(0);
    RandomGenerator random(5);
    const auto anywhere = [&] { return random.OnUnitSphere() * random.Range(0.0f, 40.0f); };
    for (int i = 0; i < 200; ++i) {
        const Vector3 parentPlace = anywhere(), place = anywhere(), point = anywhere();
        const Quaternion parentTurn = FromEuler(anywhere() * 9.0f), turn = FromEuler(anywhere() * 9.0f);
        const Vector3 parentScale(random.Range(0.1f, 3.0f), random.Range(0.1f, 3.0f), random.Range(0.1f, 3.0f));
        for (SceneObject* object : {&placeFirst, &matrixFirst}) {
            object->Parent()->SetLocalPosition(parentPlace);
            object->Parent()->SetLocalRotation(parentTurn);
            object->Parent()->SetLocalScale(parentScale);
            object->SetLocalPosition(place);
            object->SetLocalRotation(turn);
        }
        const Vector3 position = placeFirst.Position();
        const Vector3 transformed = placeFirst.TransformPoint(point);
        const Matrix4 matrix = matrixFirst.LocalToWorld();
        ASSERT_EQ(position, Vector3(matrix[3])) << i;
        ASSERT_EQ(transformed, Vector3(matrix * Vector4(point, 1))) << i;
        // Now each is asked for what the other computed first; the answers must match exactly,
        // whatever was read before.
        ASSERT_EQ(placeFirst.LocalToWorld(), matrix) << i;
        ASSERT_EQ(matrixFirst.Position(), position) << i;
        // Going through the parent rounds in another order, so here a small distance is allowed.
        ASSERT_LT(Distance(position, placeFirst.Parent()->TransformPoint(place)), 1e-3f) << i;
        ASSERT_LT(Distance(transformed, placeFirst.TransformPointThroughParent(point)), 1e-3f) << i;
    }
}

TEST_F(SceneTest, AnObjectTakesEveryLayerAndNoOtherNumber) {
    SceneObject& object = SceneObject::Create("Object");
    object.SetLayer(Layers::COUNT - 1);
    EXPECT_EQ(object.Layer(), Layers::COUNT - 1);
    EXPECT_THROW(object.SetLayer(Layers::COUNT), Exception);
    EXPECT_THROW(object.SetLayer(-1), Exception);
    // The refused numbers left the earlier layer in place.
    EXPECT_EQ(object.Layer(), Layers::COUNT - 1);
}

TEST_F(SceneTest, ChildrenKeepTheirOrderWhicheverEndTheyLeaveFrom) {
    SceneObject& parent = SceneObject::Create("Parent");
    std::vector<std::string> expected;
    std::vector<SceneObject*> made;
    const auto add = [&] {
        // Objects taken out stay in the list of made ones, so its size gives each new child a name
        // not used before.
        made.push_back(&SceneObject::Create(std::to_string(made.size()), &parent));
        expected.push_back(made.back()->Name());
    };
    // Each child also tells its own place, which it remembers from where it was put and which later removals move.
    const auto names = [&] {
        std::vector<std::string> seen;
        for (const Ref<SceneObject>& child : parent.Children()) {
            EXPECT_EQ(child->SiblingIndex(), std::ssize(seen)) << child->Name();
            seen.push_back(child->Name());
        }
        return seen;
    };
    // Removes the child from the expected names and from the parent alike, finding the object by
    // its name and not by its index.
    const auto take = [&](size_t index) {
        const std::string name = expected.at(index);
        expected.erase(expected.begin() + static_cast<ptrdiff_t>(index));
        (*std::ranges::find(made, name, &SceneObject::Name))->SetParent(nullptr);
    };

    for (int i = 0; i < 40; ++i) add();
    // First in, first out, as a pool's folder of shots goes, with the odd one from the middle and the end.
    for (int round = 0; round < 200; ++round) {
        // The middle goes in rounds 3, 10, 17 and so on, the end in rounds such as 5 and 16, and
        // otherwise the first.
        take(round % 7 == 3 ? expected.size() / 2 : round % 11 == 5 ? expected.size() - 1 : 0);
        add();
        // Sixteen of the 200 rounds take one child more than they add, so the parent shrinks from
        // 40 children to 24 and index 5 stays in range.
        if (round % 13 == 0) take(1);
        if (round % 17 == 0) {
            // The first child moves to index 5 and the five after it each move up one, which the
            // rotation of the first six names repeats.
            parent.Child(0).SetSiblingIndex(5);
            std::rotate(expected.begin(), expected.begin() + 1, expected.begin() + 6);
        }
        ASSERT_EQ(names(), expected) << "round " << round;
    }
    EXPECT_EQ(parent.Child(3).SiblingIndex(), 3);
    EXPECT_EQ(parent.ChildCount(), static_cast<int>(expected.size()));
}

TEST_F(SceneTest, ASingleLoadReplacesEverySceneButThePersistentOne) {
    AddContent(
        "Scenes/A",
        "scene: [{name: One, components: [!HookProbe {Friend: '#Two'}]}, {name: Two, components: [!HookProbe {}]}]");
    const Weak<Scene> first = &Scene::Load("Scenes/A", LoadSceneMode::Single);
    EXPECT_THAT(TakeCalls(), ElementsAre("wake One", "wake Two", "enable One", "enable Two"));
    const Weak<SceneObject> kept = first->Roots()[1];
    kept->MoveToScene(Scene::Persistent());
    Await(Scene::LoadAsync("Scenes/A", LoadSceneMode::Additive));
    EXPECT_THROW(Scene::Load("Scenes/Missing", LoadSceneMode::Single), Exception);
    // The failed single load has unloaded nothing: the first scene and the added one are both
    // there. The persistent scene is not part of this list.
    EXPECT_EQ(Scene::All().size(), 2u);

    Scene& last = Scene::Load("Scenes/A", LoadSceneMode::Single);

    EXPECT_THAT(Scene::All(), ElementsAre(&last));
    EXPECT_EQ(&Scene::Active(), &last);
    EXPECT_FALSE(first);
    // Two was moved to the persistent scene, so it outlives the scene it was loaded with.
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace Engine
