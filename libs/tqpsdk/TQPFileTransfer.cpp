#include "TQPFileTransfer.h"

#include "ITQPConnectionManager.h"
#include "OvaroFileTransferMessage.h"
#include "OvaroMutex.h"
#include "System.h"
#include "TQPConnectionManageInterface.h"
#include "TQPLogMacros.h"
#include "TQPMessage.h"

#include <Poco/DigestEngine.h>
#include <Poco/Exception.h>
#include <Poco/File.h>
#include <Poco/Path.h>
#include <Poco/ThreadPool.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

unsigned now()
{
    return static_cast<unsigned>(System::getSecondCount());
}

ITQPConnectionManager* commandManager()
{
    return TQPConnectionManageInterface::getInterface()->getCommandManager();
}

std::string systemError()
{
    return std::strerror(errno);
}

constexpr int NO_REPORT = -1;

} // namespace

// ------------------------------------------------------------ pool

FileThreadPool& FileThreadPool::GetInstance()
{
    static FileThreadPool* objInstace = new FileThreadPool();
    return *objInstace;
}

FileThreadPool::FileThreadPool() : m_pool(new Poco::ThreadPool(5, 600, 60)) {}

// ------------------------------------------------------------ transfer

TQPFileTransfer::TQPFileTransfer() : m_lastTransTime(now()) {}

TQPFileTransfer::~TQPFileTransfer()
{
    if (m_file)
        std::fclose(m_file);
}

void TQPFileTransfer::setFileMD5(const std::string& md5)
{
    OvaroMutex lock(m_md5Lock, 210);
    m_fileMD5 = md5;
}

std::string TQPFileTransfer::getFileMD5()
{
    OvaroMutex lock(m_md5Lock, 210);
    return m_fileMD5;
}

void TQPFileTransfer::setFileBuffer(const char* block, long long size)
{
    m_block = block;
    m_blockSize = size;
}

int TQPFileTransfer::sendOpen()
{
    return startTrans(TQPFileTransferType_Send);
}

int TQPFileTransfer::recvOpen()
{
    return startTrans(TQPFileTransferType_Recv);
}

int TQPFileTransfer::startTrans(TQPFileTransferType type)
{
    std::unique_lock<std::recursive_mutex> stepLock(m_stepLock);
    TQPFileTransferType current = m_type.load();
    bool badMemory = m_bufferMode == TQPFileBufferMode_Memory &&
                     (!m_block || m_blockSize <= 0 || m_fileSize > m_blockSize);  // never past the block
    if ((current != TQPFileTransferType_None && current != type) || m_connectionHandle <= 0 || m_sessionHandle <= 0 ||
        m_fileSize <= 0 || badMemory || (m_bufferMode == TQPFileBufferMode_File && m_localFilePath.empty())) {
        TQP_ERROR(logger(), "TQPFileTransfer::startTrans failed, bad parameter, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_connectionHandle, m_sessionHandle);
        return -1;
    }
    m_md5.reset();
    m_type.store(type);
    if (m_bufferMode == TQPFileBufferMode_File) {
        int ret = openFile();
        if (ret != 0) {
            TQP_ERROR(logger(),
                      "TQPFileTransfer::startTrans openFile failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld",
                      ret, m_connectionHandle, m_sessionHandle);
            return ret;
        }
    }
    if (m_active.load())
        return 0;
    if (m_state.load() == TQPFileTransferState_NotStarted) {
        // Reported before the worker exists: a small transfer whose data is
        // already queued finishes in its first step, and its owner must hear
        // of the start before the end. Outside the step lock, since the
        // callback may call the manager.
        stepLock.unlock();
        setFileTransferState(TQPFileTransferState_Transferring);
        stepLock.lock();
        if (m_state.load() != TQPFileTransferState_Transferring)
            return 0;  // stopped meanwhile: nothing to run
    }
    m_active.store(true);
    try {
        FileThreadPool::GetInstance().pool().start(*this, "TQPFileTransfer");
    } catch (const Poco::Exception& e) {
        m_active.store(false);
        TQP_ERROR(logger(), "TQPFileTransfer::startTrans no thread, %s, ConnectionHandle = %ld, SessionHandle = %ld",
                  e.displayText(), m_connectionHandle, m_sessionHandle);
        closeFile();
        stepLock.unlock();
        setFileTransferState(TQPFileTransferState_Failed);
        return -6;
    }
    return 0;
}

void TQPFileTransfer::run()
{
    TQPBaseWorker::run();
    m_active.store(false);  // the last touch of this object by the pool thread
}

int TQPFileTransfer::work()
{
    int report = NO_REPORT;
    int ret;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stepLock);
        ret = step(report);
    }
    // States are reported outside the step lock: the owner's callback may
    // stop this transfer through its manager.
    if (m_progressDue) {
        m_progressDue = false;
        if (m_callback)
            m_callback(m_connectionHandle, getHandle(), TQPFileTransferState_Transferring, m_transferred.load(),
                       m_userData);
    }
    if (report != NO_REPORT)
        setFileTransferState(static_cast<TQPFileTransferState>(report));
    if (ret == 0) {
        int ms = selectSleepTime();
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    return ret;
}

