#include "LogCapture.h"
#include "MemoryPool.h"
#include "TQPMessage.h"
#include "TQPMessageHeadParser.h"
#include "TQPMessageParser.h"
#include "TQPTestStream.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tqptest;

namespace {

std::string text(const Bytes& b, size_t from, size_t n) { return std::string(b.begin() + from, b.begin() + from + n); }

std::string padded(const std::string& s, size_t width)
{
    std::string out = s.substr(0, width);
    out.resize(width, '\0');
    return out;
}

} // namespace

TEST(TQPMessageCrc, ReferenceCheckValue)
{
    const char* digits = "123456789";
    EXPECT_EQ(0xA2, crc8(reinterpret_cast<const unsigned char*>(digits), 9));
}

TEST(TQPMessageWire, RequestDataHeadByteForByte)
{
    MsgDesc s;
    s.type = TQPMessageType_Request;
    s.ctrl = TQPSessionCtrlType_Open;
    s.cseq = 0x12345;  // only the low 16 bits travel
    s.session = 0x01020304;
    s.payload = "{\"Cmd\":\"x\"}";
    Bytes wire = toWire(s);

    Bytes expected = {0xAF, 0xAF, 0x00, 0x01, 0x01, 0x23, 0x45, 0x01, 0x02, 0x03, 0x04,
                      0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x00};
    expected.push_back(crc8(expected.data(), 20));
    expected.push_back(0x23);
    append(expected, s.payload);
    EXPECT_EQ(expected, wire);
}

TEST(TQPMessageWire, HeartbeatIsTwentyTwoBytesWithLengthZero)
{
    for (unsigned char type : {TQPMessageType_Request, TQPMessageType_Response}) {
        MsgDesc s;
        s.type = type;
        s.cseq = 7;
        Bytes wire = toWire(s);
        ASSERT_EQ(22u, wire.size());
        EXPECT_EQ(0u, (wire[11] | wire[12] | wire[13] | wire[14]));
        EXPECT_EQ(crc8(wire.data(), 20), wire[20]);
        EXPECT_EQ(0x23, wire[21]);
    }
}

TEST(TQPMessageWire, RouteHeadOffsetsAndLength)
{
    MsgDesc s;
    s.payload = std::string(10, 'p');
    s.route = true;
    s.platUID = "CMU_0123456789AB";             // exactly 16: no terminator on the wire
    s.deviceUID = "DEV-1";                      // shorter: zero-padded to 32
    s.routeType = TQPMessageRouteType_LiveOpen;
    s.routes = {TQPRouteInfo("CU_0A1B2C3D4E5F", 0x0000C350)};
    Bytes wire = toWire(s);

    ASSERT_EQ(s.payload.size() + 98, wire.size());
    const uint32_t len = (wire[11] << 24) | (wire[12] << 16) | (wire[13] << 8) | wire[14];
    EXPECT_EQ(s.payload.size() + 76, len);
    EXPECT_EQ(1, wire[15]);
    EXPECT_EQ(s.platUID, text(wire, 22, 16));
    EXPECT_EQ(padded("DEV-1", 32), text(wire, 38, 32));
    EXPECT_EQ(0, wire[70]);
    EXPECT_EQ(0, wire[71]);
    EXPECT_EQ(TQPMessageRouteType_LiveOpen, wire[72]);
    EXPECT_EQ(0, wire[73]);
    EXPECT_EQ(0, wire[74] | wire[75] | wire[76]);
    EXPECT_EQ(1, wire[77]);
    EXPECT_EQ(padded("CU_0A1B2C3D4E5F", 16), text(wire, 78, 16));
    EXPECT_EQ((Bytes{0x00, 0x00, 0xC3, 0x50}), Bytes(wire.begin() + 94, wire.begin() + 98));
    EXPECT_EQ(s.payload, text(wire, 98, s.payload.size()));
    EXPECT_EQ(crc8(wire.data(), 20), wire[20]);
}

