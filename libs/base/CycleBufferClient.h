#pragma once
#include "CycleBufferFrame.h"

#include <atomic>
#include <cstdint>

#include <Poco/RefCountedObject.h>

class CycleBufferServer;
class CycleBufferListener;

// One reader of one media stream of the ring. It walks the frames of its
// stream that were written after init(); a reader that was overtaken loses
// its place and resumes at live data. The bytes returned by getFrameData stay
// valid and unchanged until the next getFrameData, realeasedFrame or the
// reader's end. Held by Poco::AutoPtr; the server must outlive it.
class CycleBufferClient : public Poco::RefCountedObject
{
public:
    // Valid only for a reader id and a stream id from 0 to 511.
    CycleBufferClient(int readerId, int streamId);

    void init(CycleBufferServer* server);
    // 0 with the next frame; -12 when the reader is not valid or its stream
    // list is empty; -7 when no new frame has come; -10 when the reader had
    // lost its place and has skipped to live data.
    int getFrameData(char*& data, int& length);
    // Gives the held frame back.
    void realeasedFrame();
    // False only while the reader holds a frame that is still intact.
    bool coveredFrame();

    bool isValid() const { return m_valid; }
    // The read position in the stream list, -1 while the reader is lost.
    int getReadPosition() const;

protected:
    ~CycleBufferClient() override;

private:
    int loseAndSkipToLive();

    bool m_valid = false;
    bool m_holding = false;
    bool m_startFromOldest = false;
    int m_blockNum = 0;
    int m_readerId = 0;
    int m_mediaStreamId = 0;
    bool m_lost = true;
    uint64_t m_readCount = 0;  // entries of the stream ever appended before the next one to read
    int m_frameNodeId = -1;
    std::atomic<uint64_t>* m_streamHead = nullptr;
    std::atomic<uint64_t>* m_streamTail = nullptr;
    std::atomic<int32_t>* m_streamList = nullptr;
    int m_streamListLength = 0;
    char** m_blocks = nullptr;
    CycleBufferFrame* m_frames = nullptr;
    int m_frameListLength = 0;
    int m_takenSecond = 0;
    uint32_t m_heldGeneration = 0;
    CycleBufferListener* m_listener = nullptr;
    CycleBufferServer* m_server = nullptr;
    int m_slot = -1;
};
