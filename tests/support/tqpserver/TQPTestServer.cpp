#include "TQPTestServer.h"

#include "Codec.h"
#include "ITQPConnectionManager.h"
#include "OvaroEncryptHelper.h"
#include "OvaroLiveRequestMessage.h"
#include "OvaroLoginKeyMessage.h"
#include "OvaroMessage.h"
#include "OvaroUserLoginMessage.h"
#include "TQPConnectionManageInterface.h"

#include <Poco/JSON/Parser.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

using kestrow::test::H264AccessUnit;

namespace {

constexpr size_t KEYS_KEPT = 16;
constexpr int CODE_BAD_REQUEST = -1103;
constexpr int CODE_UNKNOWN_USER = -7001;
constexpr int CODE_WRONG_CREDENTIAL = -7002;
constexpr int CODE_NO_MEDIA = -10012;
constexpr int SEND_GIVE_UP_MS = 10000;

// A reply of the table: the envelope, "Code" and the table's "Data".
class TableReply : public OvaroResponseMessage
{
public:
    int toJson() override
    {
        OvaroResponseMessage::toJson();
        if (m_data)
            m_objJson.set("Data", m_data);
        return 0;
    }
    Poco::JSON::Object::Ptr m_data;
};

// A post whose body is a given JSON object, written as it stands.
class RawJsonMessage : public OvaroMessage
{
public:
    int toJson() override
    {
        m_objJson.clear();
        for (const std::string& name : m_body->getNames())
            m_objJson.set(name, m_body->get(name));
        return 0;
    }
    Poco::JSON::Object::Ptr m_body;
};

// A one-time login key from the system's random source, so that a key
// cannot be foretold from the ones handed out before.
std::string newKey()
{
    static std::mutex lock;
    static std::random_device random;
    std::lock_guard<std::mutex> guard(lock);
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", random(), random(), random(), random());
    return text;
}

int64_t nowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The last three characters of a channel UID as a number, when they are
// digits and the UID has at least five characters.
int channelNumber(const std::string& uid)
{
    if (uid.size() < 5)
        return 0;
    int n = 0;
    for (size_t i = uid.size() - 3; i < uid.size(); ++i) {
        if (uid[i] < '0' || uid[i] > '9')
            return 0;
        n = n * 10 + (uid[i] - '0');
    }
    return n & 0xFF;
}

// A port of 127.0.0.1 that was free a moment ago; 0 when none was given.
int freeLoopbackPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

bool isFolder(const std::string& path)
{
    return !path.empty() && path.back() == '/';
}

} // namespace

struct TQPTestServer::Stream {
    TQPServerSessionInfo info;
    std::string channel;
    int streamId = 0;
    const std::vector<H264AccessUnit>* units = nullptr;
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;
};

TQPTestServer::TQPTestServer(TQPTestServerOptions options) : m_options(std::move(options))
{
    setLocalUID(m_options.uid);
    setListenIP("127.0.0.1");
    setMaxHandleThreadNum(4);
}

TQPTestServer::~TQPTestServer()
{
    stopStreams(0, 0, true);
    unInit();
    // Close events of the shutdown may have told more streams to stop.
    stopStreams(0, 0, true);
}

int TQPTestServer::start(int& port)
{
    if (!m_options.files.empty())
        setFileTransPath(m_options.files);
    if (!m_options.snap.empty())
        setFileSnapPath(m_options.snap);
    int ret = -1;
    for (int attempt = 0; attempt < 20; ++attempt) {
        int wanted = m_options.port;
        if (wanted == 0) {
            // The transport needs a port number: take one the system just gave out.
            wanted = freeLoopbackPort();
            if (wanted <= 0)
                continue;
        }
        {
            std::lock_guard<std::mutex> guard(m_listenLock);
            m_listenState = 0;
        }
        setListenPort(wanted);
        ret = init();
        if (ret == 0) {
            std::unique_lock<std::mutex> guard(m_listenLock);
            m_listenChanged.wait_for(guard, std::chrono::seconds(10), [&] { return m_listenState != 0; });
            if (m_listenState == 1) {
                port = wanted;
                return 0;
            }
            ret = -4001;
        }
        unInit();
        if (m_options.port != 0)
            break;
    }
    return ret;
}

