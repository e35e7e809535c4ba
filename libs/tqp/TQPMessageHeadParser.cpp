#include "TQPMessageHeadParser.h"

#include "CRC8.h"
#include "TQPMessage.h"
#include "TQPWireBytes.h"

#include <Poco/Format.h>
#include <Poco/Logger.h>

using namespace tqpwire;

namespace {

Poco::Logger& logger()
{
    static Poco::Logger& l = Poco::Logger::get("TQP");
    return l;
}

} // namespace

bool TQPMessageHeadParser::checkDataHead(const unsigned char* p)
{
    return p[2] <= 15 && p[3] <= 15 && p[4] <= 15 && p[15] <= 15 && p[21] == TQP_FINISH_MARK;
}

unsigned TQPMessageHeadParser::headLen(const TQPMessageHead& head)
{
    unsigned len = TQP_DATA_HEAD_LEN;
    if (head.getTQPDataHead().getExternHeadMark() == 1)
        len += TQP_ROUTE_HEAD_FIXED_LEN +
               TQP_ROUTE_INFO_LEN * (static_cast<unsigned>(head.getTQPRouteExHead().getTQPRouteInfo().size()) & 0xFF);
    if (head.getTQPDataHead().getMessageType() == TQPMessageType_Media)
        len += TQP_MEDIA_HEAD_LEN;
    return len;
}

int TQPMessageHeadParser::toBuf(TQPMessageHead& head, char* buf, unsigned size, unsigned& written)
{
    // Callers size their buffers by the payload; a head set with many route
    // entries could still outgrow one, and is refused rather than overrun it.
    if (!buf || size < headLen(head)) {
        logger().error(Poco::format("TQPMessageHeadParser::toBuf buffer too small, size = %?u, need = %?u", size,
                                    headLen(head)));
        return -1;
    }
    unsigned char* p = reinterpret_cast<unsigned char*>(buf);
    const TQPDataHead& data = head.getTQPDataHead();
    put16(p, data.getBeginMark());
    p[2] = data.getVersion();
    p[3] = data.getMessageType();
    p[4] = data.getSessionCtrlType();
    put16(p + 5, static_cast<uint16_t>(data.getCSeq()));
    put32(p + 7, data.getSessionID());
    put32(p + 11, data.getLen());
    p[15] = data.getExternHeadMark();
    p[16] = data.getSeqFlag();
    p[17] = p[18] = p[19] = 0;
    CRC8 crc;
    p[20] = static_cast<unsigned char>(crc.update(p, 20));
    p[21] = TQP_FINISH_MARK;
    unsigned offset = TQP_DATA_HEAD_LEN;

    if (data.getExternHeadMark() == 1) {
        const TQPRouteExHead& route = head.getTQPRouteExHead();
        unsigned char* r = p + offset;
        putText(r, route.getPlatUID(), TQP_PLAT_UID_LEN);
        putText(r + 16, route.getDeviceUID(), TQP_DEVICE_UID_LEN);
        put16(r + 48, route.getChannelID());
        r[50] = route.getRouteType();
        r[51] = route.getStateCode();
        r[52] = r[53] = r[54] = 0;
        const unsigned count = static_cast<unsigned>(route.getTQPRouteInfo().size()) & 0xFF;
        r[55] = static_cast<unsigned char>(count);
        offset += TQP_ROUTE_HEAD_FIXED_LEN;
        for (unsigned i = 0; i < count; ++i) {
            const TQPRouteInfo& info = route.getTQPRouteInfo()[i];
            putText(p + offset, info.getRouteUID(), TQP_ROUTE_UID_LEN);
            put32(p + offset + 16, info.getRoutePort());
            offset += TQP_ROUTE_INFO_LEN;
        }
    }

    if (data.getMessageType() == TQPMessageType_Media) {
        const TQPMediaHead& media = head.getTQPMediaHead();
        unsigned char* m = p + offset;
        m[0] = media.m_cVersion;
        m[1] = media.getStreamFormat();
        m[2] = media.getChannelID();
        m[3] = media.getStreamID();
        put32(m + 4, media.getFrameLength());
        put64(m + 8, static_cast<uint64_t>(media.getTimeStamp()));
        put32(m + 16, media.getSequenceID());
        put16(m + 20, media.getVideoHeight());
        put16(m + 22, media.getVideoWidth());
        m[24] = media.getESStreamType();
        m[25] = media.getEncodeType();
        m[26] = media.getFrameType();
        m[27] = media.getFrameRate();
        put16(m + 28, media.getHandleId());
        for (int i = 30; i < 36; ++i)
            m[i] = 0;
        putText(m + 36, media.getDeviceID(), TQP_MEDIA_DEVICE_ID_LEN);
        offset += TQP_MEDIA_HEAD_LEN;
    }
    written = offset;
    return 0;
}

