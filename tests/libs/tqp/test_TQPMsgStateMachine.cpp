#include "CycleBufferClient.h"
#include "CycleBufferServer.h"
#include "LogCapture.h"
#include "MemoryPool.h"
#include "TQPMsgStateMachine.h"
#include "TQPSession.h"
#include "TQPTestStream.h"

#include <gtest/gtest.h>

#include <Poco/AutoPtr.h>

#include <algorithm>
#include <memory>
#include <random>

using namespace tqptest;

namespace {

// What a test expects of one delivered message.
struct Expect {
    unsigned char type;
    unsigned cseq;
    unsigned session;
    std::string payload;
};

class StateMachineTest : public ::testing::Test {
protected:
    static constexpr unsigned SESSION_ID = 7;

    void SetUp() override
    {
        m_server.setBaseBlockSize(8 << 20);
        m_server.setBufferBlockSize(1 << 20);
        m_server.setFrameListLength(256);
        m_server.setStreamListLength(128);
        ASSERT_EQ(0, m_server.init());
        ASSERT_EQ(0, m_server.applyMediaStreamId(m_ownStream));
        ASSERT_EQ(0, m_server.applyMediaStreamId(m_sessionStream));
        m_own.setCycleBufferStreamID(m_ownStream);
        m_session.setSessionID(SESSION_ID);
        m_session.setCycleBufferStreamID(m_sessionStream);
        std::fill(std::begin(m_slots), std::end(m_slots), nullptr);
        m_slots[5] = &m_session;
        m_ownReader = new CycleBufferClient(1, m_ownStream);
        m_ownReader->init(&m_server);
        m_sessionReader = new CycleBufferClient(1, m_sessionStream);
        m_sessionReader->init(&m_server);
        m_sm = makeMachine();
    }

    std::unique_ptr<TQPMsgStateMachine> makeMachine(bool withRing = true)
    {
        auto sm = std::make_unique<TQPMsgStateMachine>();
        if (withRing)
            sm->setCycleBufferServer(&m_server);
        sm->setSessionArray(m_slots, &m_own);
        sm->alloc(262144);
        return sm;
    }

    int feed(const Bytes& b) { return m_sm->parse(reinterpret_cast<char*>(const_cast<unsigned char*>(b.data())), b.size()); }

    std::vector<TQPMessage> take()
    {
        std::vector<TQPMessage> out;
        m_sm->getAllMessage(out);
        return out;
    }

    // Checks the messages against the expectations; a media payload must be
    // the very bytes that its stream's reader finds in the ring buffer.
    void check(const std::vector<TQPMessage>& got, const std::vector<Expect>& want, const std::string& where)
    {
        ASSERT_EQ(want.size(), got.size()) << where;
        for (size_t i = 0; i < want.size(); ++i) {
            const TQPDataHead& d = got[i].getTQPMessageHead().getTQPDataHead();
            EXPECT_EQ(want[i].type, d.getMessageType()) << where << " #" << i;
            EXPECT_EQ(want[i].cseq, d.getCSeq()) << where << " #" << i;
            EXPECT_EQ(want[i].session, d.getSessionID()) << where << " #" << i;
            std::string payload = got[i].getPayloadData()
                                      ? std::string(got[i].getPayloadData(), got[i].getPayloadDataLen())
                                      : std::string();
            EXPECT_EQ(want[i].payload, payload) << where << " #" << i;
            if (want[i].type == TQPMessageType_Media) {
                CycleBufferClient& reader = want[i].session == SESSION_ID ? *m_sessionReader : *m_ownReader;
                char* frame = nullptr;
                int length = 0;
                ASSERT_EQ(0, reader.getFrameData(frame, length)) << where << " #" << i;
                if (got[i].getPayloadDataLen())  // an empty frame has no payload to point at
                    EXPECT_EQ(frame + length - got[i].getPayloadDataLen(), got[i].getPayloadData())
                        << where << " #" << i << ": the message must point at the frame in the ring buffer";
                EXPECT_EQ(static_cast<int>(d.getLen() + 22), length) << where << " #" << i;
            }
        }
    }

