#pragma once
// The protocol's server side as a program for the client SDK's tests: logs
// users in with the same credential cipher and proof the client computes,
// answers requests from a reply table, serves files, streams an H.264 file
// as live video and posts messages on request.
#include "H264AccessUnits.h"
#include "TQPServerSDK.h"

#include <Poco/JSON/Object.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TQPTestServerOptions {
    int port = 0;  // 0: a free port of 127.0.0.1
    std::string uid = "CMU_000000000001";
    std::vector<std::pair<std::string, std::string>> users;  // name, password; ids 1, 2, ... in this order
    std::string files;
    std::string snap;
    std::string media;  // an .h264 file, or a folder of <channel uid>.h264
    std::map<std::string, Poco::JSON::Object::Ptr> replies;  // command -> "Data" (may be null)
    int unknownCode = -5;
    double fps = 25;  // pace of the streams; 0 as fast as the connection takes
};

class TQPTestServer : public TQPServerSDK
{
public:
    explicit TQPTestServer(TQPTestServerOptions options);
    ~TQPTestServer() override;

    // Listens; 0 and the port, or the code of the last attempt.
    int start(int& port);
    // Posts a JSON text to every logged-in connection; the number reached.
    int postToLoggedIn(const std::string& json);

    void handleReq(const TQPServerSessionInfo& info, OvaroMessage* msg) override;
    int handleEvent(TQPConnectionEventType type, long connectionHandle) override;
    int handleEvent(TQPServerSDKEventType type, void* record) override;

private:
    struct Stream;

    void answerLoginKey(const TQPServerSessionInfo& info, OvaroMessage* msg);
    void answerLogin(const TQPServerSessionInfo& info, OvaroMessage* msg);
    void answerLogout(const TQPServerSessionInfo& info, OvaroMessage* msg);
    void answerLive(const TQPServerSessionInfo& info, OvaroMessage* msg);
    void answerFromTable(const TQPServerSessionInfo& info, OvaroMessage* msg);
    int postJson(long connection, const std::string& json);

    std::string mediaFileOf(const std::string& channelUid) const;
    const std::vector<kestrow::test::H264AccessUnit>* unitsOf(const std::string& path);
    void startStream(const TQPServerSessionInfo& info, const std::string& channelUid, int streamId,
                     const std::vector<kestrow::test::H264AccessUnit>* units);
    // Session 0: every stream of the connection; connection 0: every stream.
    // With wait, also joins every stream told to stop so far.
    void stopStreams(long connection, long session, bool wait = true);
    void runStream(Stream& stream);

    TQPTestServerOptions m_options;

    std::mutex m_lock;
    std::map<long, std::deque<std::string>> m_keys;  // keys handed out, per connection
    std::map<long, std::string> m_loggedIn;          // connection -> user name
    std::map<std::string, std::vector<kestrow::test::H264AccessUnit>> m_media;

    std::mutex m_streamLock;
    std::map<std::pair<long, long>, std::unique_ptr<Stream>> m_streams;
    std::vector<std::unique_ptr<Stream>> m_ending;  // told to stop, not joined yet

    std::mutex m_listenLock;
    std::condition_variable m_listenChanged;
    int m_listenState = 0;  // 1 listening, -1 failed
};
