#include "OvaroNotifyStrategy.h"

#include "ResultViewChecks.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_polymorphic_v<OvaroMailStrategy> && std::is_polymorphic_v<OvaroMsgStrategy>
              && std::is_polymorphic_v<OvaroLog> && std::is_polymorphic_v<OvaroLogResponse>);
static_assert(!std::is_polymorphic_v<OvaroMailElementNameType> && !std::is_polymorphic_v<OvaroLogRequest>);
static_assert(std::is_base_of_v<OvaroDmPage, OvaroLogResponse>);
static_assert(sizeof(OvaroLogRequest::reserved) == 8);

TEST(OvaroMailStrategy, StartValues)
{
    OvaroMailStrategy mail;
    const OvaroMailStrategy& strategy = mail;
    modeltest::expectStartValues({
        {"id", double(strategy.get_id()), -99999},
        {"host_port", double(strategy.get_host_port()), -99999},
        {"image_quality", double(strategy.get_image_quality()), -99999},
        {"trans_mode", double(strategy.get_trans_mode()), -99999},
        {"log request 8-byte member", double(OvaroLogRequest().reserved), 0},
    });
    EXPECT_EQ(-99999, mail.get_send_frequency());
    EXPECT_TRUE(mail.get_recipient_list().empty());
}

TEST(OvaroMailStrategy, RecipientListIsHandedOutItself)
{
    OvaroMailStrategy strategy;
    std::vector<std::string> recipients{"a@example.org"};
    strategy.set_recipient_list(recipients);
    recipients.push_back("ignored@example.org");
    EXPECT_EQ(1u, strategy.get_recipient_list().size());

    strategy.get_recipient_list().push_back("b@example.org");
    EXPECT_EQ((std::vector<std::string>{"a@example.org", "b@example.org"}), strategy.get_recipient_list());

    strategy.set_recipient_list(strategy.get_recipient_list());
    EXPECT_EQ(2u, strategy.get_recipient_list().size());

    OvaroMailStrategy copy = strategy;
    copy.get_recipient_list().clear();
    EXPECT_EQ(2u, strategy.get_recipient_list().size());
}

TEST(OvaroMailStrategy, TemplateTextsCanBeEditedInPlace)
{
    OvaroMailStrategy mail;
    mail.set_mail_subject("Alarm");
    mail.get_mail_subject_ex() += " [[device]]";
    mail.get_mail_content_ex() = "body";
    EXPECT_EQ("Alarm [[device]]", mail.get_mail_subject());
    EXPECT_EQ("body", mail.get_mail_content());

    OvaroMsgStrategy sms;
    sms.get_msg_content_ex() = "text";
    EXPECT_EQ("text", sms.get_msg_content());
    const OvaroMsgStrategy& view = sms;
    EXPECT_EQ(-99999, view.get_msg_server_type());
}

TEST(OvaroLogResponse, SingleEntriesAppendListsReplace)
{
    OvaroLog first;
    first.set_log_note("login");
    OvaroLog second;
    second.set_log_note("logout");

    OvaroLogResponse response;
    response.add(first);
    response.add(first);
    EXPECT_EQ(2u, response.m_vecLog.size());

    response.add(std::vector<OvaroLog>{first});
    response.add(std::vector<OvaroLog>{second, second});
    ASSERT_EQ(2u, response.m_vecLog.size());
    EXPECT_EQ("logout", response.m_vecLog[0].get_log_note());

    response.add(response.m_vecLog);
    EXPECT_EQ(2u, response.m_vecLog.size());
    response.add(second);
    EXPECT_EQ(3u, response.m_vecLog.size());
}
