#pragma once
#include "TQPBaseWorker.h"
#include "TQPFileTransferTypes.h"

#include <Poco/MD5Engine.h>
#include <Poco/Mutex.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

class TQPMessage;
namespace Poco {
class ThreadPool;
}

// The pool that runs the transfers, one thread per running transfer.
class FileThreadPool
{
public:
    static FileThreadPool& GetInstance();
    virtual ~FileThreadPool() = default;
    Poco::ThreadPool& pool() { return *m_pool; }

private:
    FileThreadPool();
    Poco::ThreadPool* m_pool;
};

// Moves one file, or one memory block, through one file-transfer session in
// 20480-byte file messages, in one direction, on a pool thread; checks the
// MD5 digest of what was received. Sizes are 64-bit. Created, started,
// stopped and deleted by a file transfer manager only.
class TQPFileTransfer : public TQPBaseWorker
{
public:
    enum TQPFileTransferType { TQPFileTransferType_None = 0, TQPFileTransferType_Send = 1, TQPFileTransferType_Recv = 2 };
    enum TQPFileBufferMode { TQPFileBufferMode_File = 0, TQPFileBufferMode_Memory = 1 };

    static constexpr int CHUNK_SIZE = 20480;
    static constexpr unsigned TIMEOUT_SECONDS = 10;
    static constexpr unsigned PROGRESS_STEPS = 300;

    TQPFileTransfer();
    ~TQPFileTransfer() override;
    TQPFileTransfer(const TQPFileTransfer&) = delete;
    TQPFileTransfer& operator=(const TQPFileTransfer&) = delete;

    long getHandle() const { return reinterpret_cast<long>(this); }

    void setConnectionHandle(long h) { m_connectionHandle = h; }
    long getConnectionHandle() const { return m_connectionHandle; }
    void setSessionHandle(long h) { m_sessionHandle = h; }
    long getSessionHandle() const { return m_sessionHandle; }
    void setLocalFilePath(const std::string& p) { m_localFilePath = p; }
    const std::string& getLocalFilePath() const { return m_localFilePath; }
    void setFileMD5(const std::string& md5);
    std::string getFileMD5();
    void setFileSize(long long size) { m_fileSize = size; }
    long long getFileSize() const { return m_fileSize; }
    void setCallbackFun(TQPFileTransStateCallback cb) { m_callback = cb; }
    TQPFileTransStateCallback getCallbackFun() const { return m_callback; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    void setLastTransTime(unsigned t) { m_lastTransTime = t; }
    unsigned getLastTransTime() const { return m_lastTransTime; }
    void setFileBufferMode(TQPFileBufferMode mode) { m_bufferMode = mode; }
    TQPFileBufferMode getFileBufferMode() const { return m_bufferMode; }
    void setFileBuffer(const char* block, long long size);
    TQPFileTransferState getFileTransferState() const { return m_state.load(); }
    long long getTransferredBytes() const { return m_transferred.load(); }

    int sendOpen();
    int recvOpen();
    int startTrans(TQPFileTransferType type);
    int awakenFileRecv();
    int handleFilePost(const TQPMessage& post);
    void stopTrans();

    void run() override;
    int work() override;
    // True from the start of its pool thread until the thread has let go of
    // the object: only then may the manager delete it.
    bool isActive() const { return m_active.load(); }

private:
    int step(int& report);
    int openFile();
    void closeFile();
    int readFile();
    int writeFile(const char* data, int len);
    int sendFile(bool last, int& report);
    int recvFile(bool& awakened, int& report);
    int sendFilePost();
    int createFileMessage(TQPMessage& msg, unsigned sessionId, unsigned cseq, bool last, const char* data, int len);
    bool checkBufferMD5();
    int selectSleepTime() const;
    void setFileTransferState(TQPFileTransferState state);
    std::string digestHex();

    std::atomic<TQPFileTransferType> m_type{TQPFileTransferType_None};
    TQPFileBufferMode m_bufferMode = TQPFileBufferMode_File;
    long m_connectionHandle = 0;
    long m_sessionHandle = 0;
    std::string m_localFilePath;
    std::string m_fileMD5;
    long long m_fileSize = 0;
    TQPFileTransStateCallback m_callback = nullptr;
    void* m_userData = nullptr;
    std::atomic<TQPFileTransferState> m_state{TQPFileTransferState_NotStarted};
    bool m_awakened = false;
    Poco::Mutex m_awakenLock;
    std::atomic<long long> m_transferred{0};
    std::unique_ptr<char[]> m_chunk;
    int m_chunkLen = 0;
    std::FILE* m_file = nullptr;
    unsigned m_stepCounter = 0;
    bool m_progressDue = false;
    unsigned m_lastTransTime = 0;
    const char* m_block = nullptr;
    long long m_blockSize = 0;
    Poco::MD5Engine m_md5;
    Poco::Mutex m_md5Lock;
    // Keeps a stop from running in the middle of a step.
    std::recursive_mutex m_stepLock;
    std::atomic<bool> m_active{false};
};