    CycleBufferServer m_server;
    int m_ownStream = 0;
    int m_sessionStream = 0;
    TQPSession m_own;
    TQPSession m_session;
    TQPSession* m_slots[TQPMsgStateMachine::SESSION_SLOTS];
    Poco::AutoPtr<CycleBufferClient> m_ownReader;
    Poco::AutoPtr<CycleBufferClient> m_sessionReader;
    std::unique_ptr<TQPMsgStateMachine> m_sm;
};

MsgDesc command(unsigned char type, unsigned cseq, const std::string& payload, unsigned session = 0)
{
    MsgDesc s;
    s.type = type;
    s.cseq = cseq;
    s.payload = payload;
    s.session = session;
    return s;
}

MsgDesc media(unsigned cseq, const std::string& frame, unsigned session = 0)
{
    return command(TQPMessageType_Media, cseq, frame, session);
}

MsgDesc routed(MsgDesc s, unsigned entries)
{
    s.route = true;
    s.platUID = "CMU_PLATFORM";
    for (unsigned i = 0; i < entries; ++i)
        s.routes.emplace_back("CU_0ABCDEF01234" + std::to_string(i), 10000 + i);
    return s;
}

std::string frameBytes(size_t n, unsigned seed)
{
    std::string f(n, '\0');
    std::mt19937 rng(seed);
    for (auto& c : f)
        c = static_cast<char>(rng());
    // Begin marks inside a frame must not confuse anything.
    if (n > 4)
        f[1] = f[2] = static_cast<char>(0xAF);
    return f;
}

// A data head with a bad finish mark and no begin mark inside.
Bytes badHead()
{
    Bytes b = toWire(command(TQPMessageType_Request, 1, ""));
    b[21] = 0x00;
    return b;
}

} // namespace

// The mixed stream: JSON commands and media of two sessions, with damage of
// several kinds between them. Every message must come out whole wherever
// the stream is cut, and nothing else may.
class MixedStreamTest : public StateMachineTest {
protected:
    void SetUp() override
    {
        StateMachineTest::SetUp();
        const std::string json1 = "{\"Version\":\"1.0\",\"Cmd\":\"get_device\",\"Data\":{\"ID\":12}}";
        const std::string json2 = "{\"Version\":\"1.0\",\"Cmd\":\"alarm_notify_message\",\"Code\":0}";
        const std::string f1 = frameBytes(700, 1);
        const std::string f2 = frameBytes(333, 2);
        append(m_stream, std::string("noise before the first mark"));
        add(command(TQPMessageType_Request, 1, json1), {TQPMessageType_Request, 1, 0, json1});
        append(m_stream, Bytes{0x01, 0xAF});  // garbage ending in half a mark
        add(media(2, f1), {TQPMessageType_Media, 2, 0, f1});
        add(routed(command(TQPMessageType_Response, 3, json2), 2), {TQPMessageType_Response, 3, 0, json2});
        append(m_stream, badHead());
        add(media(4, f2, SESSION_ID), {TQPMessageType_Media, 4, SESSION_ID, f2});
        add(command(TQPMessageType_Request, 5, ""), {TQPMessageType_Request, 5, 0, ""});  // heartbeat
        append(m_stream, Bytes{0xAF, 0xAF, 0xAF, 0x33, 0xAF});
        add(command(TQPMessageType_Post, 6, json2, SESSION_ID), {TQPMessageType_Post, 6, SESSION_ID, json2});
        add(media(7, "", 0), {TQPMessageType_Media, 7, 0, ""});  // empty frame
        add(routed(media(8, f1, SESSION_ID), 1), {TQPMessageType_Media, 8, SESSION_ID, f1});
        add(command(TQPMessageType_File, 9, "chunk"), {TQPMessageType_File, 9, 0, "chunk"});
    }

    void add(const MsgDesc& s, Expect e)
    {
        append(m_stream, toWire(s));
        m_expected.push_back(std::move(e));
    }

    Bytes m_stream;
    std::vector<Expect> m_expected;
};