int TQPFileTransfer::step(int& report)
{
    TQPFileTransferState state = m_state.load();
    if (state == TQPFileTransferState_Finished || state == TQPFileTransferState_Stopped ||
        state == TQPFileTransferState_Failed)
        return 1;  // a stop overtook this step: nothing more to do
    long long moved = m_transferred.load();
    if (now() - m_lastTransTime >= TIMEOUT_SECONDS + 1 && (m_fileSize <= 0 || moved < m_fileSize)) {
        TQP_ERROR(logger(),
                  "TQPFileTransfer::work() Time out for %d S : %d, File : %s, TransDataSize : %?d, ConnectionHandle = "
                  "%ld, SessionHandle = %ld",
                  static_cast<int>(TIMEOUT_SECONDS), static_cast<int>(state), m_localFilePath, moved,
                  m_connectionHandle, m_sessionHandle);
        closeFile();
        report = TQPFileTransferState_Failed;
        m_state.store(TQPFileTransferState_Failed);
        return -1200;
    }
    if (m_stepCounter != 0 && m_stepCounter % PROGRESS_STEPS == 0 && m_callback) {
        m_progressDue = true;  // reported by work() once the step lock is let go
        TQP_DEBUG(logger(),
                  "TQPFileTransfer State : %d, File : %s, TransDataSize : %?d, ConnectionHandle = %ld, SessionHandle = %ld",
                  static_cast<int>(state), m_localFilePath, moved, m_connectionHandle, m_sessionHandle);
        m_stepCounter = 0;
    }
    int ret;
    switch (m_type.load()) {
    case TQPFileTransferType_Recv: {
        bool awakened = false;
        ret = recvFile(awakened, report);
        if (ret == 0 && awakened)
            m_lastTransTime = now();
        break;
    }
    case TQPFileTransferType_Send:
        ret = sendFile(false, report);
        if (ret == 0)
            m_lastTransTime = now();
        break;
    case TQPFileTransferType_None:
        TQP_ERROR(logger(), "TQPFileTransfer::work failed, bad environment, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_connectionHandle, m_sessionHandle);
        return -12;
    default:
        TQP_ERROR(logger(), "TQPFileTransfer::work failed, bad parameter, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_connectionHandle, m_sessionHandle);
        return -1;
    }
    if (ret != 0) {
        closeFile();
        report = TQPFileTransferState_Failed;
        m_state.store(TQPFileTransferState_Failed);
        TQP_ERROR(logger(), "TQPFileTransfer::work sendFile failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld",
                  ret, m_connectionHandle, m_sessionHandle);
        return ret;
    }
    ++m_stepCounter;
    return 0;
}

int TQPFileTransfer::selectSleepTime() const
{
    switch (m_type.load()) {
    case TQPFileTransferType_Recv:
        return 5;
    case TQPFileTransferType_Send:
        if (m_fileSize <= CHUNK_SIZE)
            return 0;
        return m_fileSize <= 1048575 ? 2 : 3;
    default:
        return 10;
    }
}

int TQPFileTransfer::openFile()
{
    if (m_file)
        return 0;
    bool receiving = m_type.load() == TQPFileTransferType_Recv;
    if (receiving) {
        try {
            Poco::File file(m_localFilePath);
            if (file.exists()) {
                file.remove();
            } else {
                Poco::Path parent = Poco::Path(m_localFilePath).parent();
                if (!parent.toString().empty())
                    Poco::File(parent).createDirectories();
            }
        } catch (const Poco::Exception& e) {
            TQP_ERROR(logger(),
                      "TQPFileTransfer::openFile File throw! Exception[%s], LocalFilePath = %s, ConnectionHandle = %ld, "
                      "SessionHandle = %ld",
                      e.displayText(), m_localFilePath, m_connectionHandle, m_sessionHandle);
            return -1202;
        }
    }
    m_file = std::fopen(m_localFilePath.c_str(), receiving ? "wb" : "rb");
    if (!m_file) {
        TQP_ERROR(logger(), "TQPFileTransfer::openFile[%s] failed %s, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_localFilePath, systemError(), m_connectionHandle, m_sessionHandle);
        return -1202;
    }
    if (!receiving && !m_chunk)
        m_chunk.reset(new char[CHUNK_SIZE]);
    return 0;
}

void TQPFileTransfer::closeFile()
{
    if (!m_file)
        return;
    if (std::fclose(m_file) != 0)
        TQP_ERROR(logger(), "TQPFileTransfer::closeFile()[%s] failed %s, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_localFilePath, systemError(), m_connectionHandle, m_sessionHandle);
    m_file = nullptr;
}

int TQPFileTransfer::readFile()
{
    if (!m_file)
        return -1202;
    m_chunkLen = 0;
    long long remaining = m_fileSize - m_transferred.load();
    size_t want = static_cast<size_t>(std::min<long long>(CHUNK_SIZE, std::max<long long>(remaining, 1)));
    size_t got = std::fread(m_chunk.get(), 1, want, m_file);
    if (got < 1) {
        TQP_ERROR(logger(), "TQPFileTransfer::readFile[%s] failed %s, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_localFilePath, std::string(std::ferror(m_file) ? systemError() : "end of file"), m_connectionHandle,
                  m_sessionHandle);
        return -1204;
    }
    m_chunkLen = static_cast<int>(got);
    return 0;
}

int TQPFileTransfer::writeFile(const char* data, int len)
{
    if (!m_file)
        return -1202;
    if (len <= 0)
        return 0;
    // A write the disk did not take in full is a failure, never a finished
    // transfer.
    if (std::fwrite(data, 1, static_cast<size_t>(len), m_file) != static_cast<size_t>(len)) {
        TQP_ERROR(logger(), "TQPFileTransfer::writeFile [%s] failed %s, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_localFilePath, systemError(), m_connectionHandle, m_sessionHandle);
        return -1203;
    }
    return 0;
}

std::string TQPFileTransfer::digestHex()
{
    return Poco::DigestEngine::digestToHex(m_md5.digest());
}

int TQPFileTransfer::sendFile(bool last, int& report)
{
    const char* data = nullptr;
    long long moved = m_transferred.load();
    if (m_bufferMode == TQPFileBufferMode_File) {
        int ret = readFile();
        if (ret != 0) {
            TQP_ERROR(logger(), "TQPFileTransfer::sendFile readFile failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld",
                      ret, m_connectionHandle, m_sessionHandle);
            return ret;
        }
        data = m_chunk.get();
    } else {
        long long remaining = m_fileSize - moved;
        m_chunkLen = static_cast<int>(std::max<long long>(0, std::min<long long>(CHUNK_SIZE, remaining)));
        data = m_block + moved;
    }
    bool reachesEnd = moved + m_chunkLen >= m_fileSize;
    if (getFileMD5().empty()) {
        m_md5.update(data, static_cast<unsigned>(m_chunkLen));
        if (reachesEnd) {
            setFileMD5(digestHex());
            sendFilePost();
        }
    }
    last = last || reachesEnd;
    ITQPConnectionManager* manager = commandManager();
    if (!manager) {
        TQP_ERROR(logger(),
                  "TQPFileTransfer::sendFile failed, getCommandManager is null, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_connectionHandle, m_sessionHandle);
        return -4;
    }
    unsigned sessionId = 0;
    int ret = manager->getSessionID(m_connectionHandle, m_sessionHandle, sessionId);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPFileTransfer::sendFile getSessionID failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld",
                  ret, m_connectionHandle, m_sessionHandle);
        return ret;
    }
    unsigned cseq = 0;
    ret = manager->getNextCSeq(m_connectionHandle, cseq);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPFileTransfer::sendFile getNextCSeq failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld",
                  ret, m_connectionHandle, m_sessionHandle);
        return ret;
    }
    TQPMessage msg;
    createFileMessage(msg, sessionId, cseq, last, data, m_chunkLen);
    ret = manager->sendMessage(m_connectionHandle, m_sessionHandle, msg);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPFileTransfer::sendFile sendMessage failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld",
                  ret, m_connectionHandle, m_sessionHandle);
        return ret;
    }
    m_transferred.store(moved + m_chunkLen);
    if (moved + m_chunkLen < m_fileSize)
        return 0;
    TQPBaseWorker::stop(true, 0);
    closeFile();
    m_state.store(TQPFileTransferState_Finished);
    report = TQPFileTransferState_Finished;
    TQP_DEBUG(logger(), "TQPFileTransfer::sendFile send finish, ConnectionHandle = %ld, SessionHandle = %ld",
              m_connectionHandle, m_sessionHandle);
    return 0;
}

