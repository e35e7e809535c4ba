#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// One protocol message in memory: the 22-byte data head, the route extension
// head and the media head (the last two stay empty when the message has
// none), and the payload. Multi-byte numbers travel big-endian; see
// TQPMessageHeadParser for the byte layout.

enum TQPMessageType {
    TQPMessageType_None = 0,  // "any type" where a queue is searched by type
    TQPMessageType_Request = 1,
    TQPMessageType_Response = 2,
    TQPMessageType_Post = 3,
    TQPMessageType_Media = 4,
    TQPMessageType_File = 5,
};

enum TQPSessionCtrlType {
    TQPSessionCtrlType_None = 0,    // outside a session (login key, logout)
    TQPSessionCtrlType_Open = 1,    // opens a session
    TQPSessionCtrlType_Within = 2,  // inside a session (heartbeats, file chunks)
    TQPSessionCtrlType_Close = 3,   // closes a session (also the last file chunk)
};

enum TQPMessageRouteType {
    TQPMessageRouteType_Login = 1,
    TQPMessageRouteType_Logout = 2,
    TQPMessageRouteType_LiveOpen = 3,
    TQPMessageRouteType_LiveClose = 4,
    TQPMessageRouteType_PlaybackOpen = 5,
    TQPMessageRouteType_PlaybackClose = 6,
    TQPMessageRouteType_IAUOpen = 7,
    TQPMessageRouteType_IAUClose = 8,
    TQPMessageRouteType_VoiceBroadcastOpen = 9,
    TQPMessageRouteType_VoiceBroadcastClose = 10,
};

// Sizes on the wire.
constexpr unsigned TQP_DATA_HEAD_LEN = 22;
constexpr unsigned TQP_ROUTE_HEAD_FIXED_LEN = 56;
constexpr unsigned TQP_ROUTE_INFO_LEN = 20;
constexpr unsigned TQP_MEDIA_HEAD_LEN = 68;
constexpr unsigned TQP_PLAT_UID_LEN = 16;
constexpr unsigned TQP_DEVICE_UID_LEN = 32;
constexpr unsigned TQP_ROUTE_UID_LEN = 16;
constexpr unsigned TQP_MEDIA_DEVICE_ID_LEN = 32;
constexpr unsigned short TQP_BEGIN_MARK = 0xAFAF;
constexpr unsigned char TQP_BEGIN_MARK_BYTE = 0xAF;
constexpr unsigned char TQP_FINISH_MARK = 0x23;
// Every head this system builds fits in this many bytes beyond the payload.
constexpr unsigned TQP_MAX_HEAD_LEN =
    TQP_DATA_HEAD_LEN + TQP_ROUTE_HEAD_FIXED_LEN + 255 * TQP_ROUTE_INFO_LEN + TQP_MEDIA_HEAD_LEN;

class TQPDataHead
{
public:
    TQPDataHead() = default;
    virtual ~TQPDataHead() = default;
    TQPDataHead(const TQPDataHead&) = default;
    TQPDataHead& operator=(const TQPDataHead&) = default;
    TQPDataHead(TQPDataHead&&) noexcept = default;
    TQPDataHead& operator=(TQPDataHead&&) noexcept = default;

    void setBeginMark(unsigned short v) { m_nBeginMark = v; }
    unsigned short getBeginMark() const { return m_nBeginMark; }
    void setVersion(unsigned char v) { m_cVersion = v; }
    unsigned char getVersion() const { return m_cVersion; }
    void setMessageType(unsigned char v) { m_cMessageType = v; }
    unsigned char getMessageType() const { return m_cMessageType; }
    void setSessionCtrlType(unsigned char v) { m_cSessionCtrlType = v; }
    unsigned char getSessionCtrlType() const { return m_cSessionCtrlType; }
    void setCSeq(unsigned v) { m_nCSeq = v; }
    unsigned getCSeq() const { return m_nCSeq; }
    void setSessionID(unsigned v) { m_nSessionID = v; }
    unsigned getSessionID() const { return m_nSessionID; }
    void setLen(unsigned v) { m_nLen = v; }
    unsigned getLen() const { return m_nLen; }
    void setExternHeadMark(unsigned char v) { m_cExternHeadMark = v; }
    unsigned char getExternHeadMark() const { return m_cExternHeadMark; }
    void setSeqFlag(unsigned char v) { m_cSeqFlag = v; }
    unsigned char getSeqFlag() const { return m_cSeqFlag; }
    void setCrc(unsigned v) { m_cCrc = static_cast<unsigned char>(v & 0xFF); }
    unsigned char getCrc() const { return m_cCrc; }
    void setFinishnMark(unsigned char v) { m_cFinishMark = v; }
    unsigned char getFinishnMark() const { return m_cFinishMark; }

    void toString() const;

private:
    unsigned short m_nBeginMark = 0;
    unsigned char m_cVersion = 0;
    unsigned char m_cMessageType = 0;
    unsigned char m_cSessionCtrlType = 0;
    unsigned m_nCSeq = 0;
    unsigned m_nSessionID = 0;
    unsigned m_nLen = 0;
    unsigned char m_cExternHeadMark = 0;
    unsigned char m_cSeqFlag = 0;
    unsigned char m_cCrc = 0;
    unsigned char m_cFinishMark = 0;
};

