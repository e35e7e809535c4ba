#include "ITQPFileTransManager.h"

#include "OvaroMutex.h"
#include "System.h"
#include "TQPLogMacros.h"

#include <Poco/DigestEngine.h>
#include <Poco/Exception.h>
#include <Poco/File.h>
#include <Poco/MD5Engine.h>

#include <chrono>
#include <fstream>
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

constexpr int HASH_BLOCK = 5120;

} // namespace

ITQPFileTransManager::ITQPFileTransManager() : m_thread("ITQPFileTransManager"), m_lastSweep(now()) {}

ITQPFileTransManager::~ITQPFileTransManager() = default;

bool ITQPFileTransManager::isFinal(TQPFileTransferState state)
{
    return state == TQPFileTransferState_Finished || state == TQPFileTransferState_Stopped ||
           state == TQPFileTransferState_Failed;
}

int ITQPFileTransManager::init(int limit)
{
    start();
    m_limit = limit;
    return 0;
}

int ITQPFileTransManager::start()
{
    if (m_thread.isRunning())
        return 0;
    try {
        m_thread.start(*this);
    } catch (const Poco::Exception& e) {
        TQP_ERROR(logger(), "ITQPFileTransManager::start failed, %s", e.displayText());
        return -9;
    }
    return 0;
}

int ITQPFileTransManager::stop()
{
    int ret = TQPBaseWorker::stop(false, 10000);
    // Joined even when it has just ended, so that it is not left behind.
    if (ret == 0)
        m_thread.join();
    return ret;
}

