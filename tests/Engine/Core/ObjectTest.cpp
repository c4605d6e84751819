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

class IShining : public virtual Object {
public:
    virtual int Light() const = 0;
};
class ISpoken : public virtual Object {};

// The same interfaces at other distances from the object's base.
struct Lamp : INamed, IShining {
    int Light() const override { return 1; }
};
struct Beacon : ISpoken, INamed, IShining {
    int Light() const override { return 2; }
    int Lenses[5]{};
};

/// Asks, while its base part is being made, what it is: not yet something that shines.
struct Herald : virtual Object {
    Herald() : ShoneWhileMade(Cast<IShining>(this) != nullptr) {}
    bool ShoneWhileMade;
};
struct LitHerald : Herald, IShining {
    int Light() const override { return 3; }
};

TEST_F(ObjectTest, ACastAnswersAsTheLanguageDoesForEveryClassEveryTimeAndWhileTheObjectIsMade) {
    const Ref<Object> lamp = New<Lamp>();
    const Ref<Object> beacon = New<Beacon>();
    const Ref<Object> link = New<Link>();
    // The second pass, and every change of class within one, is answered from what the first has found.
    for (int pass = 0; pass < 2; ++pass) {
        for (Object* object : {lamp.Get(), beacon.Get(), link.Get(), lamp.Get(), link.Get(), beacon.Get()}) {
            EXPECT_EQ(Cast<IShining>(object), dynamic_cast<IShining*>(object)) << object->TypeName();
            EXPECT_EQ(Cast<INamed>(object), dynamic_cast<INamed*>(object)) << object->TypeName();
            EXPECT_EQ(Cast<ISpoken>(object), dynamic_cast<ISpoken*>(object)) << object->TypeName();
            EXPECT_EQ(Cast<Object>(object), object);
        }
    }
    EXPECT_EQ(Cast<IShining>(beacon)->Light(), 2);
    EXPECT_EQ(Cast<IShining>(static_cast<const Object*>(lamp.Get()))->Light(), 1);
    EXPECT_EQ(Cast<IShining>(static_cast<Object*>(nullptr)), nullptr);
    EXPECT_FALSE(Cast<IShining>(Weak<Object>(link)));

    for (int made = 0; made < 2; ++made) {
        const Ref<LitHerald> herald = New<LitHerald>();
        EXPECT_FALSE(herald->ShoneWhileMade);
        EXPECT_EQ(Cast<IShining>(Ref<Object>(herald))->Light(), 3);
    }
}

template <int N>
class IFacet : public virtual Object {};
/// Each kind has two facets of the twenty, at distances that differ from kind to kind.
template <int N>
struct Facetted : IFacet<N % 20>, INamed, IFacet<(N * 7 + 3) % 20> {};

template <int N>
void ExpectFacetAsTheLanguageSays(Object& object) {
    EXPECT_EQ(Cast<IFacet<N>>(&object), dynamic_cast<IFacet<N>*>(&object)) << object.TypeName();
}

template <int... Facets>
void ExpectEveryFacetAsTheLanguageSays(Object& object, std::integer_sequence<int, Facets...>) {
    (ExpectFacetAsTheLanguageSays<Facets>(object), ...);
}

TEST_F(ObjectTest, CastsStayRightWhileTheRememberedAnswersOutgrowTheirRoom) {
    // Forty classes asked about twenty targets: more pairs than the first room holds.
    std::vector<Ref<Object>> objects;
    [&]<int... Kinds>(std::integer_sequence<int, Kinds...>) {
        (objects.push_back(New<Facetted<Kinds>>()), ...);
    }(std::make_integer_sequence<int, 40>());
    for (int pass = 0; pass < 2; ++pass) {
        for (const Ref<Object>& object : objects) {
            ExpectEveryFacetAsTheLanguageSays(*object, std::make_integer_sequence<int, 20>());
            EXPECT_EQ(Cast<INamed>(object.Get()), dynamic_cast<INamed*>(object.Get()));
        }
    }
}

TEST_F(ObjectTest, EngineLocalStateEndsWithTheEngine) {
    static EngineLocal<Ref<Object>> kept;
    *kept = Boxed(7);
    EXPECT_EQ(*Unbox<int>(*kept), 7);
    EXPECT_EQ(Unbox<float>(*kept), nullptr);

    Restart();

    EXPECT_FALSE(*kept);
}

template <class TFirst = void, class TSecond = void>
class AShelf : public Object {};

TEST_F(ObjectTest, AMissingObjectIsNamedAsTheProgramNamesItsType) {
    for (const auto& [spelt, shown] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"Engine::(anonymous namespace)::AShelf<void, void>", "AShelf"},
             {"Engine::(anonymous namespace)::AShelf<>", "AShelf"},
             {"Korrin::AShelf<Korrin::Box<int>, void>", "AShelf<Box<int>>"},
             {"AShelf<void, int>", "AShelf<void, int>"},
             {"Map<Key, std::vector<void *>>", "Map<Key, vector<void *>>"},
             {"Call<std::function<void ()>>", "Call<function<void ()>>"},
         }) {
        EXPECT_EQ(ShortenTypeName(spelt), shown);
    }
    EXPECT_EQ(ShortTypeName(typeid(AShelf<>)), "AShelf");
    const Weak<AShelf<>> gone;
    try {
        static_cast<void>(gone.operator->());
        ADD_FAILURE();
    } catch (const MissingObjectException& error) {
        EXPECT_STREQ(error.what(), "The AShelf is missing or has been destroyed");
    }
}

}  // namespace
}  // namespace Engine
