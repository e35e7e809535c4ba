#include "CycleBufferClient.h"
#include "CycleBufferServer.h"

#include <gtest/gtest.h>

#include <Poco/AutoPtr.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

// One writer and several readers on a small ring, so that the writer laps
// the readers constantly and covers frames they hold. Every frame carries
// its stream, sequence, length and a checksum of its payload; a reader
// checks the frame while it holds it, slowly now and then, and again just
// before giving it back. Built with ThreadSanitizer this also shows the
// sharing between writer and readers to be free of data races.
namespace {

struct FrameHead {
    uint32_t stream;
    uint32_t sequence;
    uint32_t length;
    uint32_t checksum;
};

uint32_t fnv1a(const unsigned char* bytes, size_t length)
{
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < length; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

uint32_t nextRandom(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

bool frameIsWhole(const char* data, int length, int stream, uint32_t& sequence)
{
    if (length < static_cast<int>(sizeof(FrameHead)))
        return false;
    FrameHead head;
    std::memcpy(&head, data, sizeof(head));
    const auto* payload = reinterpret_cast<const unsigned char*>(data) + sizeof(head);
    sequence = head.sequence;
    return head.stream == static_cast<uint32_t>(stream) && head.length == static_cast<uint32_t>(length) &&
           head.checksum == fnv1a(payload, length - sizeof(head));
}

TEST(CycleBufferSoak, OneWriterManyReadersNeverSeeATornFrame)
{
    constexpr int kReaders = 6;
    constexpr int kFrames = 60000;

    CycleBufferServer server;
    server.setBaseBlockSize(512 * 1024);
    server.setFrameListLength(512);
    server.setStreamListLength(64);
    ASSERT_EQ(server.init(), 0);

    std::vector<int> streams(kReaders);
    for (int& s : streams)
        ASSERT_EQ(server.applyMediaStreamId(s), 0);

    std::atomic<bool> writerDone{false};
    std::atomic<int> ready{0};
    std::atomic<long> torn{0}, outOfOrder{0}, framesRead{0}, skips{0}, coveredSeen{0};

    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&, r] {
            // Readers 0 and 1 share stream 0 with different reader ids.
            const int stream = streams[r == 1 ? 0 : r];
            Poco::AutoPtr<CycleBufferClient> reader(new CycleBufferClient(r + 1, stream));
            reader->init(&server);
            ++ready;
            uint32_t lastSequence = 0;
            long framesReadByMe = 0;
            uint32_t random = 0x9E3779B9u * (r + 1);
            for (;;) {
                const bool done = writerDone.load();
                char* data = nullptr;
                int length = 0;
                int result = reader->getFrameData(data, length);
                if (result == -10) {
                    ++skips;
                    continue;
                }
                if (result != 0) {
                    if (done)
                        break;
                    std::this_thread::yield();
                    continue;
                }
                ++framesRead;
                uint32_t sequence = 0;
                if (!frameIsWhole(data, length, stream, sequence))
                    ++torn;
                if (sequence <= lastSequence)
                    ++outOfOrder;
                lastSequence = sequence;
                // Now and then hold the frame while the writer races on; the
                // last reader holds every 16th frame until the writer has
                // covered it, so that path is always taken.
                const bool waitForCover = r == kReaders - 1 && framesReadByMe % 16 == 0;
                ++framesReadByMe;
                if (waitForCover || nextRandom(random) % 64 == 0) {
                    if (waitForCover) {
                        while (!reader->coveredFrame() && !writerDone.load())
                            std::this_thread::sleep_for(std::chrono::microseconds(100));
                    } else {
                        std::this_thread::sleep_for(std::chrono::microseconds(200 + nextRandom(random) % 800));
                    }
                    if (reader->coveredFrame())
                        ++coveredSeen;
                    uint32_t again = 0;
                    if (!frameIsWhole(data, length, stream, again) || again != sequence)
                        ++torn;
                }
            }
        });
    }
    while (ready.load() < kReaders)
        std::this_thread::yield();

    std::vector<char> frame(8192 + sizeof(FrameHead));
    uint32_t random = 12345;
    std::vector<uint32_t> sequences(kReaders, 0);
    int refused = 0;
    for (int n = 0; n < kFrames; ++n) {
        const int which = static_cast<int>(nextRandom(random) % (kReaders - 1));  // streams 0, 2..5
        const int index = which == 1 ? kReaders - 1 : which;
        const int length = static_cast<int>(sizeof(FrameHead) + 16 + nextRandom(random) % 8000);
        FrameHead head{static_cast<uint32_t>(streams[index]), ++sequences[index], static_cast<uint32_t>(length), 0};
        auto* payload = reinterpret_cast<unsigned char*>(frame.data()) + sizeof(head);
        for (int i = 0; i < length - static_cast<int>(sizeof(head)); ++i)
            payload[i] = static_cast<unsigned char>(nextRandom(random));
        head.checksum = fnv1a(payload, length - sizeof(head));
        std::memcpy(frame.data(), &head, sizeof(head));
        if (n % 2 == 0) {
            if (server.writeData(frame.data(), length, streams[index]) != 0)
                ++refused;
        } else {
            char* target = nullptr;
            int record = 0;
            if (server.getNeedBuffer(target, length, record, static_cast<short>(streams[index])) != 0) {
                ++refused;
                continue;
            }
            // filled in two pieces, as the receiving thread does
            std::memcpy(target, frame.data(), length / 2);
            std::memcpy(target + length / 2, frame.data() + length / 2, length - length / 2);
            server.writeOver(record, true);
        }
    }
    writerDone = true;
    for (auto& t : readers)
        t.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(outOfOrder.load(), 0);
    EXPECT_EQ(refused, 0);
    EXPECT_GT(framesRead.load(), 0);
    EXPECT_GT(coveredSeen.load(), 0);
    EXPECT_GT(skips.load(), 0);
    RecordProperty("framesRead", std::to_string(framesRead.load()));
    RecordProperty("skipsToLive", std::to_string(skips.load()));
    RecordProperty("coveredWhileHeld", std::to_string(coveredSeen.load()));
    std::printf("frames read %ld, skips to live %ld, covered while held %ld\n", framesRead.load(), skips.load(),
                coveredSeen.load());
}

} // namespace
