#include "TQPMessage.h"

#include "MemoryPool.h"

#include <Poco/Format.h>
#include <Poco/Logger.h>

#include <cstring>

std::atomic<int> TQPMessage::m_objCounter{0};
std::atomic<int> TQPMessage::m_objPayloadDataCounter{0};

namespace {

Poco::Logger& logger()
{
    static Poco::Logger& l = Poco::Logger::get("TQP");
    return l;
}

bool ownsPayloadOfType(unsigned char type)
{
    return type == TQPMessageType_Request || type == TQPMessageType_Response || type == TQPMessageType_Post ||
           type == TQPMessageType_File;
}

} // namespace

void TQPDataHead::toString() const
{
    if (!logger().debug())
        return;
    logger().debug(Poco::format("TQPDataHead::toString m_nBeginMark[%d] m_cMessageType[%d],m_cSessionCtrlType[%d],  "
                                "m_nSessionID[%d],  m_nCSeq[%d], m_nLen[%d],  m_cExternHeadMark[%d], m_cSeqFlag[%d], "
                                "m_cCrc[%d]  m_cFinishMark[%d]",
                                int(m_nBeginMark), int(m_cMessageType), int(m_cSessionCtrlType), int(m_nSessionID),
                                int(m_nCSeq), int(m_nLen), int(m_cExternHeadMark), int(m_cSeqFlag), int(m_cCrc),
                                int(m_cFinishMark)));
}

void TQPRouteInfo::toString() const
{
    if (!logger().debug())
        return;
    logger().debug(Poco::format("TQPRouteInfo::toString  m_strRouteUID[%s] m_cRoutePort[%?u]", m_strRouteUID,
                                m_nRoutePort));
}

void TQPRouteExHead::toString() const
{
    if (!logger().debug())
        return;
    logger().debug(Poco::format("TQPRouteExHead::toString  m_strPlatUID[%s]  m_strDeviceUID[%s], m_nChannelID[%d],  "
                                "m_cRouteType[%d], m_cStateCode[%d] m_cRouteNum[%d]",
                                m_strPlatUID, m_strDeviceUID, int(m_nChannelID), int(m_cRouteType),
                                int(m_cStateCode), int(m_cRouteNum)));
    for (const auto& info : m_routeInfo)
        info.toString();
}

void TQPMediaHead::toString() const
{
    if (!logger().debug())
        return;
    logger().debug(Poco::format("TQPMediaHead::toString m_cVersion[%d] m_cChannelID[%d] m_cStreamID[%d] "
                                "m_nFrameLength[%?u] m_nTimeStamp[%?d] m_nSequenceID[%?u] m_nVideoHeight[%d] "
                                "m_nVideoWidth[%d] m_cFrameRate[%d]",
                                int(m_cVersion), int(m_cChannelID), int(m_cStreamID), m_nFrameLength, m_nTimeStamp,
                                m_nSequenceID, int(m_nVideoHeight), int(m_nVideoWidth), int(m_cFrameRate)));
}

unsigned TQPMessageHead::calculateDataPayloadLen()
{
    unsigned len = m_dataHead.getLen();
    if (m_dataHead.getExternHeadMark() == 1)
        len += TQP_ROUTE_HEAD_FIXED_LEN + TQP_ROUTE_INFO_LEN * m_routeExHead.getRouteNum();
    if (m_dataHead.getMessageType() == TQPMessageType_Media)
        len += TQP_MEDIA_HEAD_LEN;
    m_dataHead.setLen(len);
    return len;
}

void TQPMessageHead::toString() const
{
    m_dataHead.toString();
    m_routeExHead.toString();
    m_mediaHead.toString();
}

TQPMessage::TQPMessage() { ++m_objCounter; }

TQPMessage::~TQPMessage()
{
    releasePayload();
    --m_objCounter;
}

TQPMessage::TQPMessage(const TQPMessage& other) : m_head(other.m_head)
{
    ++m_objCounter;
    if (!other.m_pPayloadData)
        return;
    if (other.m_bOwnsPayload) {
        takePayload(other.m_pPayloadData, other.m_nPayloadDataLen, TQPMessageType_Request);
    } else {
        m_pPayloadData = other.m_pPayloadData;
        m_nPayloadDataLen = other.m_nPayloadDataLen;
    }
}