class TQPRouteInfo
{
public:
    TQPRouteInfo() = default;
    TQPRouteInfo(const std::string& routeUID, unsigned routePort) : m_strRouteUID(routeUID), m_nRoutePort(routePort) {}
    virtual ~TQPRouteInfo() = default;
    TQPRouteInfo(const TQPRouteInfo&) = default;
    TQPRouteInfo& operator=(const TQPRouteInfo&) = default;
    TQPRouteInfo(TQPRouteInfo&&) noexcept = default;
    TQPRouteInfo& operator=(TQPRouteInfo&&) noexcept = default;

    void setRouteUID(const std::string& v) { m_strRouteUID = v; }
    const std::string& getRouteUID() const { return m_strRouteUID; }
    void setRoutePort(unsigned v) { m_nRoutePort = v; }
    unsigned getRoutePort() const { return m_nRoutePort; }

    void toString() const;

private:
    std::string m_strRouteUID;
    unsigned m_nRoutePort = 0;
};

class TQPRouteExHead
{
public:
    TQPRouteExHead() = default;
    virtual ~TQPRouteExHead() = default;
    TQPRouteExHead(const TQPRouteExHead&) = default;
    TQPRouteExHead& operator=(const TQPRouteExHead&) = default;
    TQPRouteExHead(TQPRouteExHead&&) noexcept = default;
    TQPRouteExHead& operator=(TQPRouteExHead&&) noexcept = default;

    void setPlatUID(const std::string& v) { m_strPlatUID = v; }
    const std::string& getPlatUID() const { return m_strPlatUID; }
    void setDeviceUID(const std::string& v) { m_strDeviceUID = v; }
    const std::string& getDeviceUID() const { return m_strDeviceUID; }
    void setChannelID(unsigned short v) { m_nChannelID = v; }
    unsigned short getChannelID() const { return m_nChannelID; }
    void setRouteType(unsigned char v) { m_cRouteType = v; }
    unsigned char getRouteType() const { return m_cRouteType; }
    void setStateCode(unsigned char v) { m_cStateCode = v; }
    unsigned char getStateCode() const { return m_cStateCode; }
    // Producers keep it equal to the size of the route list: the length field
    // counts 20 bytes per entry named here.
    void setRouteNum(unsigned char v) { m_cRouteNum = v; }
    unsigned char getRouteNum() const { return m_cRouteNum; }
    // Does not change RouteNum.
    void setTQPRouteInfo(const std::vector<TQPRouteInfo>& v) { m_routeInfo = v; }
    std::vector<TQPRouteInfo>& getTQPRouteInfo() { return m_routeInfo; }
    const std::vector<TQPRouteInfo>& getTQPRouteInfo() const { return m_routeInfo; }

    void toString() const;

private:
    std::string m_strPlatUID;
    std::string m_strDeviceUID;
    unsigned short m_nChannelID = 0;
    unsigned char m_cRouteType = 0;
    unsigned char m_cStateCode = 0;
    unsigned char m_cRouteNum = 0;
    std::vector<TQPRouteInfo> m_routeInfo;
};

class TQPMediaHead
{
public:
    TQPMediaHead() = default;
    virtual ~TQPMediaHead() = default;
    // Copies carry every field, the version byte included.
    TQPMediaHead(const TQPMediaHead&) = default;
    TQPMediaHead& operator=(const TQPMediaHead&) = default;
    TQPMediaHead(TQPMediaHead&&) noexcept = default;
    TQPMediaHead& operator=(TQPMediaHead&&) noexcept = default;

    void setStreamFormat(unsigned char v) { m_cStreamFormat = v; }
    unsigned char getStreamFormat() const { return m_cStreamFormat; }
    void setChannelID(unsigned char v) { m_cChannelID = v; }
    unsigned char getChannelID() const { return m_cChannelID; }
    void setStreamID(unsigned char v) { m_cStreamID = v; }
    unsigned char getStreamID() const { return m_cStreamID; }
    void setFrameLength(unsigned v) { m_nFrameLength = v; }
    unsigned getFrameLength() const { return m_nFrameLength; }
    void setTimeStamp(int64_t v) { m_nTimeStamp = v; }
    int64_t& getTimeStamp() { return m_nTimeStamp; }
    const int64_t& getTimeStamp() const { return m_nTimeStamp; }
    void setSequenceID(unsigned v) { m_nSequenceID = v; }
    unsigned getSequenceID() const { return m_nSequenceID; }
    void setVideoHeight(unsigned short v) { m_nVideoHeight = v; }
    unsigned short getVideoHeight() const { return m_nVideoHeight; }
    void setVideoWidth(unsigned short v) { m_nVideoWidth = v; }
    unsigned short getVideoWidth() const { return m_nVideoWidth; }
    void setESStreamType(unsigned char v) { m_cESStreamType = v; }
    unsigned char getESStreamType() const { return m_cESStreamType; }
    void setEncodeType(unsigned char v) { m_cEncodeType = v; }
    unsigned char getEncodeType() const { return m_cEncodeType; }
    void setFrameType(unsigned char v) { m_cFrameType = v; }
    unsigned char getFrameType() const { return m_cFrameType; }
    void setFrameRate(unsigned char v) { m_cFrameRate = v; }
    unsigned char getFrameRate() const { return m_cFrameRate; }
    void setHandleId(unsigned short v) { m_nHandleId = v; }
    unsigned short getHandleId() const { return m_nHandleId; }
    void setDeviceID(const std::string& v) { m_strDeviceID = v; }
    const std::string& getDeviceID() const { return m_strDeviceID; }

