#include "Engine/Core/EngineLocal.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using ObjectTest = EngineTest;

class INamed : public virtual Object {};

struct Link : INamed {
    Link() : Myself(this) { const Ref<Link> passing = this; }

    Weak<Link> Myself;
    Ref<Link> Next;
};

TEST_F(ObjectTest, AnObjectLastsUntilTheEndOfTheFrameThatLetsGoOfIt) {
    const size_t before = Object::LiveCount();
    const Weak<Link> dropped = New<Link>();
    const Weak<Link> rescued = New<Link>();
    const Ref<INamed> owner = rescued;
    EXPECT_TRUE(dropped);

    RunFrames();

    EXPECT_FALSE(dropped);
    EXPECT_EQ(rescued->Myself, owner);
    EXPECT_EQ(Object::LiveCount(), before + 1);
    EXPECT_NE(New<Link>(), dropped) << "A new tenant of the same slot is another object.";
    EXPECT_THAT([&] { dropped->Next = nullptr; },
                testing::ThrowsMessage<MissingObjectException>(testing::HasSubstr("Link")));
}

TEST_F(ObjectTest, ALongChainIsFreedWithoutRecursion) {
    const size_t before = Object::LiveCount();
    Ref<Link> head;
    for (int i = 0; i < 100'000; ++i) {
        const Ref<Link> link = New<Link>();
        link->Next = std::exchange(head, link);
    }
    head = nullptr;
    RunFrames();
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(ObjectTest, EngineLocalStateEndsWithTheEngine) {
    static EngineLocal<Ref<Object>> kept;
    *kept = Boxed(7);
    EXPECT_EQ(*Unbox<int>(*kept), 7);
    EXPECT_EQ(Unbox<float>(*kept), nullptr);

    Restart();

    EXPECT_FALSE(*kept);
}

}  // namespace
}  // namespace Engine
