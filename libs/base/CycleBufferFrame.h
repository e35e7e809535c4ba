#pragma once
#include <atomic>
#include <cstdint>

// One frame record of the ring, shared by the writer and the readers.
//
// `state` carries the frame's generation (high 32 bits; the 16-bit frame
// sequence is its low half), the number of readers holding the frame and the
// complete and covered bits. A reader takes a frame with one compare-and-swap
// on the whole word, so the writer's covering fetch_or sees either the holder
// or nobody: there is no window in which both believe they own the bytes.
// The other fields are rewritten only after `state` has moved to a new
// generation, and are stored with release / loaded with acquire, so a reader
// that sees a new field value also sees that the generation has changed.
struct CycleBufferFrame {
    static constexpr uint64_t COMPLETE = 1;
    static constexpr uint64_t COVERED = 2;
    static constexpr uint64_t HOLDER = uint64_t(1) << 8;
    static constexpr uint64_t HOLDER_MASK = uint64_t(0xFFFF) << 8;

    static uint32_t generation(uint64_t state) { return static_cast<uint32_t>(state >> 32); }
    static unsigned holders(uint64_t state) { return static_cast<unsigned>((state & HOLDER_MASK) >> 8); }

    std::atomic<uint64_t> readerFlags[8];  // bit n set while reader n holds the frame
    std::atomic<int32_t> offset{0};
    std::atomic<int32_t> length{0};
    std::atomic<int16_t> mediaStreamId{0};
    std::atomic<uint16_t> sequence{0};
    std::atomic<uint8_t> blockNum{0};
    std::atomic<uint64_t> state{0};

    CycleBufferFrame()
    {
        for (auto& f : readerFlags)
            f.store(0, std::memory_order_relaxed);
    }
};
