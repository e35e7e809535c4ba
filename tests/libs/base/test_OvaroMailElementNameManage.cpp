#include "OvaroMailElementNameManage.h"

#include <gtest/gtest.h>

TEST(MailElementMarker, WrapsTheElementAndAddsTheSeparatorOnRequest)
{
    OvaroMailElementNameManage manage;
    struct { const char* element; bool separator; const char* marker; } table[] = {
        {"DeviceName", true, "[[DeviceName]], "},
        {"DeviceName", false, "[[DeviceName]]"},
        {"", true, "[[]], "},
        {"", false, "[[]]"},
        // copied as it is, nothing escaped
        {"a]], [[b", false, "[[a]], [[b]]"},
    };
    for (const auto& row : table)
        EXPECT_EQ(manage.convertSingelElementNameSubject(row.element, row.separator), row.marker) << row.element;
}
