#include "TQPMessageParser.h"

#include "TQPMessage.h"
#include "TQPMessageHeadParser.h"

#include <Poco/Format.h>
#include <Poco/Logger.h>

#include <cstring>

namespace {

Poco::Logger& logger()
{
    static Poco::Logger& l = Poco::Logger::get("TQP");
    return l;
}

} // namespace

// The message's own head is not touched: its Len stays the producer's
// payload length, so a message can be written more than once.
int TQPMessageParser::toBuf(const TQPMessage& msg, char* buf, unsigned size, unsigned& written)
{
    TQPMessageHead head = msg.getTQPMessageHead();
    head.calculateDataPayloadLen();
    const unsigned payloadLen = msg.getPayloadData() ? msg.getPayloadDataLen() : 0;
    const unsigned long long need = static_cast<unsigned long long>(TQPMessageHeadParser::headLen(head)) + payloadLen;
    if (!buf || need > size) {
        logger().error(Poco::format("TQPMessageParser::toBuf buffer too small, size = %?u, need = %?u", size, need));
        return -1;
    }
    unsigned headLen = 0;
    int ret = TQPMessageHeadParser::toBuf(head, buf, size, headLen);
    if (ret != 0)
        return ret;
    if (payloadLen)
        std::memcpy(buf + headLen, msg.getPayloadData(), payloadLen);
    written = headLen + payloadLen;
    return 0;
}

int TQPMessageParser::toHeadBuf(const TQPMessage& msg, char* buf, unsigned size, unsigned& written)
{
    TQPMessageHead head = msg.getTQPMessageHead();
    head.calculateDataPayloadLen();
    return TQPMessageHeadParser::toBuf(head, buf, size, written);
}

int TQPMessageParser::parse(char* buf, unsigned len, TQPMessage& msg, unsigned& consumed)
{
    if (!buf || len < 22) {
        logger().error("TQPMessageParser::parse input param is null");
        return -1004;
    }
    TQPMessageHead head;
    unsigned headLen = 0;
    int ret = TQPMessageHeadParser::parse(buf, len, head, headLen);
    if (ret != 0)
        return ret;
    const unsigned long long whole = 22ULL + head.getTQPDataHead().getLen();
    // The heads and the payload must both lie inside the bytes given.
    if (whole > len || headLen > whole) {
        logger().error("TQPMessageParser::parse input param is null");
        return -1004;
    }
    TQPMessage parsed;
    parsed.setTQPMessageHead(head);
    const unsigned payloadLen = static_cast<unsigned>(whole) - headLen;
    if (payloadLen) {
        ret = parsed.setPayloadData(buf + headLen, payloadLen);
        if (ret != 0)
            return ret;
    }
    msg = parsed;
    consumed = static_cast<unsigned>(whole);
    return 0;
}