int TQPTestServer::handleEvent(TQPConnectionEventType type, long connectionHandle)
{
    (void)connectionHandle;
    if (type == TQPEventType_Server_Listening || type == TQPEventType_Server_Failed) {
        std::lock_guard<std::mutex> guard(m_listenLock);
        m_listenState = type == TQPEventType_Server_Listening ? 1 : -1;
        m_listenChanged.notify_all();
    }
    return 0;
}

int TQPTestServer::handleEvent(TQPServerSDKEventType type, void* record)
{
    if (type != ServerEventType_Close || !record)
        return 0;
    const auto* closed = static_cast<const TQPServerCloseEvent*>(record);
    const bool wholeConnection = closed->closeType == TQPEventType_Connection_close || closed->sessionHandle == 0;
    if (wholeConnection) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_keys.erase(closed->connectionHandle);
        m_loggedIn.erase(closed->connectionHandle);
    }
    // This runs on a transport thread: a stream may be waiting in the
    // transport right now, so it is told to stop and joined later.
    stopStreams(closed->connectionHandle, wholeConnection ? 0 : closed->sessionHandle, false);
    return 0;
}

void TQPTestServer::handleReq(const TQPServerSessionInfo& info, OvaroMessage* msg)
{
    const std::string& cmd = msg->getCmd();
    if (cmd == "get_login_key")
        answerLoginKey(info, msg);
    else if (cmd == "user_login")
        answerLogin(info, msg);
    else if (cmd == "user_logout")
        answerLogout(info, msg);
    else if (cmd == "live")
        answerLive(info, msg);
    else
        answerFromTable(info, msg);
}

void TQPTestServer::answerLoginKey(const TQPServerSessionInfo& info, OvaroMessage* msg)
{
    OvaroLoginKeyResponseMessage reply;
    reply.setVersion(msg->getVersion());
    reply.setKey(newKey());
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto& keys = m_keys[info.getConnectionHandle()];
        keys.push_back(reply.getKey());
        if (keys.size() > KEYS_KEPT)
            keys.pop_front();
    }
    reply.setCode(0);
    sendJSonRespMessage(info, &reply);
}

void TQPTestServer::answerLogin(const TQPServerSessionInfo& info, OvaroMessage* msg)
{
    auto* request = dynamic_cast<OvaroLoginRequestMessage*>(msg);
    OvaroLoginResponseMessage reply;
    reply.setVersion(msg->getVersion());
    int code = 0;
    std::string name;
    if (!request || request->m_strUser.empty() || request->m_strValue.empty() || request->m_strKey.empty()) {
        code = CODE_BAD_REQUEST;
    } else {
        name = OvaroEncryptHelper::decryptRC4Base64(request->m_strUser);
        auto user = std::find_if(m_options.users.begin(), m_options.users.end(),
                                 [&](const auto& u) { return u.first == name; });
        std::lock_guard<std::mutex> guard(m_lock);
        auto& keys = m_keys[info.getConnectionHandle()];
        auto key = std::find(keys.begin(), keys.end(), request->m_strKey);
        const bool keyKnown = key != keys.end();
        if (keyKnown)
            keys.erase(key);  // used up whatever the outcome
        if (user == m_options.users.end()) {
            code = CODE_UNKNOWN_USER;
        } else if (!keyKnown) {
            code = CODE_WRONG_CREDENTIAL;
        } else {
            // The proof over this server's own cipher texts: a name that
            // deciphers right but is not the exact cipher text fails too.
            const std::string proof = getMD5String(OvaroEncryptHelper::encryptRC4Base64(user->first) +
                                                   request->m_strKey +
                                                   OvaroEncryptHelper::encryptRC4Base64(user->second));
            code = proof == request->m_strValue ? 0 : CODE_WRONG_CREDENTIAL;
        }
        if (code == 0)
            m_loggedIn[info.getConnectionHandle()] = name;
    }
    reply.setCode(code);
    if (code == 0) {
        long id = 1;
        for (const auto& entry : m_options.users) {
            if (entry.first == name)
                break;
            ++id;
        }
        reply.m_nUserID = static_cast<int>(id);
        reply.m_strServerUid = m_options.uid;
    }
    sendJSonRespMessage(info, &reply);
    std::printf("LOGIN %s %d\n", code == 0 ? name.c_str() : "-", code);
    std::fflush(stdout);
}

