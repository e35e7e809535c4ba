// "upload_file", "download_file" and "file_notify".
#include "MediaTestSupport.h"
#include "OvaroFileTransferMessage.h"

#include <memory>

using namespace media_test;

namespace {

const char* const kDigest = "9e107d9d372bb6826bd81d3542a419d6";

} // namespace

TEST(FileTransferMessages, GoldenWireTexts)
{
    std::vector<Golden> cases = {
        {"upload unset", [] { OvaroUploadFileRequestMessage m; return wire(m); },
         request("upload_file", R"({"FileSize":-99999,"MD5":"","URL":""})")},
        {"upload of 5 GB",
         [] {
             OvaroUploadFileRequestMessage m;
             m.FileSize = 5000000000LL;
             m.MD5 = kDigest;
             m.URL = "map/floor 1.png";
             return wire(m);
         },
         request("upload_file", R"({"FileSize":5000000000,"MD5":"9e107d9d372bb6826bd81d3542a419d6",)"
                                R"("URL":"map\/floor 1.png"})")},
        {"upload reply", [] { OvaroUploadFileResponseMessage m; return wire(m); }, reply("upload_file", 0, "")},
        {"download request",
         [] {
             OvaroDownloadFileRequestMessage m;
             m.URL = "cmu_pic/voice/a.wav";
             return wire(m);
         },
         request("download_file", R"({"URL":"cmu_pic\/voice\/a.wav"})")},
        {"download reply unset", [] { OvaroDownloadFileResponseMessage m; return wire(m); },
         reply("download_file", 0, R"({"FileSize":-99999,"MD5":""})")},
        {"notification",
         [] {
             OvaroFileNotifyMessage m;
             m.MD5 = kDigest;
             return wire(m);
         },
         request("file_notify", R"({"MD5":"9e107d9d372bb6826bd81d3542a419d6"})")},
    };
    expectGolden(cases);

    OvaroUploadFileRequestMessage upload;
    ASSERT_EQ(0, read(cases[1].text, upload));
    EXPECT_EQ(5000000000LL, upload.FileSize);
    EXPECT_EQ("map/floor 1.png", upload.URL);
    EXPECT_EQ(cases[1].text, wire(upload));

    OvaroDownloadFileResponseMessage download;
    ASSERT_EQ(0, read(reply("download_file", 0, R"({"FileSize":"9223372036854775807","MD5":""})"), download));
    EXPECT_EQ(9223372036854775807LL, download.FileSize);

    OvaroFileNotifyMessage notify;
    notify.MD5 = "old";
    ASSERT_EQ(0, read(request("file_notify", R"({"MD5":""})"), notify));
    EXPECT_EQ("", notify.MD5);
}

TEST(FileTransferMessages, MissingKeysChangeNothing)
{
    {
        OvaroUploadFileRequestMessage m;
        expectMissing(request("upload_file", R"({"FileSize":10,"MD5":"abc"})"), m, "URL");
        EXPECT_EQ(-99999, m.FileSize);
        EXPECT_EQ("", m.MD5);
    }
    {
        OvaroUploadFileRequestMessage m;
        expectMissing(request("upload_file", R"({"FileSize":10,"MD5":null,"URL":"u"})"), m, "MD5");
    }
    {
        OvaroDownloadFileResponseMessage m;
        expectMissing(reply("download_file", -1, R"({"MD5":"abc"})"), m, "FileSize");
        EXPECT_EQ("", m.MD5);
    }
    {
        OvaroDownloadFileRequestMessage m;
        expectMissing(request("download_file", ""), m, "Data");
    }
    {
        OvaroFileNotifyMessage m;
        expectMissing(request("file_notify", "{}"), m, "MD5");
    }
    // The upload reply reads nothing of its own.
    OvaroUploadFileResponseMessage uploaded;
    EXPECT_EQ(0, read(reply("upload_file", 0, R"({"FileSize":"x"})"), uploaded));
}

TEST(FileTransferMessages, WrongTypesAreRefused)
{
    const std::string cases[] = {
        request("upload_file", R"({"FileSize":"5 GB","MD5":"","URL":"u"})"),
        request("upload_file", R"({"FileSize":1e30,"MD5":"","URL":"u"})"),
        request("upload_file", R"({"FileSize":1,"MD5":[],"URL":"u"})"),
        reply("download_file", 0, R"({"FileSize":18446744073709551615,"MD5":""})"),
        reply("download_file", 0, "7"),
    };
    for (const std::string& text : cases) {
        OvaroMessage* built = nullptr;
        EXPECT_EQ(-1104, OvaroMessage::toObject(text, built)) << text;
        delete built;
    }
}

TEST(FileTransferMessages, NotificationWithCodeIsThePlainReply)
{
    OvaroMessage* built = nullptr;
    ASSERT_EQ(0, OvaroMessage::toObject(request("file_notify", R"({"MD5":"abc"})"), built));
    std::unique_ptr<OvaroMessage> notify(built);
    EXPECT_EQ("OvaroFileNotifyMessage", notify->getClassName());
    EXPECT_EQ("abc", static_cast<OvaroFileNotifyMessage*>(notify.get())->MD5);

    ASSERT_EQ(0, OvaroMessage::toObject(reply("file_notify", 0, R"({"MD5":"abc"})"), built));
    std::unique_ptr<OvaroMessage> plain(built);
    EXPECT_EQ("OvaroResponseMessage", plain->getClassName());
}

TEST(FileTransferMessages, DigestComparisonIgnoresLetterCase)
{
    struct Case {
        const char* announced;
        const char* computed;
        bool same;
    } cases[] = {
        {kDigest, kDigest, true},
        {"9E107D9D372BB6826BD81D3542A419D6", kDigest, true},
        {"9e107D9d372bb6826bd81d3542a419D6", kDigest, true},
        {"9e107d9d372bb6826bd81d3542a419d7", kDigest, false},
        {"9e107d9d372bb6826bd81d3542a419d", kDigest, false},
        {"", "", false},
        {"", kDigest, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.same, ovaro::media::sameFileDigest(c.announced, c.computed)) << c.announced;
}
