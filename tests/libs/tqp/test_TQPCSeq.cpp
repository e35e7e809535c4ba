#include "TQPCSeq.h"
#include "TQPUIDHelper.h"

#include <gtest/gtest.h>

TEST(TQPCSeq, FreshPoolCountsUpAndReusesFreedNumbersAfterARound)
{
    TQPCSeq pool;
    unsigned c = 99;
    for (unsigned want = 0; want < 3; ++want) {
        ASSERT_TRUE(pool.popCSeq(c));
        EXPECT_EQ(want, c);
    }
    pool.pushCSeq(1);
    for (unsigned i = 3; i < TQPCSeq::CSEQ_COUNT; ++i)
        pool.popCSeq(c);
    EXPECT_EQ(65535u, c);
    ASSERT_TRUE(pool.popCSeq(c));
    EXPECT_EQ(1u, c);
}

TEST(TQPCSeq, CursorWrapsToTheStartOfTheRange)
{
    TQPCSeq pool;
    unsigned c = 0;
    for (unsigned i = 0; i < TQPCSeq::CSEQ_COUNT; ++i)
        pool.popCSeq(c);
    pool.pushCSeq(5);
    pool.pushCSeq(70000);  // out of range: ignored
    ASSERT_TRUE(pool.popCSeq(c));
    EXPECT_EQ(5u, c);
}

TEST(TQPCSeq, ExhaustedPoolStartsOverAtZero)
{
    TQPCSeq pool;
    unsigned c = 0;
    for (unsigned i = 0; i < TQPCSeq::CSEQ_COUNT; ++i)
        pool.popCSeq(c);
    ASSERT_TRUE(pool.popCSeq(c));
    EXPECT_EQ(0u, c);
    ASSERT_TRUE(pool.popCSeq(c));
    EXPECT_EQ(1u, c);
    ASSERT_TRUE(pool.popCSeq(c));
    EXPECT_EQ(2u, c);
    pool.reset();
    ASSERT_TRUE(pool.popCSeq(c));
    EXPECT_EQ(0u, c);
}

TEST(TQPUIDHelper, UnitTypeByPrefix)
{
    struct {
        const char* uid;
        int result;
        int type;
    } cases[] = {
        {"CU_0A1B2C3D4E5F", 0, TQPNetworkUnitType_CU}, {"CUxx", 0, TQPNetworkUnitType_CU},
        {"CMU_1", 0, TQPNetworkUnitType_CMU},          {"DOZ_0001", 0, TQPNetworkUnitType_DOZ},
        {"NRU9", 0, TQPNetworkUnitType_NRU},           {"IAU_", 0, TQPNetworkUnitType_IAU},
        {"IAU", -2, 0},                                {"", -2, 0},
        {"cu_0A1B", -1, 0},                            {"XYZ_1", -1, 0},
        {"CM_1", -1, 0},
    };
    for (const auto& c : cases) {
        // 0 is no unit type; a failure leaves it as it was.
        TQPNetworkUnitType type = static_cast<TQPNetworkUnitType>(0);
        EXPECT_EQ(c.result, TQPUIDHelper::getUType(c.uid, type)) << c.uid;
        EXPECT_EQ(c.type, static_cast<int>(type)) << c.uid;
    }
}