TEST_F(MixedStreamTest, WholeStreamInOneChunk)
{
    EXPECT_EQ(0, feed(m_stream));
    check(take(), m_expected, "one chunk");
    EXPECT_EQ(TQPMsgStateMachine::State_SeekBeginMark, m_sm->getState());
}

TEST_F(MixedStreamTest, SplitAtEveryOffset)
{
    for (size_t cut = 1; cut < m_stream.size(); ++cut) {
        std::vector<TQPMessage> got;
        EXPECT_EQ(0, feed(Bytes(m_stream.begin(), m_stream.begin() + cut))) << cut;
        m_sm->getAllMessage(got);
        EXPECT_EQ(0, feed(Bytes(m_stream.begin() + cut, m_stream.end()))) << cut;
        m_sm->getAllMessage(got);
        check(got, m_expected, "cut at " + std::to_string(cut));
        if (HasFailure())
            return;
    }
}

TEST_F(MixedStreamTest, OneByteAtATime)
{
    std::vector<TQPMessage> got;
    for (unsigned char byte : m_stream) {
        ASSERT_EQ(0, feed(Bytes{byte}));
        m_sm->getAllMessage(got);
    }
    check(got, m_expected, "byte by byte");
}

TEST_F(MixedStreamTest, RandomChunkSizes)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 50; ++round) {
        std::vector<TQPMessage> got;
        size_t pos = 0;
        while (pos < m_stream.size()) {
            size_t n = std::min<size_t>(1 + rng() % 97, m_stream.size() - pos);
            ASSERT_EQ(0, feed(Bytes(m_stream.begin() + pos, m_stream.begin() + pos + n)));
            m_sm->getAllMessage(got);
            pos += n;
        }
        check(got, m_expected, "round " + std::to_string(round));
        if (HasFailure())
            return;
    }
}

TEST_F(StateMachineTest, BytesBeforeTheFirstMarkAreDroppedAndLoggedUpTo1024)
{
    kestrow::test::LogCapture log({"TQP"});
    Bytes b(2000, 'g');
    append(b, toWire(command(TQPMessageType_Response, 11, "{}")));
    EXPECT_EQ(0, feed(b));
    check(take(), {{TQPMessageType_Response, 11, 0, "{}"}}, "after noise");
    const std::string prefix =
        "TQPMsgStateMachine::findHeaderBeginMark head data invalid and has been discarded... size : 2000, data :\n";
    auto texts = log.texts("TQP");
    auto it = std::find_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
    ASSERT_NE(texts.end(), it);
    EXPECT_EQ(prefix + std::string(1024, 'g'), *it);
}

TEST_F(StateMachineTest, HeartbeatAndEmptyCommandCompleteInTheCallOfTheirLastByte)
{
    Bytes hb = toWire(command(TQPMessageType_Request, 3, ""));
    EXPECT_EQ(0, feed(Bytes(hb.begin(), hb.begin() + 21)));
    EXPECT_FALSE(m_sm->haveMessage());
    EXPECT_EQ(0, feed(Bytes(hb.begin() + 21, hb.end())));
    check(take(), {{TQPMessageType_Request, 3, 0, ""}}, "heartbeat");

    Bytes routedEmpty = toWire(routed(command(TQPMessageType_Response, 4, ""), 1));
    EXPECT_EQ(0, feed(routedEmpty));
    check(take(), {{TQPMessageType_Response, 4, 0, ""}}, "routed empty");
}

