#include "TQPCSeq.h"

#include <algorithm>

TQPCSeq::TQPCSeq() : m_slots(CSEQ_COUNT, 0) {}

void TQPCSeq::reset()
{
    std::fill(m_slots.begin(), m_slots.end(), 0);
    m_nCursor = 0;
}

bool TQPCSeq::popCSeq(unsigned& cseq)
{
    for (unsigned i = 0; i < CSEQ_COUNT; ++i) {
        const unsigned slot = (m_nCursor + i) % CSEQ_COUNT;
        if (!m_slots[slot]) {
            m_slots[slot] = 1;
            cseq = slot;
            m_nCursor = (slot + 1) % CSEQ_COUNT;
            return true;
        }
    }
    // Every number is out: start the pool over rather than fail.
    std::fill(m_slots.begin(), m_slots.end(), 0);
    cseq = 0;
    m_nCursor = 1;
    return true;
}

void TQPCSeq::pushCSeq(unsigned cseq)
{
    if (cseq < CSEQ_COUNT)
        m_slots[cseq] = 0;
}