void ITQPFileTransManager::unInit()
{
    stop();
    std::list<TQPFileTransfer*> all;
    {
        OvaroMutex lock(m_tableLock, 210);
        for (auto& entry : m_table) {
            entry.second->stopTrans();
            all.push_back(entry.second);
        }
        m_table.clear();
        all.splice(all.end(), m_detached);
    }
    // The stop reaches a running step within its pause; give the pool
    // threads that long and a generous margin to let go.
    for (int i = 0; i < 200; ++i) {
        bool busy = false;
        for (auto* transfer : all)
            busy = busy || transfer->isActive();
        if (!busy)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    OvaroMutex lock(m_tableLock, 210);
    for (auto* transfer : all) {
        if (transfer->isActive())
            m_detached.push_back(transfer);  // never freed under a running thread
        else
            delete transfer;
    }
}

int ITQPFileTransManager::work()
{
    if (now() - m_lastSweep >= SWEEP_SECONDS) {
        clearOverdueTrans();
        m_lastSweep = now();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    return 0;
}

long ITQPFileTransManager::insert(TQPFileTransfer* transfer)
{
    long handle = transfer->getHandle();
    m_table[handle] = transfer;
    return handle;
}

TQPFileTransfer* ITQPFileTransManager::find(long handle)
{
    auto it = m_table.find(handle);
    return it == m_table.end() ? nullptr : it->second;
}

size_t ITQPFileTransManager::transferCount()
{
    OvaroMutex lock(m_tableLock, 210);
    return m_table.size();
}

bool ITQPFileTransManager::refuseWhenFull(const char* operation, long connection, long session)
{
    if (!tableFull())
        return false;
    TQP_ERROR(logger(),
              std::string("ITQPFileTransManager::") + operation +
                  " failed, queue max : %d, ConnectionHandle = %ld, SessionHandle = %ld",
              static_cast<int>(m_table.size()), connection, session);
    return true;
}

TQPFileTransfer* ITQPFileTransManager::newTransfer(long connection, long session, TQPFileTransStateCallback cb,
                                                   void* userData)
{
    auto* transfer = new TQPFileTransfer();
    transfer->setConnectionHandle(connection);
    transfer->setSessionHandle(session);
    transfer->setCallbackFun(cb);
    transfer->setUserData(userData);
    return transfer;
}

int ITQPFileTransManager::recvFile(long connection, long session, const std::string& localPath,
                                   TQPFileTransStateCallback cb, void* userData, long& handle)
{
    if (!localPath.empty() && (localPath.back() == '/' || localPath.back() == '\\')) {
        TQP_ERROR(logger(), "ITQPFileTransManager::recvFile LocalFile path is illegal, ConnectionHandle = %ld, SessionHandle = %ld",
                  connection, session);
        return -1;
    }
    OvaroMutex lock(m_tableLock, 210);
    if (refuseWhenFull("recvFile", connection, session))
        return -6;
    TQPFileTransfer* transfer = newTransfer(connection, session, cb, userData);
    transfer->setLocalFilePath(localPath);
    handle = insert(transfer);
    return 0;
}

int ITQPFileTransManager::recvFile(long connection, long session, const char* block, long long blockSize,
                                   TQPFileTransStateCallback cb, void* userData, long& handle)
{
    if (connection <= 0 || !cb) {
        TQP_ERROR(logger(), "ITQPFileTransManager::downloadFileOpen failed, bad parameter, ConnectionHandle = %ld",
                  connection);
        return -1;
    }
    OvaroMutex lock(m_tableLock, 210);
    if (refuseWhenFull("recvFile", connection, session))
        return -6;
    TQPFileTransfer* transfer = newTransfer(connection, session, cb, userData);
    transfer->setFileBufferMode(TQPFileTransfer::TQPFileBufferMode_Memory);
    transfer->setFileBuffer(block, blockSize);
    handle = insert(transfer);
    return 0;
}

int ITQPFileTransManager::recvStart(long handle, const std::string& md5, long long fileSize)
{
    return startTransfer(handle, md5, fileSize, TQPFileTransfer::TQPFileTransferType_Recv,
                         "ITQPFileTransManager::recvStart failed, FileTransHandle is not find, FileTransHandle = %ld",
                         "ITQPFileTransManager::recvStart recvOpen failed, nRet = %d, FileTransHandle = %ld, "
                         "p_strFileMD5 = %s");
}

// Gives a registered transfer its digest and size and starts it; the two
// texts are the caller's lines for an unknown handle and a refused start.
int ITQPFileTransManager::startTransfer(long handle, const std::string& md5, long long fileSize,
                                        TQPFileTransfer::TQPFileTransferType type,
                                        const char* unknownLog, const char* refusedLog)
{
    OvaroMutex lock(m_tableLock, 210);
    TQPFileTransfer* transfer = find(handle);
    if (!transfer) {
        TQP_ERROR(logger(), unknownLog, handle);
        return -3;
    }
    transfer->setFileMD5(md5);
    transfer->setFileSize(fileSize);
    int ret = type == TQPFileTransfer::TQPFileTransferType_Send ? transfer->sendOpen() : transfer->recvOpen();
    if (ret != 0)
        TQP_ERROR(logger(), refusedLog, ret, handle, md5);
    return ret;
}

int ITQPFileTransManager::recvStart(long handle, const std::string& md5, long long fileSize, const char* block,
                                    long long blockSize)
{
    {
        OvaroMutex lock(m_tableLock, 210);
        if (TQPFileTransfer* transfer = find(handle))
            transfer->setFileBuffer(block, blockSize);
    }
    return recvStart(handle, md5, fileSize);
}

int ITQPFileTransManager::sendFile(long connection, long session, const std::string& localPath,
                                   TQPFileTransStateCallback cb, void* userData, long& handle)
{
    OvaroMutex lock(m_tableLock, 210);
    if (refuseWhenFull("sendFile", connection, session))
        return -6;
    if (localPath.empty()) {
        TQP_ERROR(logger(), "ITQPFileTransManager::sendFile failed, p_strLocalFilePath is empty, ConnectionHandle = %ld, SessionHandle = %ld",
                  connection, session);
        return -1;
    }
    try {
        Poco::File file(localPath);
        if (!file.exists() || !file.isFile()) {
            TQP_ERROR(logger(), "ITQPFileTransManager::sendFile isFile failed, %s is not exsit, ConnectionHandle = %ld, SessionHandle = %ld",
                      localPath, connection, session);
            return -1205;
        }
        if (!file.canRead()) {
            TQP_ERROR(logger(), "ITQPFileTransManager::sendFile canRead failed, %s can not read, ConnectionHandle = %ld, SessionHandle = %ld",
                      localPath, connection, session);
            return -1206;
        }
        if (file.getSize() == 0) {
            TQP_ERROR(logger(), "ITQPFileTransManager::sendFile failed, %s is empty, ConnectionHandle = %ld, SessionHandle = %ld",
                      localPath, connection, session);
            return -1206;
        }
    } catch (const Poco::Exception& e) {
        TQP_ERROR(logger(), "ITQPFileTransManager::sendFile File Exception[%s], LocalFilePath = %s , ConnectionHandle = %ld, SessionHandle = %ld",
                  e.displayText(), localPath, connection, session);
        return -1202;
    }
    TQPFileTransfer* transfer = newTransfer(connection, session, cb, userData);
    transfer->setLocalFilePath(localPath);
    handle = insert(transfer);
    return 0;
}

int ITQPFileTransManager::sendFile(long connection, long session, const std::string& name, const char* block,
                                   long long blockSize, TQPFileTransStateCallback cb, void* userData, long& handle)
{
    OvaroMutex lock(m_tableLock, 210);
    if (refuseWhenFull("sendFile", connection, session))
        return -6;
    if (!block || blockSize <= 0) {
        TQP_ERROR(logger(), "ITQPFileTransManager::sendFile failed, p_pszBuffer is empty, p_nBufferSize <= 0,ConnectionHandle = %ld, SessionHandle = %ld",
                  connection, session);
        return -1;
    }
    TQPFileTransfer* transfer = newTransfer(connection, session, cb, userData);
    transfer->setFileBufferMode(TQPFileTransfer::TQPFileBufferMode_Memory);
    transfer->setFileBuffer(block, blockSize);
    transfer->setLocalFilePath(name);
    handle = insert(transfer);
    return 0;
}

int ITQPFileTransManager::sendStart(long handle, const std::string& md5, long long fileSize)
{
    return startTransfer(handle, md5, fileSize, TQPFileTransfer::TQPFileTransferType_Send,
                         "ITQPFileTransManager::sendStart failed, FileTransHandle is not find,FileTransHandle = %ld",
                         "ITQPFileTransManager::sendStart sendOpen failed, nRet = %d, hFileTransHandle = %ld, "
                         "p_strFileMD5 = %s");
}

void ITQPFileTransManager::stopFileTrans(long handle)
{
    {
        OvaroMutex lock(m_tableLock, 210);
        if (TQPFileTransfer* transfer = find(handle))
            transfer->stopTrans();
    }
    shortSweep();
}

void ITQPFileTransManager::stopByConnection(long connection)
{
    {
        OvaroMutex lock(m_tableLock, 210);
        for (auto& entry : m_table)
            if (entry.second->getConnectionHandle() == connection)
                entry.second->stopTrans();
    }
    shortSweep();
}

void ITQPFileTransManager::shortSweep()
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto it = m_table.begin(); it != m_table.end();) {
        TQPFileTransfer* transfer = it->second;
        if (!transfer->isActive() && isFinal(transfer->getFileTransferState())) {
            delete transfer;
            it = m_table.erase(it);
        } else {
            ++it;
        }
    }
    reapDetached();
}