TEST_F(StateMachineTest, BadHeadResumesAtTheMarkInsideIt)
{
    kestrow::test::LogCapture log({"TQP"});
    Bytes msg = toWire(command(TQPMessageType_Post, 8, "post"));
    for (size_t at : {1u, 2u, 3u, 4u, 10u, 20u}) {
        // A head that fails the check, with the real message starting inside it.
        Bytes b = {0xAF, 0xAF, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
        b.resize(at, 0x20);
        b[0] = b[1 % at] = 0xAF;
        append(b, msg);
        ASSERT_EQ(0, feed(b)) << at;
        check(take(), {{TQPMessageType_Post, 8, 0, "post"}}, "mark at " + std::to_string(at));
    }
    EXPECT_TRUE(log.contains("TQP", "TQPMsgStateMachine::checkHeader failed!"));
}

TEST_F(StateMachineTest, BadHeadWithoutMarkIsDroppedAndTheSearchGoesOn)
{
    Bytes b = badHead();
    append(b, std::string("xyz"));
    append(b, toWire(command(TQPMessageType_Request, 2, "r")));
    EXPECT_EQ(0, feed(b));
    check(take(), {{TQPMessageType_Request, 2, 0, "r"}}, "after bad head");
}

TEST_F(StateMachineTest, BeginMarkSplitAcrossReadsKeepsTheMessage)
{
    Bytes msg = toWire(command(TQPMessageType_Request, 9, "{\"a\":1}"));
    Bytes first = {'j', 'u', 'n', 'k', 0xAF};
    EXPECT_EQ(0, feed(first));
    EXPECT_EQ(0, feed(Bytes(msg.begin() + 1, msg.end())));
    check(take(), {{TQPMessageType_Request, 9, 0, "{\"a\":1}"}}, "split mark");

    // A lone 0xAF that is not followed by its pair is still garbage.
    EXPECT_EQ(0, feed(Bytes{0xAF}));
    EXPECT_EQ(0, feed(Bytes{0x01}));
    EXPECT_EQ(0, feed(msg));
    check(take(), {{TQPMessageType_Request, 9, 0, "{\"a\":1}"}}, "lone mark");
}

TEST_F(StateMachineTest, TwoMessagesInOneChunkKeepTheirOrder)
{
    Bytes b = toWire(command(TQPMessageType_Response, 1, "a"));
    append(b, toWire(command(TQPMessageType_Response, 2, "b")));
    append(b, toWire(command(TQPMessageType_Response, 3, "c")));
    EXPECT_EQ(0, feed(b));
    TQPMessage m;
    for (unsigned cseq : {1u, 2u, 3u}) {
        ASSERT_EQ(0, m_sm->popMessage(m));
        EXPECT_EQ(cseq, m.getTQPMessageHead().getTQPDataHead().getCSeq());
    }
    EXPECT_EQ(1, m_sm->popMessage(m));
}

TEST_F(StateMachineTest, NullOrEmptyInputIsRefused)
{
    kestrow::test::LogCapture log({"TQP"});
    char c = 0;
    EXPECT_EQ(-1002, m_sm->parse(nullptr, 5));
    EXPECT_EQ(-1002, m_sm->parse(&c, 0));
    EXPECT_TRUE(log.contains("TQP", "TQPMsgStateMachine::parse failed! invalidate param!"));
}

// Each refusal is reported once, and the message after the refused one is
// still delivered: the stream never goes silent.
struct RefusalCase {
    const char* name;
    std::function<Bytes()> bad;
    int result;
    const char* log;
};

class RefusalTest : public StateMachineTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, IsReportedAndTheNextMessageStillArrives)
{
    const RefusalCase& c = GetParam();
    kestrow::test::LogCapture log({"TQP", "SDK"});
    Bytes next = toWire(command(TQPMessageType_Response, 77, "{\"next\":true}"));
    Bytes stream = c.bad();
    append(stream, next);
    // Whole, and cut inside the refused message.
    for (size_t cut : {stream.size(), stream.size() - next.size() - 1, size_t(30), size_t(80)}) {
        m_sm->reset();
        log.clear();
        int ret = feed(Bytes(stream.begin(), stream.begin() + cut));
        std::vector<TQPMessage> got;
        m_sm->getAllMessage(got);
        if (cut < stream.size()) {
            int ret2 = feed(Bytes(stream.begin() + cut, stream.end()));
            if (ret == 0)
                ret = ret2;
            m_sm->getAllMessage(got);
        }
        EXPECT_EQ(c.result, ret) << c.name << " cut " << cut;
        check(got, {{TQPMessageType_Response, 77, 0, "{\"next\":true}"}}, std::string(c.name) + " cut " + std::to_string(cut));
        EXPECT_TRUE(log.contains("TQP", c.log) || log.contains("SDK", c.log)) << c.name << " cut " << cut;
    }
}

