#include "OvaroServer.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

static_assert(std::is_polymorphic_v<OvaroServer> && std::is_polymorphic_v<OvaroUpgradePackVersion>
              && std::is_polymorphic_v<OvaroNRURecordDisk> && std::is_polymorphic_v<OvaroSystemConfig>);

TEST(OvaroServer, StartValuesThatDifferFromTheRule)
{
    OvaroUpgradePackVersion version;
    OvaroServerStatus status;
    modeltest::expectStartValues({
        {"upgrade package integer", double(version.id), -99999},
        {"upgrade package first 8-byte member", double(version.package_size), 0},
        {"upgrade package second 8-byte member", double(version.reserved), 0},
        {"status cpu_usage", double(status.get_cpu_usage()), -99999},
    });
    static_assert(sizeof(version.package_size) == 8 && sizeof(version.reserved) == 8);
}

TEST(OvaroServer, TypeCodesOutsideOneToFiveAreUnknown)
{
    struct Case {
        int code;
        const char* key;
    } cases[] = {
        {1, "TK_CUServer"},  {2, "TK_CMUServer"},     {3, "TK_DOZServer"},     {4, "TK_NRUServer"},
        {5, "TK_IAUServer"}, {0, "TK_UnknownServer"}, {6, "TK_UnknownServer"}, {-99999, "TK_UnknownServer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_STREQ(c.key, ovaro::serverTypeTextKey(c.code));
    }
}
