#pragma once
#include "TQPBaseWorker.h"
#include "TQPFileTransfer.h"

#include <Poco/Mutex.h>
#include <Poco/Thread.h>

#include <list>
#include <map>
#include <string>

class TQPMessage;

// The file transfers of one side of the protocol in one table keyed by
// transfer handle: creates, starts, stops and looks them up, routes what
// arrives for a transfer session, and sweeps out finished transfers on a
// thread of its own. A transfer is deleted only once its pool thread has let
// go of it.
class ITQPFileTransManager : public TQPBaseWorker
{
public:
    static constexpr int DEFAULT_LIMIT = 300;
    static constexpr long long HASH_SIZE_LIMIT = 314572800;
    static constexpr unsigned HASH_SECONDS = 4;
    static constexpr unsigned SWEEP_SECONDS = 4;
    static constexpr unsigned OVERDUE_SECONDS = 30;

    ITQPFileTransManager();
    ~ITQPFileTransManager() override;
    ITQPFileTransManager(const ITQPFileTransManager&) = delete;
    ITQPFileTransManager& operator=(const ITQPFileTransManager&) = delete;

    int init(int limit);
    int start();
    int stop();
    void unInit();
    int work() override;

    int recvFile(long connection, long session, const std::string& localPath, TQPFileTransStateCallback cb,
                 void* userData, long& handle);
    int recvFile(long connection, long session, const char* block, long long blockSize, TQPFileTransStateCallback cb,
                 void* userData, long& handle);
    int recvStart(long handle, const std::string& md5, long long fileSize);
    int recvStart(long handle, const std::string& md5, long long fileSize, const char* block, long long blockSize);
    int sendFile(long connection, long session, const std::string& localPath, TQPFileTransStateCallback cb,
                 void* userData, long& handle);
    int sendFile(long connection, long session, const std::string& name, const char* block, long long blockSize,
                 TQPFileTransStateCallback cb, void* userData, long& handle);
    int sendStart(long handle, const std::string& md5, long long fileSize);

    void stopFileTrans(long handle);
    void stopByConnection(long connection);
    int awakenFileRecv(long connection, long session);
    int awakenFileRecv(long handle);
    int handleFilePost(long connection, long session, const TQPMessage& post);

    int getFileTransInfo(const std::string& localPath, std::string& md5, long long& fileSize);
    int getFileTransInfo(long handle, std::string& md5, long long& fileSize);
    int getFileTransInfo(long handle, TQPFileTransfer::TQPFileBufferMode& mode, std::string& localPath);
    int getFileTransHandle(long connection, long session, long& handle);
    int getSessionHandle(long handle, long& connection, long& session);
    void clearOverdueTrans();

    size_t transferCount();

protected:
    static bool isFinal(TQPFileTransferState state);
    TQPFileTransfer* find(long handle);
    bool tableFull() const { return static_cast<int>(m_table.size()) >= m_limit; }
    // Logs the refusal under the operation's name; call with the table locked.
    bool refuseWhenFull(const char* operation, long connection, long session);
    int startTransfer(long handle, const std::string& md5, long long fileSize,
                      TQPFileTransfer::TQPFileTransferType type, const char* unknownLog, const char* refusedLog);
    static TQPFileTransfer* newTransfer(long connection, long session, TQPFileTransStateCallback cb, void* userData);
    long insert(TQPFileTransfer* transfer);
    void shortSweep();
    void reapDetached();

    std::map<long, TQPFileTransfer*> m_table;
    Poco::Mutex m_tableLock;
    int m_limit = DEFAULT_LIMIT;
    Poco::Thread m_thread;
    unsigned m_lastSweep = 0;
    // Out of the table but still held by their pool thread.
    std::list<TQPFileTransfer*> m_detached;
};