int TQPFileTransfer::createFileMessage(TQPMessage& msg, unsigned sessionId, unsigned cseq, bool last, const char* data,
                                       int len)
{
    TQPDataHead& head = msg.getTQPMessageHead().getTQPDataHead();
    head.setBeginMark(TQP_BEGIN_MARK);
    head.setCSeq(cseq);
    head.setMessageType(TQPMessageType_File);
    head.setSessionCtrlType(last ? TQPSessionCtrlType_Close : TQPSessionCtrlType_Within);
    head.setSessionID(sessionId);
    head.setLen(static_cast<unsigned>(len));
    head.setFinishnMark(TQP_FINISH_MARK);
    if (len > 0)
        return msg.setPayloadData(data, static_cast<unsigned>(len));
    return 0;
}

int TQPFileTransfer::sendFilePost()
{
    OvaroFileNotifyMessage notify;
    notify.MD5 = getFileMD5();
    std::string text;
    int ret = notify.toString(text);
    if (ret != 0) {
        TQP_DEBUG(logger(), "TQPFileTransfer::sendFilePost toString failed, nRet = %d, ConnectionHandle = %ld", ret,
                  m_connectionHandle);
        return ret;
    }
    if (m_connectionHandle == 0)
        return 0;
    ITQPConnectionManager* manager = commandManager();
    if (!manager)
        return -4;
    unsigned cseq = 0;
    ret = manager->getNextCSeq(m_connectionHandle, cseq);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPFileTransfer::sendFilePost getNextCSeq failed, nRet = %d, ConnectionHandle = %ld", ret,
                  m_connectionHandle);
        return ret;
    }
    unsigned sessionId = 0;
    ret = manager->getSessionID(m_connectionHandle, m_sessionHandle, sessionId);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPFileTransfer::sendFilePost getSessionID failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld",
                  ret, m_connectionHandle, m_sessionHandle);
        return ret;
    }
    TQPMessage post;
    TQPDataHead& head = post.getTQPMessageHead().getTQPDataHead();
    head.setBeginMark(TQP_BEGIN_MARK);
    head.setCSeq(cseq);
    head.setMessageType(TQPMessageType_Post);
    head.setSessionCtrlType(TQPSessionCtrlType_Within);
    head.setSessionID(sessionId);
    head.setLen(static_cast<unsigned>(text.size()));
    head.setFinishnMark(TQP_FINISH_MARK);
    post.setPayloadData(text.data(), static_cast<unsigned>(text.size()));
    return manager->sendMessage(m_connectionHandle, m_sessionHandle, post);
}