TEST(TQPMessageWire, MediaHeadOffsetsBehindRouteHead)
{
    TQPMessage m;
    TQPDataHead& d = m.getTQPMessageHead().getTQPDataHead();
    d.setBeginMark(TQP_BEGIN_MARK);
    d.setMessageType(TQPMessageType_Media);
    d.setSessionCtrlType(TQPSessionCtrlType_Within);
    d.setExternHeadMark(1);
    TQPRouteExHead& r = m.getTQPMessageHead().getTQPRouteExHead();
    r.setTQPRouteInfo({TQPRouteInfo("DOZ_1", 1)});
    r.setRouteNum(1);
    TQPMediaHead& media = m.getTQPMessageHead().getTQPMediaHead();
    media.setStreamFormat(2);
    media.setChannelID(3);
    media.setStreamID(4);
    media.setTimeStamp(-2);
    media.setSequenceID(0x0A0B0C0D);
    media.setVideoHeight(1080);
    media.setVideoWidth(1920);
    media.setESStreamType(5);
    media.setEncodeType(6);
    media.setFrameType(7);
    media.setFrameRate(25);
    media.setDeviceID(std::string(40, 'D'));  // longer than the field: cut to 32
    char frame[5] = {1, 2, 3, 4, 5};
    m.setPayloadData(frame, 5);
    d.setLen(5);

    Bytes wire = toWire(m);
    ASSERT_EQ(22u + 76 + 68 + 5, wire.size());
    const uint32_t len = (wire[11] << 24) | (wire[12] << 16) | (wire[13] << 8) | wire[14];
    EXPECT_EQ(5u + 144, len);
    const size_t M = 98;
    EXPECT_EQ(0, wire[M + 0]);
    EXPECT_EQ(2, wire[M + 1]);
    EXPECT_EQ(3, wire[M + 2]);
    EXPECT_EQ(4, wire[M + 3]);
    EXPECT_EQ((Bytes{0, 0, 0, 0}), Bytes(wire.begin() + M + 4, wire.begin() + M + 8));
    EXPECT_EQ((Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}), Bytes(wire.begin() + M + 8, wire.begin() + M + 16));
    EXPECT_EQ((Bytes{0x0A, 0x0B, 0x0C, 0x0D}), Bytes(wire.begin() + M + 16, wire.begin() + M + 20));
    EXPECT_EQ((Bytes{0x04, 0x38, 0x07, 0x80}), Bytes(wire.begin() + M + 20, wire.begin() + M + 24));
    EXPECT_EQ((Bytes{5, 6, 7, 25, 0, 0, 0, 0, 0, 0, 0, 0}), Bytes(wire.begin() + M + 24, wire.begin() + M + 36));
    EXPECT_EQ(std::string(32, 'D'), text(wire, M + 36, 32));
    EXPECT_EQ((Bytes{1, 2, 3, 4, 5}), Bytes(wire.begin() + M + 68, wire.end()));
}

TEST(TQPMessageWire, WritingDoesNotChangeTheMessageSoItCanBeWrittenAgain)
{
    MsgDesc s;
    s.payload = "abc";
    s.route = true;
    s.routes = {TQPRouteInfo("CU_1", 2)};
    TQPMessage m = makeMessage(s);
    Bytes first = toWire(m);
    EXPECT_EQ(3u, m.getTQPMessageHead().getTQPDataHead().getLen());
    EXPECT_EQ(first, toWire(m));
}

TEST(TQPMessageWire, CalculateDataPayloadLenAddsHeadSizes)
{
    TQPMessageHead h;
    h.getTQPDataHead().setLen(10);
    h.getTQPDataHead().setMessageType(TQPMessageType_Media);
    h.getTQPDataHead().setExternHeadMark(1);
    h.getTQPRouteExHead().setRouteNum(2);
    EXPECT_EQ(10u + 56 + 40 + 68, h.calculateDataPayloadLen());
    EXPECT_EQ(10u + 56 + 40 + 68, h.getTQPDataHead().getLen());
}