    void toString() const;

private:
    friend class TQPMessageHeadParser;  // the version byte has no accessor

    unsigned char m_cVersion = 0;
    unsigned char m_cStreamFormat = 0;
    unsigned char m_cChannelID = 0;
    unsigned char m_cStreamID = 0;
    unsigned m_nFrameLength = 0;
    int64_t m_nTimeStamp = 0;
    unsigned m_nSequenceID = 0;
    unsigned short m_nVideoHeight = 0;
    unsigned short m_nVideoWidth = 0;
    unsigned char m_cESStreamType = 0;
    unsigned char m_cEncodeType = 0;
    unsigned char m_cFrameType = 0;
    unsigned char m_cFrameRate = 0;
    unsigned short m_nHandleId = 0;
    std::string m_strDeviceID;
};

class TQPMessageHead
{
public:
    TQPMessageHead() = default;
    virtual ~TQPMessageHead() = default;
    TQPMessageHead(const TQPMessageHead&) = default;
    TQPMessageHead& operator=(const TQPMessageHead&) = default;
    TQPMessageHead(TQPMessageHead&&) noexcept = default;
    TQPMessageHead& operator=(TQPMessageHead&&) noexcept = default;

    void setTQPDataHead(const TQPDataHead& v) { m_dataHead = v; }
    TQPDataHead& getTQPDataHead() { return m_dataHead; }
    const TQPDataHead& getTQPDataHead() const { return m_dataHead; }
    void setTQPRouteExHead(const TQPRouteExHead& v) { m_routeExHead = v; }
    TQPRouteExHead& getTQPRouteExHead() { return m_routeExHead; }
    const TQPRouteExHead& getTQPRouteExHead() const { return m_routeExHead; }
    void setTQPMediaHead(const TQPMediaHead& v) { m_mediaHead = v; }
    TQPMediaHead& getTQPMediaHead() { return m_mediaHead; }
    const TQPMediaHead& getTQPMediaHead() const { return m_mediaHead; }

    // Turns Len from the producer's payload length into the wire value (all
    // bytes after the data head), stores and returns it.
    unsigned calculateDataPayloadLen();

    void toString() const;

private:
    TQPDataHead m_dataHead;
    TQPRouteExHead m_routeExHead;
    TQPMediaHead m_mediaHead;
};

class TQPMessage
{
public:
    TQPMessage();
    virtual ~TQPMessage();
    // An owned payload is copied into a new pool block; a media payload
    // pointer is shared. When the pool has no block for the copy, the copy is
    // left without payload and the failure is logged.
    TQPMessage(const TQPMessage& other);
    TQPMessage& operator=(const TQPMessage& other);
    // Moves hand the payload over without copying it.
    TQPMessage(TQPMessage&& other) noexcept;
    TQPMessage& operator=(TQPMessage&& other) noexcept;

    void setTQPMessageHead(const TQPMessageHead& v) { m_head = v; }
    TQPMessageHead& getTQPMessageHead() { return m_head; }
    const TQPMessageHead& getTQPMessageHead() const { return m_head; }

    // Takes the payload by the message type the data head holds now: types 1,
    // 2, 3 and 5 copy it into an owned pool block of len + 1 zero-filled
    // bytes (so JSON text is zero-terminated); type 4 keeps the caller's
    // pointer; other types keep none. A null src or len 0 changes nothing.
    // 0, or -1 when the pool has no block (the message keeps no payload then).
    int setPayloadData(char* src, unsigned len);
    int setPayloadData(const char* src, unsigned len);
    char* getPayloadData() const { return m_pPayloadData; }
    unsigned getPayloadDataLen() const { return m_nPayloadDataLen; }

    void toString() const;
    static void printCounter();
    static int getObjCounter() { return m_objCounter.load(); }
    static int getPayloadDataCounter() { return m_objPayloadDataCounter.load(); }

private:
    void releasePayload();
    int takePayload(const char* src, unsigned len, unsigned char messageType);

    TQPMessageHead m_head;
    char* m_pPayloadData = nullptr;
    unsigned m_nPayloadDataLen = 0;
    bool m_bOwnsPayload = false;

    static std::atomic<int> m_objCounter;
    static std::atomic<int> m_objPayloadDataCounter;
};
