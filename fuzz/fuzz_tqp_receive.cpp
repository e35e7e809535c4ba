// Feeds arbitrary bytes to the receive state machine twice: in one chunk and
// cut into chunks whose sizes follow from the first input byte. Every
// delivered payload is read in full (so that a stray pointer shows), owned
// payloads must end in a zero byte, and both feeds must deliver the same
// messages: a message must never depend on where the socket cut the stream.
#include "CycleBufferClient.h"
#include "CycleBufferServer.h"
#include "TQPMsgStateMachine.h"
#include "TQPSession.h"

#include <Poco/AutoPtr.h>
#include <Poco/Logger.h>
#include <Poco/NullChannel.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Fixture {
    CycleBufferServer server;
    TQPSession own;
    TQPSession session;
    TQPSession* slots[TQPMsgStateMachine::SESSION_SLOTS] = {};
    Poco::AutoPtr<CycleBufferClient> reader;

    Fixture()
    {
        server.setBaseBlockSize(16 << 20);
        server.setBufferBlockSize(1 << 20);
        server.setFrameListLength(512);
        server.setStreamListLength(64);
        if (server.init() != 0)
            std::abort();
        int ownStream = 0;
        int sessionStream = 0;
        server.applyMediaStreamId(ownStream);
        server.applyMediaStreamId(sessionStream);
        own.setCycleBufferStreamID(ownStream);
        session.setSessionID(7);
        session.setCycleBufferStreamID(sessionStream);
        slots[3] = &session;
        // A session that has no stream id, for that refusal.
        static TQPSession noStream;
        noStream.setSessionID(8);
        slots[4] = &noStream;
        reader = new CycleBufferClient(1, ownStream);
        reader->init(&server);
    }
};

Fixture& fixture()
{
    static Fixture* f = new Fixture;
    return *f;
}

std::string digest(const TQPMessage& m)
{
    const TQPDataHead& d = m.getTQPMessageHead().getTQPDataHead();
    std::string out;
    out += static_cast<char>(d.getMessageType());
    out += static_cast<char>(d.getSessionCtrlType());
    out += std::to_string(d.getCSeq()) + "/" + std::to_string(d.getSessionID()) + "/" + std::to_string(d.getLen()) +
           "/" + std::to_string(d.getExternHeadMark()) + ":";
    const char* p = m.getPayloadData();
    const unsigned n = m.getPayloadDataLen();
    if (p) {
        out.append(p, n);
        if (d.getMessageType() != TQPMessageType_Media && p[n] != '\0')
            __builtin_trap();
    } else if (n) {
        __builtin_trap();
    }
    return out;
}

void collect(TQPMsgStateMachine& sm, std::vector<std::string>& out)
{
    std::vector<TQPMessage> msgs;
    sm.getAllMessage(msgs);
    for (const auto& m : msgs)
        out.push_back(digest(m));
}

std::unique_ptr<TQPMsgStateMachine> machine()
{
    Fixture& f = fixture();
    auto sm = std::make_unique<TQPMsgStateMachine>();
    sm->setCycleBufferServer(&f.server);
    sm->setSessionArray(f.slots, &f.own);
    sm->alloc(8192);
    return sm;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Poco::Logger::root().setChannel(new Poco::NullChannel);
    // Error lines are still formatted (from damaged input), then dropped.
    for (const char* name : {"TQP", "SDK"}) {
        Poco::Logger::get(name).setChannel(new Poco::NullChannel);
        Poco::Logger::get(name).setLevel(Poco::Message::PRIO_ERROR);
    }
    std::freopen("/dev/null", "w", stdout);
    fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const unsigned seed = data[0];
    std::vector<char> stream(data + 1, data + size);

    std::vector<std::string> whole;
    {
        auto sm = machine();
        sm->parse(stream.data(), static_cast<unsigned>(stream.size()));
        collect(*sm, whole);
        sm->release();
    }

    std::vector<std::string> cut;
    {
        auto sm = machine();
        unsigned state = seed * 2654435761u + 1;
        const unsigned maxChunk = seed % 64 + 1;
        size_t pos = 0;
        while (pos < stream.size()) {
            state = state * 1103515245u + 12345u;
            size_t n = 1 + (state >> 16) % maxChunk;
            if (n > stream.size() - pos)
                n = stream.size() - pos;
            sm->parse(stream.data() + pos, static_cast<unsigned>(n));
            collect(*sm, cut);
            pos += n;
        }
        sm->reset();
    }

    if (whole != cut)
        __builtin_trap();
    return 0;
}