TEST(TQPMessageWire, BufferTooSmallForHeadsIsRefusedWithoutWriting)
{
    MsgDesc s;
    s.payload = "payload";
    TQPMessage m = makeMessage(s);
    std::vector<char> buf(64, 'x');
    unsigned written = 99;
    EXPECT_EQ(-1, TQPMessageParser::toBuf(m, buf.data(), 25, written));
    EXPECT_EQ(-1, TQPMessageParser::toHeadBuf(m, buf.data(), 21, written));
    EXPECT_EQ(std::vector<char>(64, 'x'), buf);
    EXPECT_EQ(0, TQPMessageParser::toHeadBuf(m, buf.data(), 22, written));
    EXPECT_EQ(22u, written);
}

TEST(TQPMessageHeadParse, RoundTripKeepsEveryField)
{
    MsgDesc s;
    s.type = TQPMessageType_Media;
    s.cseq = 0x1FFFF;
    s.session = 0xFFFFFFF0;
    s.payload = "frame";
    s.route = true;
    s.platUID = "PLAT";
    s.deviceUID = std::string(32, 'Q');
    s.routeType = TQPMessageRouteType_PlaybackOpen;
    s.routes = {TQPRouteInfo("CU_0123456789ABC", 10086), TQPRouteInfo("CMU_1", 7)};  // 16 characters: no terminator
    TQPMessage m = makeMessage(s);
    m.getTQPMessageHead().getTQPDataHead().setSeqFlag(9);
    m.getTQPMessageHead().getTQPRouteExHead().setStateCode(4);
    m.getTQPMessageHead().getTQPMediaHead().setHandleId(0xBEEF);
    m.getTQPMessageHead().getTQPMediaHead().setFrameLength(77);
    Bytes wire = toWire(m);

    TQPMessageHead h;
    unsigned consumed = 0;
    ASSERT_EQ(0, TQPMessageHeadParser::parse(reinterpret_cast<char*>(wire.data()), wire.size(), h, consumed));
    EXPECT_EQ(22u + 56 + 40 + 68, consumed);
    const TQPDataHead& d = h.getTQPDataHead();
    EXPECT_EQ(0xAFAF, d.getBeginMark());
    EXPECT_EQ(TQPMessageType_Media, d.getMessageType());
    EXPECT_EQ(0xFFFFu, d.getCSeq());
    EXPECT_EQ(0xFFFFFFF0u, d.getSessionID());
    EXPECT_EQ(wire.size() - 22, d.getLen());
    EXPECT_EQ(9, d.getSeqFlag());
    EXPECT_EQ(wire[20], d.getCrc());
    EXPECT_EQ(0x23, d.getFinishnMark());
    const TQPRouteExHead& r = h.getTQPRouteExHead();
    EXPECT_EQ(padded("PLAT", 16), r.getPlatUID());
    EXPECT_EQ(s.deviceUID, r.getDeviceUID());
    EXPECT_EQ(TQPMessageRouteType_PlaybackOpen, r.getRouteType());
    EXPECT_EQ(4, r.getStateCode());
    ASSERT_EQ(2, r.getRouteNum());
    ASSERT_EQ(2u, r.getTQPRouteInfo().size());
    EXPECT_EQ("CU_0123456789ABC", r.getTQPRouteInfo()[0].getRouteUID());
    EXPECT_EQ(10086u, r.getTQPRouteInfo()[0].getRoutePort());
    EXPECT_EQ(padded("CMU_1", 16), r.getTQPRouteInfo()[1].getRouteUID());
    const TQPMediaHead& media = h.getTQPMediaHead();
    EXPECT_EQ(0xBEEF, media.getHandleId());
    EXPECT_EQ(77u, media.getFrameLength());
    EXPECT_EQ(int64_t(0x1FFFF) * 40, media.getTimeStamp());
    EXPECT_EQ(padded("CHANNEL-UID", 32), media.getDeviceID());
}

