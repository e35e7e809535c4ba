#pragma once
#include "CycleBufferFrame.h"
#include "CycleBufferListener.h"
#include "PerformanceTest.h"

#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Poco { class Logger; }

// The shared media frame ring: one writer (the receiving thread) copies each
// media message in as one frame tagged with its media stream id; one reader
// per stream (CycleBufferClient) walks its stream's frames. The writer never
// waits for readers: it covers the oldest frames, and a reader that was
// overtaken skips ahead to live data. The bytes of a frame that a reader
// holds are never written over while it holds them.
class CycleBufferServer
{
public:
    static constexpr int MAX_STREAMS = 512;
    static constexpr int MAX_BLOCKS = 33;
    static constexpr int MAX_FRAME_LENGTH = 2073600;
    static constexpr int MAX_READERS = 1024;

    CycleBufferServer();
    virtual ~CycleBufferServer();
    CycleBufferServer(const CycleBufferServer&) = delete;
    CycleBufferServer& operator=(const CycleBufferServer&) = delete;

    // Sizes; all before init().
    void setBaseBlockSize(int bytes);
    void setBufferBlockSize(int bytes);
    void setFrameListLength(int records);
    void setStreamListLength(int entries);

    // 0, or -1 when the memory cannot be had.
    int init();

    // The lowest free media stream id from 1 to 511, or -3 when all are in use.
    int applyMediaStreamId(int& id);
    // 0; -1 for an id outside 1 to 511; -3 for an id not in use.
    int recoverMediaStreamId(int id);

    // Reserves room for one frame of the stream: data points at length bytes
    // to fill, frame names the record for writeOver. 0, or -1 for a length
    // of 0, below 0 or above 2073600, a stream id outside 0 to 511, or no room.
    int getNeedBuffer(char*& data, int length, int& frame, short streamId);
    // Marks a reserved frame complete and, with toStream, hands it to its
    // stream's readers. A frame covered before it was completed is dropped.
    void writeOver(int frame, bool toStream);
    // getNeedBuffer, copy and writeOver in one step.
    int writeData(char* data, int length, int streamId);

    int setCycleBufferSize(int bytes);
    int getCycleBufferSize(int& planned, int& present);
    int getCoveredStatus(int streamId, int position);
    void setDelSize();

    // For readers.
    // A stream's head and tail count the entries ever dropped and appended;
    // an entry's place in the stream list is its count modulo the length.
    std::atomic<uint64_t>* getStreamHeadAddr(int streamId);
    std::atomic<uint64_t>* getStreamTailAddr(int streamId);
    std::atomic<int32_t>* getStreamListStartAddr(int streamId);
    int getStreamListLength() const { return m_nMaxStreamListLength; }
    CycleBufferFrame* getFrameListStartAddr() { return m_frames.get(); }
    int getFrameListLength() const { return m_nMaxFrameListLength; }
    char** getBufferStartAddr() { return m_blocks; }
    CycleBufferListener* getCycleBufferListener() { return m_listener.get(); }

    // A reader's published claim on the bytes it holds (see CycleBufferClient).
    int claimReaderSlot();
    void releaseReaderSlot(int slot);
    void publishHeldRange(int slot, int block, int offset, int length);
    void clearHeldRange(int slot);

    int getNeedSetBufferBlockNum() const { return m_needSetBufferBlockNum; }
    int getBaseBlockSize() const { return m_nMaxBaseOffset; }
    int getBufferBlockSize() const { return m_nBufferBlockSize; }
    int getFrameListLengthSetting() const { return m_nMaxFrameListLength; }
    int getStreamListLengthSetting() const { return m_nMaxStreamListLength; }
    // Frames in the frame list (for tests and monitors; writer's view).
    int pendingFrames();

private:
    struct HeldRange {
        int block;
        int offset;
        int length;
    };
    struct alignas(64) ReaderSlot {
        std::atomic<uint32_t> owner{0};
        std::atomic<uint64_t> range{0};
    };

    int reserveLocked(char*& data, int length, int& frame, short streamId);
    void writeOverLocked(int frame, bool toStream);
    int makeRoom(int length);
    void coverFrame();
    void wrapBlock();
    int capacity(int block) const;
    bool heldRangeBlocks(int block, int offset, int length, int& end);
    bool rangeStillHeld(const HeldRange& range) const;
    void pruneHeldRanges();

    std::mutex m_dataLock;
    int m_needSetBufferBlockNum = 0;
    int m_currentBlock = 0;
    int m_appliedBlockNum = 0;
    int m_nAlloctedBufferBlockNum = 0;
    int m_nBufferBlockSize = 268435456;
    int m_lastBlockSize = 268435456;
    int m_delSize = 0;
    bool m_shrinking = false;
    int m_writeOffset = 0;
    int m_nMaxBaseOffset = 1073741824;
    int m_nMaxFrameListLength = 524288;
    int m_nMaxStreamListLength = 1500;
    int m_head = 0;
    int m_tail = 0;
    // Head and tail of one stream on a cache line of their own: each stream's
    // reader polls them while the writer moves other streams on.
    struct alignas(64) StreamPositions {
        std::atomic<uint64_t> head{0};
        std::atomic<uint64_t> tail{0};
    };
    std::unique_ptr<StreamPositions[]> m_streamPositions;
    char* m_blocks[MAX_BLOCKS] = {};
    std::unique_ptr<CycleBufferFrame[]> m_frames;
    std::atomic<std::atomic<int32_t>*> m_streamLists[MAX_STREAMS];
    std::atomic<int> m_coveredAt[MAX_STREAMS];
    std::mutex m_streamIdLock;
    std::atomic<uint64_t> m_coveredStreams[MAX_STREAMS / 64];
    std::bitset<MAX_STREAMS> m_usedStreamIds;
    std::unique_ptr<CycleBufferListener> m_listener;
    uint32_t m_generation = 10000;
    PerformanceTest m_wrapWatch;
    int m_wrapCount = 0;
    int m_applyCount = 0;
    int m_recoverCount = 0;

    std::unique_ptr<ReaderSlot[]> m_readerSlots;
    std::atomic<int> m_readerSlotHighWater{0};
    std::vector<HeldRange> m_heldRanges;  // writer only: covered frames that readers still held
    bool m_initialized = false;
    Poco::Logger& m_logger;
};