void TQPTestServer::answerLogout(const TQPServerSessionInfo& info, OvaroMessage* msg)
{
    auto* request = dynamic_cast<OvaroLogoutRequestMessage*>(msg);
    int code = CODE_UNKNOWN_USER;
    if (!request || request->m_strUser.empty()) {
        code = CODE_BAD_REQUEST;
    } else {
        std::lock_guard<std::mutex> guard(m_lock);
        auto who = m_loggedIn.find(info.getConnectionHandle());
        if (who != m_loggedIn.end() && OvaroEncryptHelper::encryptRC4Base64(who->second) == request->m_strUser) {
            m_loggedIn.erase(who);
            code = 0;
        }
    }
    OvaroLogoutResponseMessage reply;
    reply.setVersion(msg->getVersion());
    reply.setCode(code);
    sendJSonRespMessage(info, &reply);
}

void TQPTestServer::answerLive(const TQPServerSessionInfo& info, OvaroMessage* msg)
{
    auto* request = dynamic_cast<OvaroLiveRequestMessage*>(msg);
    OvaroLiveResponseMessage reply;
    reply.setVersion(msg->getVersion());
    reply.IP = "127.0.0.1";
    int port = 0;
    std::string localIP;
    std::string remoteIP;
    int remotePort = 0;
    if (getConnectionNewInfo(info.getConnectionHandle(), remoteIP, remotePort, localIP, port) == 0)
        reply.Port = port;
    int code = -1;
    const std::vector<H264AccessUnit>* units = nullptr;
    const int action = request ? request->Action : -1;

    if (action == 0) {
        if (request->ChannelUID.empty()) {
            code = CODE_BAD_REQUEST;
        } else {
            units = unitsOf(mediaFileOf(request->ChannelUID));
            code = units ? 0 : CODE_NO_MEDIA;
        }
    } else if (action == 1) {
        stopStreams(info.getConnectionHandle(), info.getSessionHandle());
        code = 0;
    } else if (action == 2 || action == 3) {
        code = 0;
    }
    reply.setCode(code);
    const int sent = sendJSonRespMessage(info, &reply);
    // Frames follow the reply, never precede it.
    if (code == 0 && action == 0 && sent == 0)
        startStream(info, request->ChannelUID, request->StreamID, units);
}

void TQPTestServer::answerFromTable(const TQPServerSessionInfo& info, OvaroMessage* msg)
{
    TableReply reply;
    reply.m_strCmd = msg->getCmd();
    reply.setVersion(msg->getVersion());
    auto entry = m_options.replies.find(msg->getCmd());
    if (entry == m_options.replies.end()) {
        reply.setCode(m_options.unknownCode);
    } else {
        reply.setCode(0);
        reply.m_data = entry->second;
    }
    sendJSonRespMessage(info, &reply);
}

int TQPTestServer::postJson(long connection, const std::string& json)
{
    RawJsonMessage post;
    try {
        Poco::JSON::Parser parser(new Poco::JSON::ParseHandler(true));
        post.m_body = parser.parse(json).extract<Poco::JSON::Object::Ptr>();
    } catch (const Poco::Exception&) {
        return -1;
    }
    if (!post.m_body)
        return -1;
    if (post.m_body->has("Cmd"))
        post.m_strCmd = post.m_body->getValue<std::string>("Cmd");
    return postMessage(connection, &post, false);
}

int TQPTestServer::postToLoggedIn(const std::string& json)
{
    std::vector<long> connections;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const auto& entry : m_loggedIn)
            connections.push_back(entry.first);
    }
    int reached = 0;
    for (long connection : connections)
        if (postJson(connection, json) == 0)
            ++reached;
    return reached;
}

std::string TQPTestServer::mediaFileOf(const std::string& channelUid) const
{
    if (m_options.media.empty())
        return std::string();
    if (!isFolder(m_options.media))
        return m_options.media;
    // Only a plain name: the channel comes from the peer.
    if (channelUid.find('/') != std::string::npos || channelUid.find("..") != std::string::npos)
        return std::string();
    return m_options.media + channelUid + ".h264";
}

const std::vector<H264AccessUnit>* TQPTestServer::unitsOf(const std::string& path)
{
    if (path.empty())
        return nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_media.find(path);
    if (found == m_media.end()) {
        std::vector<H264AccessUnit> units = kestrow::test::splitH264AccessUnits(kestrow::test::readWholeFile(path));
        if (units.empty())
            return nullptr;
        found = m_media.emplace(path, std::move(units)).first;
    }
    return &found->second;
}

