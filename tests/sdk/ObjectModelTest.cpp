/*
 * Checks the object model's bosses: two implementation factories are registered and bound to one
 * class ID, a boss is created through one interface, and the other interfaces are reached by
 * querying from a pointer already held. The global counter of live implementations lets the test
 * check that implementations are made only when first asked for, that each boss keeps one per
 * interface, and that all of them go when the last InterfacePtr is released.
 */
#include <gtest/gtest.h>

#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"

namespace {

class ICounter : public IPMUnknown {
public:
    // The default interface ID: AddInterface binds it below, and the UseDefaultIID queries ask for
    // it.
    static constexpr PMIID kDefaultIID{0x9000};
    virtual int Next() = 0;
};
class IName : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID{0x9001};
    virtual const char* Name() const = 0;
};

// Each Counter or Namer constructor raises this and each destructor lowers it, so it holds how
// many implementations are alive; the test expects it to return to zero.
int gLive = 0;

class Counter : public CPMUnknown<ICounter> {
public:
    explicit Counter(Boss* b) : CPMUnknown<ICounter>(b) { ++gLive; }
    ~Counter() override { --gLive; }
    // The first call returns 1 and the next returns 2, so the running count shows whether two
    // pointers reach the same Counter.
    int Next() override { return ++n_; }
    int n_ = 0;
};
class Namer : public CPMUnknown<IName> {
public:
    explicit Namer(Boss* b) : CPMUnknown<IName>(b) { ++gLive; }
    ~Namer() override { --gLive; }
    const char* Name() const override { return "counter"; }
};

constexpr ClassID kTestBoss{0x9100};
constexpr ImplementationID kCounterImpl{0x9200};
constexpr ImplementationID kNameImpl{0x9201};

TEST(ObjectModel, BossLifecycleAndQueries) {
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<Counter>(kCounterImpl, "kCounterImpl"));
    om.RegisterFactory(MakeFactory<Namer>(kNameImpl, "kNameImpl"));
    om.AddInterface(kTestBoss, ICounter::kDefaultIID, kCounterImpl);
    om.AddInterface(kTestBoss, IName::kDefaultIID, kNameImpl);
    {
        // Only the ICounter implementation is asked for here, so the Namer is not built yet and
        // gLive is 1, not 2.
        InterfacePtr<ICounter> c(om.CreateObject<ICounter>(kTestBoss));
        ASSERT_TRUE(c);
        EXPECT_EQ(gLive, 1) << "implementations are made on demand";
        EXPECT_EQ(c->Next(), 1);
        // Querying for IName from the ICounter pointer builds the Namer on the boss that c belongs
        // to.
        InterfacePtr<IName> n(c, UseDefaultIID());
        ASSERT_TRUE(n);
        EXPECT_STREQ(n->Name(), "counter");
        // The query goes back from the IName pointer to ICounter, and Next returns 2 rather than
        // 1: it reaches the Counter that c used, not a new one.
        InterfacePtr<ICounter> again(n, UseDefaultIID());
        EXPECT_EQ(again->Next(), 2) << "one implementation per interface and boss";
        EXPECT_FALSE(InterfacePtr<ICounter>(c, PMIID(0x9999))) << "unknown interface";
    }
    EXPECT_EQ(gLive, 0) << "the last reference destroys the boss and its implementations";
    // No interface was added for class ID 0x9101 here, so creating it yields null rather than an
    // empty boss.
    EXPECT_EQ(om.CreateObject(ClassID(0x9101), ICounter::kDefaultIID), nullptr);
}

}  // namespace