TQPMessage& TQPMessage::operator=(const TQPMessage& other)
{
    if (this == &other)
        return *this;
    m_head = other.m_head;
    releasePayload();
    if (!other.m_pPayloadData)
        return *this;
    if (other.m_bOwnsPayload) {
        takePayload(other.m_pPayloadData, other.m_nPayloadDataLen, TQPMessageType_Request);
    } else {
        m_pPayloadData = other.m_pPayloadData;
        m_nPayloadDataLen = other.m_nPayloadDataLen;
    }
    return *this;
}

TQPMessage::TQPMessage(TQPMessage&& other) noexcept
    : m_head(std::move(other.m_head)), m_pPayloadData(other.m_pPayloadData),
      m_nPayloadDataLen(other.m_nPayloadDataLen), m_bOwnsPayload(other.m_bOwnsPayload)
{
    ++m_objCounter;
    other.m_pPayloadData = nullptr;
    other.m_nPayloadDataLen = 0;
    other.m_bOwnsPayload = false;
}

TQPMessage& TQPMessage::operator=(TQPMessage&& other) noexcept
{
    if (this == &other)
        return *this;
    releasePayload();
    m_head = std::move(other.m_head);
    m_pPayloadData = other.m_pPayloadData;
    m_nPayloadDataLen = other.m_nPayloadDataLen;
    m_bOwnsPayload = other.m_bOwnsPayload;
    other.m_pPayloadData = nullptr;
    other.m_nPayloadDataLen = 0;
    other.m_bOwnsPayload = false;
    return *this;
}

int TQPMessage::setPayloadData(char* src, unsigned len)
{
    return setPayloadData(static_cast<const char*>(src), len);
}

int TQPMessage::setPayloadData(const char* src, unsigned len)
{
    if (!src || len == 0)
        return 0;
    releasePayload();
    return takePayload(src, len, m_head.getTQPDataHead().getMessageType());
}

int TQPMessage::takePayload(const char* src, unsigned len, unsigned char messageType)
{
    if (messageType == TQPMessageType_Media) {
        // A frame stays where it lies (the ring buffer or the sender's buffer).
        m_pPayloadData = const_cast<char*>(src);
        m_nPayloadDataLen = len;
        return 0;
    }
    if (!ownsPayloadOfType(messageType))
        return 0;
    unsigned char* block = len < 0xFFFFFFFFu ? MemoryPool::Instance().getMemory(len + 1) : nullptr;
    if (!block) {
        // A message too big for the pool fails alone; the process goes on.
        logger().error("TQPMessage::setPayloadData getMemory failed!");
        return -1;
    }
    std::memcpy(block, src, len);
    block[len] = 0;
    m_pPayloadData = reinterpret_cast<char*>(block);
    m_nPayloadDataLen = len;
    m_bOwnsPayload = true;
    ++m_objPayloadDataCounter;
    return 0;
}

void TQPMessage::releasePayload()
{
    if (m_bOwnsPayload && m_pPayloadData) {
        MemoryPool::Instance().releaseRef(reinterpret_cast<unsigned char*>(m_pPayloadData));
        --m_objPayloadDataCounter;
    }
    m_pPayloadData = nullptr;
    m_nPayloadDataLen = 0;
    m_bOwnsPayload = false;
}

void TQPMessage::toString() const
{
    if (!logger().debug())
        return;
    m_head.toString();
    if (m_head.getTQPDataHead().getMessageType() == TQPMessageType_Media) {
        logger().debug("TQPMessage::toString !binary body!");
    } else {
        std::string body = m_pPayloadData ? std::string(m_pPayloadData, m_nPayloadDataLen) : std::string();
        logger().debug(Poco::format("TQPMessage::toString !json body! %s", body));
    }
}

void TQPMessage::printCounter()
{
    if (!logger().debug())
        return;
    logger().debug(Poco::format("TQPMessage Counter: %d", m_objCounter.load()));
    logger().debug(Poco::format("TQPMessage payloadData Counter: %d", m_objPayloadDataCounter.load()));
}