int TQPMessageHeadParser::parse(char* buf, unsigned len, TQPMessageHead& head, unsigned& consumed)
{
    if (!buf || len == 0) {
        logger().error("TQPMessageHeadParser::parse input buf is empty");
        return -1005;
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(buf);
    // Heads that run past len are refused like a bad head instead of being
    // read from beyond the buffer.
    unsigned need = TQP_DATA_HEAD_LEN;
    if (len >= need && p[15] == 1)
        need += TQP_ROUTE_HEAD_FIXED_LEN + (len >= 78 ? TQP_ROUTE_INFO_LEN * p[77] : 0);
    if (len >= TQP_DATA_HEAD_LEN && p[3] == TQPMessageType_Media)
        need += TQP_MEDIA_HEAD_LEN;
    if (len < need || !checkDataHead(p)) {
        logger().debug("TQPMessageHeadParser::parse param error!");
        return -1;
    }
    // Filled aside so that a failure could leave the caller's head untouched.
    TQPMessageHead parsed;
    TQPDataHead& data = parsed.getTQPDataHead();
    data.setBeginMark(get16(p));
    data.setVersion(p[2]);
    data.setMessageType(p[3]);
    data.setSessionCtrlType(p[4]);
    data.setCSeq(get16(p + 5));
    data.setSessionID(get32(p + 7));
    data.setLen(get32(p + 11));
    data.setExternHeadMark(p[15]);
    data.setSeqFlag(p[16]);
    data.setCrc(p[20]);
    data.setFinishnMark(p[21]);
    unsigned offset = TQP_DATA_HEAD_LEN;

    if (data.getExternHeadMark() == 1) {
        TQPRouteExHead& route = parsed.getTQPRouteExHead();
        const unsigned char* r = p + offset;
        route.setPlatUID(getText(r, TQP_PLAT_UID_LEN));
        route.setDeviceUID(getText(r + 16, TQP_DEVICE_UID_LEN));
        route.setChannelID(get16(r + 48));
        route.setRouteType(r[50]);
        route.setStateCode(r[51]);
        route.setRouteNum(r[55]);
        offset += TQP_ROUTE_HEAD_FIXED_LEN;
        std::vector<TQPRouteInfo> infos;
        infos.reserve(r[55]);
        for (unsigned i = 0; i < r[55]; ++i) {
            infos.emplace_back(getText(p + offset, TQP_ROUTE_UID_LEN), get32(p + offset + 16));
            offset += TQP_ROUTE_INFO_LEN;
        }
        route.setTQPRouteInfo(infos);
    }

    if (data.getMessageType() == TQPMessageType_Media) {
        TQPMediaHead& media = parsed.getTQPMediaHead();
        const unsigned char* m = p + offset;
        media.m_cVersion = m[0];
        media.setStreamFormat(m[1]);
        media.setChannelID(m[2]);
        media.setStreamID(m[3]);
        media.setFrameLength(get32(m + 4));
        media.setTimeStamp(static_cast<int64_t>(get64(m + 8)));
        media.setSequenceID(get32(m + 16));
        media.setVideoHeight(get16(m + 20));
        media.setVideoWidth(get16(m + 22));
        media.setESStreamType(m[24]);
        media.setEncodeType(m[25]);
        media.setFrameType(m[26]);
        media.setFrameRate(m[27]);
        media.setHandleId(get16(m + 28));
        media.setDeviceID(getText(m + 36, TQP_MEDIA_DEVICE_ID_LEN));
        offset += TQP_MEDIA_HEAD_LEN;
    }
    head = parsed;
    consumed = offset;
    return 0;
}