int TQPFileTransfer::recvFile(bool& awakened, int& report)
{
    {
        OvaroMutex lock(m_awakenLock, 210);
        awakened = m_awakened;
        m_awakened = false;
    }
    if (!awakened)
        return 0;
    ITQPConnectionManager* manager = commandManager();
    if (!manager) {
        TQP_ERROR(logger(),
                  "TQPFileTransfer::recvFile failed, getCommandManager is null, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_connectionHandle, m_sessionHandle);
        return -4;
    }
    for (;;) {
        if (getFileMD5().empty()) {
            TQPMessage post;
            if (manager->recvMessage(m_connectionHandle, m_sessionHandle, TQPMessageType_Post, post) == 0)
                handleFilePost(post);
        }
        TQPMessage chunk;
        if (manager->recvMessage(m_connectionHandle, m_sessionHandle, TQPMessageType_File, chunk) != 0)
            return 0;
        const char* data = chunk.getPayloadData();
        long long len = chunk.getPayloadDataLen();
        long long moved = m_transferred.load();
        // The sender's sizes are not trusted: bytes beyond the size it
        // announced are refused before they land anywhere.
        if (moved + len > m_fileSize) {
            TQP_ERROR(logger(),
                      "TQPFileTransfer::recvFile failed, data beyond the file size, ConnectionHandle = %ld, "
                      "SessionHandle = %ld",
                      m_connectionHandle, m_sessionHandle);
            return -1203;
        }
        if (m_bufferMode == TQPFileBufferMode_Memory) {
            if (moved + len > m_blockSize) {
                TQP_ERROR(logger(),
                          "TQPFileTransfer::recvFile failed, data beyond the buffer, ConnectionHandle = %ld, "
                          "SessionHandle = %ld",
                          m_connectionHandle, m_sessionHandle);
                return -1203;
            }
            if (len > 0)
                std::memcpy(const_cast<char*>(m_block) + moved, data, static_cast<size_t>(len));
        } else {
            int ret = writeFile(data, static_cast<int>(len));
            if (ret != 0) {
                TQP_ERROR(logger(),
                          "TQPFileTransfer::recvFile writeFile failed, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld",
                          ret, m_connectionHandle, m_sessionHandle);
                return ret;
            }
        }
        if (len > 0)
            m_md5.update(data, static_cast<unsigned>(len));
        m_transferred.store(moved + len);
        if (moved + len < m_fileSize)
            continue;
        TQPBaseWorker::stop(true, 0);
        m_lastTransTime = now();
        if (m_bufferMode == TQPFileBufferMode_File) {
            // What the disk refused on the way out is a failed write too.
            bool flushed = std::fflush(m_file) == 0;
            bool closed = std::fclose(m_file) == 0;
            m_file = nullptr;
            if (!flushed || !closed) {
                TQP_ERROR(logger(), "TQPFileTransfer::writeFile [%s] failed %s, ConnectionHandle = %ld, SessionHandle = %ld",
                          m_localFilePath, systemError(), m_connectionHandle, m_sessionHandle);
                return -1203;
            }
        }
        if (!checkBufferMD5()) {
            TQP_ERROR(logger(),
                      "TQPFileTransfer::recvFile failed, buffer check md5 failed, ConnectionHandle = %ld, SessionHandle = %ld",
                      m_connectionHandle, m_sessionHandle);
            return -1201;
        }
        m_state.store(TQPFileTransferState_Finished);
        report = TQPFileTransferState_Finished;
        TQP_DEBUG(logger(), "TQPFileTransfer::recvFile recv finish, ConnectionHandle = %ld, SessionHandle = %ld",
                  m_connectionHandle, m_sessionHandle);
        return 0;
    }
}

bool TQPFileTransfer::checkBufferMD5()
{
    OvaroMutex lock(m_md5Lock, 210);
    if (m_fileMD5.empty())
        return false;
    return digestHex() == m_fileMD5;
}

int TQPFileTransfer::awakenFileRecv()
{
    OvaroMutex lock(m_awakenLock, 210);
    m_awakened = true;
    return 0;
}

int TQPFileTransfer::handleFilePost(const TQPMessage& post)
{
    std::string text = post.getPayloadData() ? std::string(post.getPayloadData(), post.getPayloadDataLen()) : "";
    OvaroMessage* raw = nullptr;
    int ret = OvaroMessage::toObject(text, raw);
    std::unique_ptr<OvaroMessage> object(raw);
    if (ret != 0)
        return ret;
    if (auto* notify = dynamic_cast<OvaroFileNotifyMessage*>(object.get()))
        setFileMD5(notify->MD5);
    return 0;
}

void TQPFileTransfer::stopTrans()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_stepLock);
        m_md5.reset();
        TQPBaseWorker::stop(true, 0);
        TQPFileTransferState state = m_state.load();
        bool unfinished = state != TQPFileTransferState_Finished && state != TQPFileTransferState_Failed &&
                          state != TQPFileTransferState_Stopped;
        if (m_type.load() == TQPFileTransferType_Send && unfinished && m_transferred.load() < m_fileSize) {
            int ignored = NO_REPORT;
            // The peer learns of the end by a chunk marked as the last one.
            sendFile(true, ignored);
            TQP_ERROR(logger(), "TQPFileTransfer::stopTrans send Session closed, ConnectionHandle = %ld, SessionHandle = %ld",
                      m_connectionHandle, m_sessionHandle);
        }
        closeFile();
        m_state.store(TQPFileTransferState_Stopped);
    }
    setFileTransferState(TQPFileTransferState_Stopped);
}

void TQPFileTransfer::setFileTransferState(TQPFileTransferState state)
{
    m_state.store(state);
    TQP_DEBUG(logger(),
              "TQPFileTransfer State : %d, File : %s, TransDataSize : %?d, ConnectionHandle = %ld, SessionHandle = %ld",
              static_cast<int>(state), m_localFilePath, m_transferred.load(), m_connectionHandle, m_sessionHandle);
    if (m_callback)
        m_callback(m_connectionHandle, getHandle(), state, m_transferred.load(), m_userData);
}
