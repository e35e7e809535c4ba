// Every media and PTZ command builds its request and reply class through the
// first registry, and each class sends the command it is registered under.
#include "MediaTestSupport.h"
#include "OvaroMessageMap.h"

#include <memory>

using namespace media_test;

TEST(MediaRegistry, EveryCommandBuildsItsClasses)
{
    struct Case {
        const char* cmd;
        const char* requestClass;
        const char* replyClass;
    } cases[] = {
        {"live", "OvaroLiveRequestMessage", "OvaroLiveResponseMessage"},
        {"talk", "OvaroTalkRequestMessage", "OvaroTalkResponseMessage"},
        {"get_media_server", "OvaroGetMediaServerRequestMessage", "OvaroGetMediaServerResponseMessage"},
        {"upload_file", "OvaroUploadFileRequestMessage", "OvaroUploadFileResponseMessage"},
        {"download_file", "OvaroDownloadFileRequestMessage", "OvaroDownloadFileResponseMessage"},
        {"ptz_ctrl", "OvaroPTZCtrlRequestMessage", "OvaroPTZCtrlResponseMessage"},
        {"add_ptz_preset", "OvaroAddPTZPresetRequestMessage", "OvaroAddPTZPresetResponseMessage"},
        {"get_ptz_preset", "OvaroGetPTZPresetRequestMessage", "OvaroGetPTZPresetResponseMessage"},
        {"del_ptz_preset", "OvaroDelPTZPresetRequestMessage", "OvaroDelPTZPresetResponseMessage"},
        {"get_ptz_capability", "OvaroPTZAbilityRequestMessage", "OvaroPTZAbilityResponseMessage"},
        {"add_ptz_tour", "OvaroAddPTZTourRequestMessage", "OvaroAddPTZTourResponseMessage"},
        {"get_ptz_tour", "OvaroGetPTZTourRequestMessage", "OvaroGetPTZTourResponseMessage"},
        {"del_ptz_tour", "OvaroDelPTZTourRequestMessage", "OvaroDelPTZTourResponseMessage"},
        {"get_ptz_bow_scan_list", "OvaroPTZGetBowScanListRequestMessage", "OvaroPTZGetBowScanListResponseMessage"},
        {"del_ptz_bow_scan_list", "OvaroDelPTZBowScanRequestMessage", "OvaroDelPTZBowScanResponseMessage"},
        {"add_ptz_bow_scan_list", "OvaroAddPTZBowScanRequestMessage", "OvaroAddPTZBowScanResponseMessage"},
        {"record_query", "OvaroRecordQueryRequestMessage", "OvaroRecordQueryResponseMessage"},
        {"record_query_date", "OvaroQueryRecordDateRequestMessage", "OvaroQueryRecordDateResponseMessage"},
        {"record_querychannel_bydate", "OvaroQueryRecordChannelByDateRequestMessage",
         "OvaroQueryRecordChannelByDateResponseMessage"},
        {"playback", "OvaroPlayBackRequestMessage", "OvaroPlayBackResponseMessage"},
        {"file_notify", "OvaroFileNotifyMessage", "OvaroResponseMessage"},
        {"get_server_time", "OvaroGetServerTimeRequestMessage", "OvaroGetServerTimeResponseMessage"},
    };
    kestrow::test::LogCapture quiet({"MSG"});
    for (const Case& c : cases) {
        for (bool isRequest : {true, false}) {
            // An empty "Data" is refused by most bodies; the object is built all the same.
            const std::string text = isRequest ? request(c.cmd, "{}") : reply(c.cmd, 0, "{}");
            OvaroMessage* built = nullptr;
            const int rc = OvaroMessage::toObject(text, built);
            std::unique_ptr<OvaroMessage> message(built);
            EXPECT_TRUE(rc == 0 || rc == -1103) << text << " " << rc;
            ASSERT_TRUE(message) << text;
            EXPECT_EQ(isRequest ? c.requestClass : c.replyClass, message->getClassName()) << text;
            EXPECT_TRUE(message->IsType(isRequest ? c.requestClass : c.replyClass));
            EXPECT_EQ(c.cmd, message->getCmd()) << text;

            // A fresh object of the class writes the command it was registered
            // under (the plain reply of "file_notify" has no command of its own).
            std::string cmd = c.cmd;
            std::unique_ptr<OvaroMessage> fresh(OvaroMessageMap::getInstance().find(cmd, isRequest));
            ASSERT_TRUE(fresh);
            if (isRequest || std::string(c.replyClass) != "OvaroResponseMessage") {
                EXPECT_EQ(c.cmd, fresh->getCmd());
            }
        }
    }
}