TEST(TQPMessageHeadParse, MediaVersionByteSurvivesParseCopyAndWrite)
{
    MsgDesc s;
    s.type = TQPMessageType_Media;
    s.payload = "f";
    Bytes wire = toWire(s);
    wire[22] = 0x5A;  // media head version
    TQPMessageHead h;
    unsigned consumed = 0;
    ASSERT_EQ(0, TQPMessageHeadParser::parse(reinterpret_cast<char*>(wire.data()), wire.size(), h, consumed));
    TQPMessageHead copy = h;
    TQPMessageHead assigned;
    assigned = copy;
    std::vector<char> out(200);
    unsigned written = 0;
    ASSERT_EQ(0, TQPMessageHeadParser::toBuf(assigned, out.data(), out.size(), written));
    EXPECT_EQ(0x5A, static_cast<unsigned char>(out[22]));
}

TEST(TQPMessageHeadParse, HeadCheckTable)
{
    struct Case {
        const char* name;
        size_t offset;
        unsigned char value;
        int result;
    } cases[] = {
        {"finish mark", 21, 0x24, -1},   {"version 16", 2, 16, -1},     {"type 16", 3, 16, -1},
        {"control 16", 4, 16, -1},       {"extension 16", 15, 16, -1},  {"version 15", 2, 15, 0},
        {"begin mark", 0, 0x00, 0},      {"wrong crc", 20, 0x00, 0},    {"reserved bytes", 17, 0x55, 0},
    };
    MsgDesc s;
    s.type = TQPMessageType_Response;
    Bytes good = toWire(s);
    good[20] ^= 0xFF;  // make sure "wrong crc" really differs
    for (const Case& c : cases) {
        Bytes wire = good;
        wire[c.offset] = c.value;
        TQPMessageHead h;
        h.getTQPDataHead().setCSeq(4242);
        unsigned consumed = 0;
        int ret = TQPMessageHeadParser::parse(reinterpret_cast<char*>(wire.data()), wire.size(), h, consumed);
        EXPECT_EQ(c.result, ret) << c.name;
        if (ret != 0)
            EXPECT_EQ(4242u, h.getTQPDataHead().getCSeq()) << c.name << ": a failed parse left the head changed";
    }
}

TEST(TQPMessageHeadParse, EmptyInputAndTruncatedHeads)
{
    kestrow::test::LogCapture log({"TQP"});
    TQPMessageHead h;
    unsigned consumed = 0;
    char byte = 0;
    EXPECT_EQ(-1005, TQPMessageHeadParser::parse(nullptr, 10, h, consumed));
    EXPECT_EQ(-1005, TQPMessageHeadParser::parse(&byte, 0, h, consumed));
    EXPECT_TRUE(log.contains("TQP", "TQPMessageHeadParser::parse input buf is empty"));

    MsgDesc s;
    s.type = TQPMessageType_Media;
    s.route = true;
    s.routes = {TQPRouteInfo("a", 1), TQPRouteInfo("b", 2)};
    Bytes wire = toWire(s);
    for (size_t cut : {21u, 22u, 77u, 97u, 117u, 185u}) {
        EXPECT_EQ(-1, TQPMessageHeadParser::parse(reinterpret_cast<char*>(wire.data()), cut, h, consumed)) << cut;
    }
    EXPECT_EQ(0, TQPMessageHeadParser::parse(reinterpret_cast<char*>(wire.data()), 186, h, consumed));
}

TEST(TQPMessageParse, WholeMessageRoundTripAndShortInput)
{
    kestrow::test::LogCapture log({"TQP"});
    MsgDesc s;
    s.type = TQPMessageType_Post;
    s.payload = "{\"Cmd\":\"alarm\"}";
    s.route = true;
    s.routes = {TQPRouteInfo("CU_1", 1)};
    Bytes wire = toWire(s);
    wire.push_back('#');  // the next message's bytes are not consumed

    TQPMessage m;
    unsigned consumed = 0;
    ASSERT_EQ(0, TQPMessageParser::parse(reinterpret_cast<char*>(wire.data()), wire.size(), m, consumed));
    EXPECT_EQ(wire.size() - 1, consumed);
    EXPECT_EQ(s.payload, std::string(m.getPayloadData(), m.getPayloadDataLen()));

    EXPECT_EQ(-1004, TQPMessageParser::parse(reinterpret_cast<char*>(wire.data()), 21, m, consumed));
    EXPECT_EQ(-1004, TQPMessageParser::parse(nullptr, 100, m, consumed));
    EXPECT_TRUE(log.contains("TQP", "TQPMessageParser::parse input param is null"));
    // A length field that runs past the given bytes is refused, not read past.
    EXPECT_EQ(-1004, TQPMessageParser::parse(reinterpret_cast<char*>(wire.data()), wire.size() - 3, m, consumed));
}

