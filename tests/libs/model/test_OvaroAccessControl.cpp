#include "OvaroAccessControl.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_polymorphic_v<OvaroAccessControlArchive> && std::is_polymorphic_v<OvaroAccessControlRecordDetail>
              && std::is_polymorphic_v<OvaroAccessControlUpload>);

TEST(OvaroAccessControlRecordDetail, StartValues)
{
    OvaroAccessControlRecordDetail detail;
    modeltest::expectStartValues({
        {"temperature", detail.get_temperature(), -99999.0},
        {"description", double(detail.get_description()), -99999},
        {"in_out_direction", double(detail.get_in_out_direction()), -99999},
    });
    EXPECT_TRUE(detail.get_card_no().empty());
}

TEST(OvaroAccessControlArchive, TextsAreStoredAsGivenAndHandedOutAsCopies)
{
    OvaroAccessControlArchive archive;
    archive.set_password("1234");
    archive.set_password("");
    archive.set_card_no("A-01");
    EXPECT_TRUE(archive.get_password().empty());
    std::string card = archive.get_card_no();
    card += "x";
    EXPECT_EQ("A-01", archive.get_card_no());
}
