#pragma once
#include <vector>

// Pool of the 16-bit command sequence numbers. Used by one thread at a time.
class TQPCSeq
{
public:
    static constexpr unsigned CSEQ_COUNT = 65536;

    TQPCSeq();
    virtual ~TQPCSeq() = default;

    void reset();
    // The first free number at or after the cursor (wrapping); always true.
    // With every number in use, all are freed and 0 is given.
    bool popCSeq(unsigned& cseq);
    // Frees a number; 65536 or more is ignored.
    void pushCSeq(unsigned cseq);

private:
    std::vector<unsigned char> m_slots;
    unsigned m_nCursor = 0;
};