TEST(TQPMessagePayload, OwnedPayloadIsCopiedAndZeroTerminated)
{
    const int before = TQPMessage::getPayloadDataCounter();
    {
        char src[] = {'a', 'b', 'c'};
        TQPMessage m;
        m.getTQPMessageHead().getTQPDataHead().setMessageType(TQPMessageType_Response);
        ASSERT_EQ(0, m.setPayloadData(src, 3));
        EXPECT_NE(src, m.getPayloadData());
        EXPECT_EQ(3u, m.getPayloadDataLen());
        EXPECT_EQ(0, m.getPayloadData()[3]);
        src[0] = 'z';
        EXPECT_EQ('a', m.getPayloadData()[0]);

        TQPMessage copy(m);
        EXPECT_NE(m.getPayloadData(), copy.getPayloadData());
        EXPECT_EQ("abc", std::string(copy.getPayloadData()));
        EXPECT_EQ(before + 2, TQPMessage::getPayloadDataCounter());

        // Null or empty input keeps what is there.
        m.setPayloadData(static_cast<char*>(nullptr), 5);
        m.setPayloadData(src, 0);
        EXPECT_EQ("abc", std::string(m.getPayloadData()));

        // Assigning a message without payload leaves the target without one.
        TQPMessage empty;
        copy = empty;
        EXPECT_EQ(nullptr, copy.getPayloadData());
        EXPECT_EQ(0u, copy.getPayloadDataLen());
        EXPECT_EQ(before + 1, TQPMessage::getPayloadDataCounter());
    }
    EXPECT_EQ(before, TQPMessage::getPayloadDataCounter());
}

TEST(TQPMessagePayload, MediaPayloadIsTheCallersPointerAndSharedByCopies)
{
    char frame[8] = {};
    TQPMessage m;
    m.getTQPMessageHead().getTQPDataHead().setMessageType(TQPMessageType_Media);
    ASSERT_EQ(0, m.setPayloadData(frame, sizeof frame));
    EXPECT_EQ(frame, m.getPayloadData());
    TQPMessage copy;
    copy = m;
    EXPECT_EQ(frame, copy.getPayloadData());

    TQPMessage unknown;
    unknown.getTQPMessageHead().getTQPDataHead().setMessageType(9);
    unknown.setPayloadData(frame, sizeof frame);
    EXPECT_EQ(nullptr, unknown.getPayloadData());
}

TEST(TQPMessagePayload, ObjectCounterFollowsLiveMessages)
{
    const int before = TQPMessage::getObjCounter();
    {
        TQPMessage a;
        TQPMessage b(a);
        TQPMessage c(std::move(b));
        EXPECT_EQ(before + 3, TQPMessage::getObjCounter());
    }
    EXPECT_EQ(before, TQPMessage::getObjCounter());
}

TEST(TQPMessagePayload, PoolExhaustionFailsTheMessageNotTheProcess)
{
    kestrow::test::LogCapture log({"TQP"});
    // Larger than the whole packet pool.
    std::vector<char> huge(64u << 20, 'j');
    TQPMessage m;
    m.getTQPMessageHead().getTQPDataHead().setMessageType(TQPMessageType_Request);
    m.setPayloadData("old", 3);
    EXPECT_EQ(-1, m.setPayloadData(huge.data(), static_cast<unsigned>(huge.size())));
    EXPECT_EQ(nullptr, m.getPayloadData());
    EXPECT_EQ(0u, m.getPayloadDataLen());
    EXPECT_TRUE(log.contains("TQP", "TQPMessage::setPayloadData getMemory failed!"));
    // The pool still serves the next message.
    EXPECT_EQ(0, m.setPayloadData("new", 3));
    EXPECT_EQ("new", std::string(m.getPayloadData()));
}