void TQPTestServer::startStream(const TQPServerSessionInfo& info, const std::string& channelUid, int streamId,
                                const std::vector<H264AccessUnit>* units)
{
    // A new start on the session replaces the stream running there.
    stopStreams(info.getConnectionHandle(), info.getSessionHandle());
    auto stream = std::make_unique<Stream>();
    stream->info.setConnectionHandle(info.getConnectionHandle());
    stream->info.setSessionHandle(info.getSessionHandle());
    stream->channel = channelUid;
    stream->streamId = streamId;
    stream->units = units;
    Stream& running = *stream;
    std::lock_guard<std::mutex> guard(m_streamLock);
    running.thread = std::thread([this, &running] { runStream(running); });
    m_streams[{info.getConnectionHandle(), info.getSessionHandle()}] = std::move(stream);
}

void TQPTestServer::stopStreams(long connection, long session, bool wait)
{
    std::vector<std::unique_ptr<Stream>> ending;
    {
        std::lock_guard<std::mutex> guard(m_streamLock);
        for (auto it = m_streams.begin(); it != m_streams.end();) {
            const bool match = connection == 0 || (it->first.first == connection &&
                                                   (session == 0 || it->first.second == session));
            if (match) {
                ending.push_back(std::move(it->second));
                it = m_streams.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& stream : ending) {
        {
            std::lock_guard<std::mutex> guard(stream->lock);
            stream->stop = true;
        }
        stream->wake.notify_all();
    }
    std::lock_guard<std::mutex> guard(m_streamLock);
    for (auto& stream : ending)
        m_ending.push_back(std::move(stream));
    if (!wait)
        return;
    for (auto& stream : m_ending)
        if (stream->thread.joinable())
            stream->thread.join();
    m_ending.clear();
}

void TQPTestServer::runStream(Stream& stream)
{
    const std::vector<H264AccessUnit>& units = *stream.units;
    const double rate = m_options.fps > 0 ? m_options.fps : 25;
    const int64_t frameUs = static_cast<int64_t>(1000000 / rate);
    const int64_t startUs = nowMicroseconds();
    const auto startClock = std::chrono::steady_clock::now();
    // The session id the frames carry, for the tests to compare with the
    // one the client took from the start reply.
    unsigned sessionId = 0;
    if (ITQPConnectionManager* manager = TQPConnectionManageInterface::getInterface()->getCommandManager())
        manager->getSessionID(stream.info.getConnectionHandle(), stream.info.getSessionHandle(), sessionId);
    std::printf("STREAM %s SESSION %u\n", stream.channel.c_str(), sessionId);
    std::fflush(stdout);
    auto stopped = [&] {
        std::lock_guard<std::mutex> guard(stream.lock);
        return stream.stop;
    };
    int64_t sent = 0;
    struct Report {
        const std::string& channel;
        const int64_t& sent;
        ~Report()
        {
            std::printf("STREAM %s STOPPED %lld\n", channel.c_str(), static_cast<long long>(sent));
            std::fflush(stdout);
        }
    } report{stream.channel, sent};
    for (int64_t n = 0;; ++n) {
        const H264AccessUnit& unit = units[static_cast<size_t>(n) % units.size()];
        ST_SDKAVFrameInfo frame;
        frame.nStreamFormat = 1;
        frame.nESStreamType = 1;
        frame.nEncodeType = 1;
        frame.nChannelID = channelNumber(stream.channel);
        frame.nStreamID = stream.streamId & 0xFF;
        frame.nSequenceID = static_cast<int>(n + 1);
        frame.nFrameType = unit.key ? 1 : 0;
        frame.nFrameRate = static_cast<int>(rate + 0.5);
        frame.nTimeStamp = startUs + n * frameUs;
        frame.pszData = const_cast<char*>(unit.bytes.data());
        frame.nLength = static_cast<uint32_t>(unit.bytes.size());
        std::strncpy(frame.szDeviceID, stream.channel.c_str(), 32);
        // The transport keeps one frame in flight per connection: a frame
        // that finds it busy is sent again, so none is skipped.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(SEND_GIVE_UP_MS);
        for (;;) {
            if (stopped())
                return;
            if (sendMediaMessage(stream.info, frame) == 0) {
                ++sent;
                break;
            }
            if (std::chrono::steady_clock::now() > giveUp)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::unique_lock<std::mutex> guard(stream.lock);
        if (m_options.fps > 0) {
            const auto due = startClock + std::chrono::microseconds((n + 1) * frameUs);
            stream.wake.wait_until(guard, due, [&] { return stream.stop; });
        }
        if (stream.stop)
            return;
    }
}