void ITQPFileTransManager::reapDetached()
{
    for (auto it = m_detached.begin(); it != m_detached.end();) {
        if (!(*it)->isActive()) {
            delete *it;
            it = m_detached.erase(it);
        } else {
            ++it;
        }
    }
}

int ITQPFileTransManager::awakenFileRecv(long connection, long session)
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto& entry : m_table) {
        TQPFileTransfer* transfer = entry.second;
        if (transfer->getConnectionHandle() != connection || transfer->getSessionHandle() != session)
            continue;
        if (isFinal(transfer->getFileTransferState())) {
            TQP_ERROR(logger(), "ITQPFileTransManager::awakenFileRecv FileTransfer Overdue, continue, ConnectionHandle = %ld, SessionHandle = %ld",
                      connection, session);
            continue;
        }
        return transfer->awakenFileRecv();
    }
    return -3;
}

int ITQPFileTransManager::awakenFileRecv(long handle)
{
    OvaroMutex lock(m_tableLock, 210);
    TQPFileTransfer* transfer = find(handle);
    if (!transfer) {
        logger().error("ITQPFileTransManager::awakenFileRecv failed, FileTransHandle is not find");
        return -3;
    }
    return transfer->awakenFileRecv();
}

int ITQPFileTransManager::handleFilePost(long connection, long session, const TQPMessage& post)
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto& entry : m_table) {
        TQPFileTransfer* transfer = entry.second;
        if (transfer->getConnectionHandle() != connection || transfer->getSessionHandle() != session)
            continue;
        if (isFinal(transfer->getFileTransferState())) {
            TQP_ERROR(logger(), "ITQPFileTransManager::awakenFileRecv FileTransfer Overdue, continue, ConnectionHandle = %ld, SessionHandle = %ld",
                      connection, session);
            continue;
        }
        return transfer->handleFilePost(post);
    }
    return -3;
}

