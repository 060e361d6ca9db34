#include "persistence/ProtectedDouble.h"
#include "persistence/ProtectedInt.h"
#include "persistence/ProtectedLong.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <bit>

namespace sp {
namespace {

const char* const kEqualsError =
    "Trying to compare ProtectedValue with a basic type value via Equals. This will "
    "fail even if the values are identical.";

template <class T> class ProtectedValueTest : public ::testing::Test {
protected:
    test::TestWorld world{77};
};

template <class P, class V> struct Case {
    using Protected = P;
    using Plain = V;
};
using Types =
    ::testing::Types<Case<ProtectedInt, int>, Case<ProtectedLong, int64_t>, Case<ProtectedDouble, double>>;
TYPED_TEST_SUITE(ProtectedValueTest, Types);

TYPED_TEST(ProtectedValueTest, MasksTheValueWithAFreshKeyPerNewValue) {
    using P = typename TypeParam::Protected;
    using V = typename TypeParam::Plain;
    P a(V(1234)), b(V(1234));
    EXPECT_EQ(a.Get(), V(1234));
    EXPECT_NE(a.rawKey(), b.rawKey());
    // The plain number never sits in memory: the masked field differs from its bits.
    if constexpr (std::is_same_v<V, double>)
        EXPECT_NE(a.rawValue(), std::bit_cast<uint64_t>(1234.0));
    else
        EXPECT_NE(a.rawValue(), V(1234));

    P copy = a; // copies re-mask
    EXPECT_EQ(copy.Get(), V(1234));
    EXPECT_NE(copy.rawKey(), a.rawKey());

    auto key = a.rawKey();
    a.Set(V(-77)); // keeps its key
    EXPECT_EQ(a.Get(), V(-77));
    EXPECT_EQ(a.rawKey(), key);
}

TYPED_TEST(ProtectedValueTest, EqualityComparesNumbersButEqualsComparesRawFields) {
    using P = typename TypeParam::Protected;
    using V = typename TypeParam::Plain;
    P a(V(15)), b(V(15));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(b));
    EXPECT_TRUE(a.Equals(a));
    EXPECT_FALSE(a.Equals(static_cast<const P*>(nullptr)));
    EXPECT_EQ(this->world.log.Count(LogLevel::Error), 0);

    EXPECT_FALSE(a.Equals(V(15)));
    EXPECT_TRUE(this->world.log.Has(LogLevel::Error, kEqualsError));

    P small(V(3)), big(V(40));
    EXPECT_TRUE(small < big && big > small && small <= small && big >= small && small != big);
    EXPECT_EQ(small.CompareTo(V(3)), 0);
    EXPECT_EQ(small.CompareTo(V(4)), -1);
    EXPECT_EQ(big.CompareTo(V(4)), 1);
    EXPECT_EQ((big - small).Get(), V(37));
    EXPECT_EQ((big + small).Get(), V(43));
}

TYPED_TEST(ProtectedValueTest, DefaultReadsAsZeroAndSetDrawsAKey) {
    using P = typename TypeParam::Protected;
    using V = typename TypeParam::Plain;
    P p;
    EXPECT_EQ(p.Get(), V(0));
    P q;
    q.Set(V(9));
    EXPECT_NE(q.rawKey(), 0);
    EXPECT_EQ(q.Get(), V(9));
}

TEST(ProtectedDoubleTest, AdditionComputesInDoubles) {
    test::TestWorld world;
    ProtectedDouble sum = ProtectedDouble(0.1) + ProtectedDouble(0.2);
    EXPECT_EQ(sum.Get(), 0.30000000000000004);
    EXPECT_EQ(sum.ToString(), "0.30000000000000004");
    EXPECT_EQ(ProtectedDouble(12.5).ToString("f2"), "12.50");
    EXPECT_EQ(ProtectedDouble(1234567.891).ToString("N1"), "1,234,567.9");
}

TEST(ProtectedLongTest, ADefaultGetsAFreshKeyOnItsFirstRead) {
    test::TestWorld world;
    ProtectedLong p;
    EXPECT_EQ(p.rawKey(), 0);
    EXPECT_EQ(p.Get(), 0);
    EXPECT_NE(p.rawKey(), 0);
    EXPECT_EQ(p.Get(), 0);
    // Keys are two non-negative 32-bit halves.
    EXPECT_EQ(p.rawKey() & 0x8000000080000000LL, 0);
}

TEST(ProtectedIntTest, EncodeAndDecodeUseTheInstanceKey) {
    test::TestWorld world;
    ProtectedInt p(5);
    EXPECT_GE(p.rawKey(), 0);
    EXPECT_EQ(p.Decode(p.Encode(123456)), 123456);
    EXPECT_EQ(p.Encode(5), p.rawValue());
    EXPECT_EQ(ProtectedInt(7).ToString("D3"), "007");
    EXPECT_EQ(ProtectedInt(2147483647) + ProtectedInt(1), ProtectedInt(-2147483647 - 1)); // wraps
}

TEST(ProtectedDoubleTest, KeysFollowTheEngineSeed) {
    uint64_t first = 0, again = 0;
    {
        test::TestWorld world(99);
        first = ProtectedDouble(1.0).rawKey();
    }
    {
        test::TestWorld world(99);
        again = ProtectedDouble(1.0).rawKey();
    }
    EXPECT_EQ(first, again);
    // The key is the bits of a double from [0, 1).
    double k = std::bit_cast<double>(first);
    EXPECT_GE(k, 0.0);
    EXPECT_LT(k, 1.0);
}

} // namespace
} // namespace sp