Bytes withLen(Bytes b, uint32_t len)
{
    b[11] = static_cast<unsigned char>(len >> 24);
    b[12] = static_cast<unsigned char>(len >> 16);
    b[13] = static_cast<unsigned char>(len >> 8);
    b[14] = static_cast<unsigned char>(len);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(
        RefusalCase{"route count 0 (command)",
                    [] {
                        Bytes b = toWire(routed(command(TQPMessageType_Request, 1, "x"), 1));
                        b[77] = 0;
                        return b;
                    },
                    -1002, "TQPMsgStateMachine::recvMessageHead Meida error, pRouteHeader->routeNum < 1"},
        RefusalCase{"route count 0 (media)",
                    [] {
                        Bytes b = toWire(routed(media(1, "frame"), 1));
                        b[77] = 0;
                        return b;
                    },
                    -1002, "TQPMsgStateMachine::recvMessageHead Meida error, pRouteHeader->routeNum < 1"},
        RefusalCase{"command length over 10 MiB",
                    [] { return withLen(toWire(command(TQPMessageType_Request, 1, std::string(40, 'x'))), 0xA00001); },
                    -1002, "TQPMsgStateMachine::recvCommand bad PayloadLen, PayloadLen = 10485761"},
        RefusalCase{"command length shorter than its route head",
                    [] { return withLen(toWire(routed(command(TQPMessageType_Request, 1, "x"), 1)), 70); }, -1002,
                    "TQPMsgStateMachine::recvCommand bad PayloadLen, PayloadLen = -6"},
        RefusalCase{"media length shorter than its heads",
                    [] { return withLen(toWire(media(1, std::string(50, 'f'))), 20); }, -1002,
                    "TQPMsgStateMachine::recvMediaData bad Len"},
        RefusalCase{"media of an unknown session",
                    [] { return toWire(media(1, std::string(300, 'f'), 999)); }, -3,
                    "TQPMsgStateMachine::recvMediaData m_pCurrentSession == NULL!"},
        RefusalCase{"media frame over the ring buffer's limit",
                    [] { return toWire(media(1, std::string(2073601, 'f'))); }, -1,
                    "TQPMsgStateMachine::recvMediaData m_pCycleBufferServer->getNeedBuffer error, nRet = -1"},
        RefusalCase{"media with extension mark 2",
                    [] {
                        Bytes b = toWire(routed(media(1, std::string(30, 'f')), 1));
                        b[15] = 2;
                        return b;
                    },
                    -1002, "TQPMessageHeadParser::parse ConsumeLen error, MessageHeadRecvLen = 166, ConsumeLen = 90"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) {
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST_F(StateMachineTest, MediaWithoutFrameBufferIsRefusedAndSkipped)
{
    m_sm = makeMachine(false);
    Bytes b = toWire(media(1, std::string(400, 'f')));
    append(b, toWire(command(TQPMessageType_Post, 2, "p")));
    EXPECT_EQ(-4, feed(b));
    check(take(), {{TQPMessageType_Post, 2, 0, "p"}}, "no ring");
}

TEST_F(StateMachineTest, MediaOfASessionWithoutStreamIsRefused)
{
    kestrow::test::LogCapture log({"TQP"});
    m_session.setCycleBufferStreamID(0);
    Bytes b = toWire(media(1, std::string(400, 'f'), SESSION_ID));
    append(b, toWire(command(TQPMessageType_Post, 2, "p")));
    EXPECT_EQ(-1002, feed(b));
    check(take(), {{TQPMessageType_Post, 2, 0, "p"}}, "no stream");
    EXPECT_TRUE(log.contains("TQP", "TQPMsgStateMachine::recvMediaData nCycleBufferStreamID <= 0!"));
}

TEST_F(StateMachineTest, MediaOfSessionZeroOrNegativeGoesToTheDefaultSession)
{
    for (unsigned session : {0u, 0x80000001u}) {
        EXPECT_EQ(0, feed(toWire(media(3, "abc", session))));
        auto got = take();
        ASSERT_EQ(1u, got.size());
        char* frame = nullptr;
        int length = 0;
        ASSERT_EQ(0, m_ownReader->getFrameData(frame, length)) << session;
        EXPECT_EQ(frame + length - 3, got[0].getPayloadData());
    }
}

TEST_F(StateMachineTest, EmptyMediaFrameCompletesInTheSameCall)
{
    EXPECT_EQ(0, feed(toWire(media(3, ""))));
    check(take(), {{TQPMessageType_Media, 3, 0, ""}}, "empty frame");
}

TEST_F(StateMachineTest, RingBufferSlotHoldsTheMessageAsItTravelled)
{
    Bytes wire = toWire(routed(media(5, frameBytes(1000, 9), SESSION_ID), 2));
    for (size_t i = 0; i < wire.size(); i += 100)
        ASSERT_EQ(0, feed(Bytes(wire.begin() + i, wire.begin() + std::min(wire.size(), i + 100))));
    auto got = take();
    ASSERT_EQ(1u, got.size());
    char* frame = nullptr;
    int length = 0;
    ASSERT_EQ(0, m_sessionReader->getFrameData(frame, length));
    EXPECT_EQ(wire, Bytes(frame, frame + length));
}

TEST_F(StateMachineTest, ResetAbandonsAFrameUnderWay)
{
    Bytes wire = toWire(media(5, frameBytes(500, 3)));
    feed(Bytes(wire.begin(), wire.begin() + 200));
    m_sm->reset();
    EXPECT_EQ(TQPMsgStateMachine::State_SeekBeginMark, m_sm->getState());
    EXPECT_EQ(0u, m_sm->getHeldLen());
    char* frame = nullptr;
    int length = 0;
    EXPECT_NE(0, m_ownReader->getFrameData(frame, length));
    EXPECT_EQ(0, feed(wire));
    check(take(), {{TQPMessageType_Media, 5, 0, std::string(wire.begin() + 90, wire.end())}}, "after reset");
}

TEST_F(StateMachineTest, TenMebibyteCommandIsAcceptedAndTheBufferKeepsItsSize)
{
    std::string big(0xA00000, 'J');
    Bytes wire = toWire(command(TQPMessageType_Response, 12, big));
    EXPECT_EQ(0, feed(wire));
    auto got = take();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(0xA00000u, got[0].getPayloadDataLen());
    EXPECT_EQ(0, got[0].getPayloadData()[0xA00000]);
    const unsigned grown = m_sm->getRecvBufferSize();
    EXPECT_GE(grown, 0xA00000u + 22);
    got.clear();
    EXPECT_EQ(0, feed(toWire(command(TQPMessageType_Response, 13, "small"))));
    check(take(), {{TQPMessageType_Response, 13, 0, "small"}}, "after big");
    EXPECT_EQ(grown, m_sm->getRecvBufferSize());
}

TEST_F(StateMachineTest, ExhaustedPoolFailsOnlyThatMessage)
{
    kestrow::test::LogCapture log({"TQP"});
    Bytes b = toWire(command(TQPMessageType_Response, 1, "{\"lost\":1}"));
    Bytes tail = toWire(command(TQPMessageType_Response, 2, "{\"kept\":1}"));
    // Take everything the pool has.
    std::vector<unsigned char*> held;
    for (unsigned size = 16u << 20; size >= 1024; size /= 2) {
        while (unsigned char* p = MemoryPool::Instance().getMemory(size))
            held.push_back(p);
    }
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(TQPMsgStateMachine::ERR_NO_MEMORY, feed(b));
    EXPECT_FALSE(m_sm->haveMessage());
    EXPECT_TRUE(log.contains("TQP", "TQPMessage::setPayloadData getMemory failed!"));
    for (unsigned char* p : held)
        MemoryPool::Instance().releaseRef(p);
    EXPECT_EQ(0, feed(tail));
    check(take(), {{TQPMessageType_Response, 2, 0, "{\"kept\":1}"}}, "after exhaustion");
}

TEST_F(StateMachineTest, ReleaseFreesTheBuffer)
{
    feed(toWire(command(TQPMessageType_Request, 1, "abc")));
    m_sm->release();
    EXPECT_FALSE(m_sm->haveMessage());
    EXPECT_EQ(0u, m_sm->getRecvBufferSize());
}