int ITQPFileTransManager::getFileTransInfo(const std::string& localPath, std::string& md5, long long& fileSize)
{
    try {
        Poco::File file(localPath);
        if (!file.exists() || !file.isFile()) {
            TQP_ERROR(logger(), "ITQPFileTransManager::getFileTransInfo failed, File is not exsit, FilePath [%s]", localPath);
            return -1205;
        }
        fileSize = static_cast<long long>(file.getSize());
    } catch (const Poco::Exception& e) {
        TQP_ERROR(logger(), "ITQPFileTransManager::getFileTransInfo failed, File is not exsit, FilePath [%s]", localPath);
        return -1205;
    }
    if (fileSize <= 0) {
        TQP_ERROR(logger(), "ITQPFileTransManager::getFileTransInfo FileSize error : %?d, FilePath = %s", fileSize, localPath);
        return -1204;
    }
    if (fileSize > HASH_SIZE_LIMIT)
        return 0;
    std::ifstream in(localPath, std::ios::binary);
    if (!in)
        return -1202;
    Poco::MD5Engine engine;
    char block[HASH_BLOCK];
    unsigned started = now();
    for (;;) {
        if (now() - started >= HASH_SECONDS)
            return 0;  // too slow: the sender hashes while sending instead
        in.read(block, HASH_BLOCK);
        std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        engine.update(block, static_cast<unsigned>(got));
    }
    md5 = Poco::DigestEngine::digestToHex(engine.digest());
    return 0;
}

int ITQPFileTransManager::getFileTransInfo(long handle, std::string& md5, long long& fileSize)
{
    std::string path;
    {
        OvaroMutex lock(m_tableLock, 210);
        TQPFileTransfer* transfer = find(handle);
        if (!transfer) {
            TQP_ERROR(logger(), "ITQPFileTransManager::getFileTransInfo failed, FileTransHandle is not find, FileTransHandle = %ld",
                      handle);
            return -3;
        }
        path = transfer->getLocalFilePath();
    }
    return getFileTransInfo(path, md5, fileSize);
}

int ITQPFileTransManager::getFileTransInfo(long handle, TQPFileTransfer::TQPFileBufferMode& mode, std::string& localPath)
{
    OvaroMutex lock(m_tableLock, 210);
    TQPFileTransfer* transfer = find(handle);
    if (!transfer) {
        TQP_ERROR(logger(), "ITQPFileTransManager::getFileTransInfo failed, FileTransHandle is not find, FileTransHandle = %ld",
                  handle);
        return -3;
    }
    mode = transfer->getFileBufferMode();
    localPath = transfer->getLocalFilePath();
    return 0;
}

int ITQPFileTransManager::getFileTransHandle(long connection, long session, long& handle)
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto& entry : m_table) {
        if (entry.second->getConnectionHandle() == connection && entry.second->getSessionHandle() == session) {
            handle = entry.first;
            return 0;
        }
    }
    return -3;
}

int ITQPFileTransManager::getSessionHandle(long handle, long& connection, long& session)
{
    OvaroMutex lock(m_tableLock, 210);
    TQPFileTransfer* transfer = find(handle);
    if (!transfer) {
        TQP_ERROR(logger(), "ITQPFileTransManager::getSessionHandle failed, FileTransHandle is not find, FileTransHandle = %ld",
                  handle);
        return -3;
    }
    connection = transfer->getConnectionHandle();
    session = transfer->getSessionHandle();
    return 0;
}

void ITQPFileTransManager::clearOverdueTrans()
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto it = m_table.begin(); it != m_table.end();) {
        TQPFileTransfer* transfer = it->second;
        if (!isFinal(transfer->getFileTransferState())) {
            ++it;
            continue;
        }
        if (!transfer->isActive()) {
            delete transfer;
        } else {
            transfer->stopTrans();
            if (now() - transfer->getLastTransTime() < OVERDUE_SECONDS) {
                ++it;
                continue;
            }
            TQP_ERROR(logger(), "ITQPFileTransManager::clearOverdueTrans TQPFileTransfer has stopped but run more for %d S, File : %s",
                      static_cast<int>(OVERDUE_SECONDS), transfer->getLocalFilePath());
            m_detached.push_back(transfer);
        }
        it = m_table.erase(it);
        logger().debug("ITQPFileTransManager::clearOverdueTrans success");
    }
    reapDetached();
}
