#pragma once
// Builders of wire bytes for the transport tests.
#include "TQPMessage.h"
#include "TQPMessageParser.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tqptest {

using Bytes = std::vector<unsigned char>;

// CRC-8, polynomial 0x31, MSB first, start 0: written out bit by bit so that
// the tests do not lean on the table the code uses.
inline unsigned char crc8(const unsigned char* p, size_t n)
{
    unsigned char crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x80) ? static_cast<unsigned char>((crc << 1) ^ 0x31) : static_cast<unsigned char>(crc << 1);
    }
    return crc;
}

struct MsgDesc {
    unsigned char type = TQPMessageType_Request;
    unsigned char ctrl = TQPSessionCtrlType_Within;
    unsigned cseq = 1;
    unsigned session = 0;
    std::string payload;
    bool route = false;
    std::vector<TQPRouteInfo> routes;
    std::string platUID;
    std::string deviceUID;
    unsigned char routeType = 0;
};

inline TQPMessage makeMessage(const MsgDesc& s)
{
    TQPMessage m;
    TQPDataHead& d = m.getTQPMessageHead().getTQPDataHead();
    d.setBeginMark(TQP_BEGIN_MARK);
    d.setMessageType(s.type);
    d.setSessionCtrlType(s.ctrl);
    d.setCSeq(s.cseq);
    d.setSessionID(s.session);
    d.setLen(static_cast<unsigned>(s.payload.size()));
    d.setFinishnMark(TQP_FINISH_MARK);
    if (s.route) {
        d.setExternHeadMark(1);
        TQPRouteExHead& r = m.getTQPMessageHead().getTQPRouteExHead();
        r.setPlatUID(s.platUID);
        r.setDeviceUID(s.deviceUID);
        r.setRouteType(s.routeType);
        r.setTQPRouteInfo(s.routes);
        r.setRouteNum(static_cast<unsigned char>(s.routes.size()));
    }
    if (s.type == TQPMessageType_Media) {
        TQPMediaHead& media = m.getTQPMessageHead().getTQPMediaHead();
        media.setStreamID(1);
        media.setSequenceID(s.cseq);
        media.setTimeStamp(int64_t(s.cseq) * 40);
        media.setDeviceID("CHANNEL-UID");
    }
    if (!s.payload.empty())
        m.setPayloadData(s.payload.data(), static_cast<unsigned>(s.payload.size()));
    return m;
}

inline Bytes toWire(const TQPMessage& m)
{
    Bytes out(TQP_MAX_HEAD_LEN + m.getPayloadDataLen() + 16);
    unsigned written = 0;
    TQPMessageParser::toBuf(m, reinterpret_cast<char*>(out.data()), static_cast<unsigned>(out.size()), written);
    out.resize(written);
    return out;
}

inline Bytes toWire(const MsgDesc& s) { return toWire(makeMessage(s)); }

inline void append(Bytes& to, const Bytes& from) { to.insert(to.end(), from.begin(), from.end()); }
inline void append(Bytes& to, const std::string& from) { to.insert(to.end(), from.begin(), from.end()); }

} // namespace tqptest
