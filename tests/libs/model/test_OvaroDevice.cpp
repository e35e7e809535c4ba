#include "OvaroDevice.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_polymorphic_v<OvaroDevice> && std::is_polymorphic_v<OvaroChannel>
              && std::is_polymorphic_v<OvaroGroup> && std::is_polymorphic_v<OvaroCustomizationFunc>);

TEST(OvaroDevice, StartValuesThatDifferFromTheRule)
{
    OvaroDevice device;
    OvaroChannel channel;
    modeltest::expectStartValues({
        {"updating", double(device.get_updating()), 0},
        {"checkDevType", double(device.get_checkDevType()), 0},
        {"active_register", double(device.active_register), -99999},
        {"device id", double(device.get_id()), -99999},
        {"distance_measure_range", channel.get_distance_measure_range(), -99999.0},
        {"beam_width", channel.get_beam_width(), -99999.0},
    });
}

TEST(OvaroDevice, CopyKeepsActiveRegisterAndIsIndependent)
{
    OvaroDevice device;
    device.active_register = 0;
    device.set_device_name("gate");
    device.set_checkDevType(true);

    OvaroDevice copy = device;
    EXPECT_EQ(0, copy.active_register);
    EXPECT_TRUE(copy.get_checkDevType());

    copy.active_register = 1;
    copy.set_device_name("yard");
    EXPECT_EQ(0, device.active_register);
    EXPECT_EQ("gate", device.get_device_name());

    OvaroDevice assigned;
    assigned = copy;
    EXPECT_EQ(1, assigned.active_register);
    EXPECT_EQ("yard", assigned.get_device_name());
}

TEST(OvaroCustomizationFunc, TextSettersCopyFromTheCallersText)
{
    OvaroCustomizationFunc func;
    std::string name = "face_library";
    std::string model = "model-a";
    func.set_func_name(name);
    func.set_custom_model_name(model);
    name = "changed";
    model.clear();
    EXPECT_EQ("face_library", func.get_func_name());
    EXPECT_EQ("model-a", func.get_custom_model_name());
}

TEST(OvaroGroup, SubOrganisationsAreThoseWhoseCodeExtendsTheParentsCode)
{
    struct Case {
        const char* code;
        const char* parent;
        bool sub;
    } cases[] = {
        {"001002", "001", true},
        {"001002003", "001", true},
        {"001", "001", false},
        {"002001", "001", false},
        {"00", "001", false},
        {"AB01", "ab", false},
        {"ab01", "ab", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " under " + c.parent);
        EXPECT_EQ(c.sub, ovaro::isSubGroupCode(c.code, c.parent));
    }
}
