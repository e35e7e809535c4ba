#include "TQPServerSessionInfo.h"

#include "ITQPConnectionManager.h"
#include "TQPConnectionManageInterface.h"
#include "TQPLogMacros.h"
#include "TQPMessage.h"

#include <mutex>

struct TQPServerSessionInfo::RequestRef
{
    std::mutex lock;
    const TQPMessage* request = nullptr;
};

void TQPServerSessionInfo::serServerPrivateData(void* data)
{
    if (!data) {
        m_request.reset();
        return;
    }
    m_request = std::make_shared<RequestRef>();
    m_request->request = static_cast<const TQPMessage*>(data);
}

void* TQPServerSessionInfo::getServerPrivateData() const
{
    if (!m_request)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_request->lock);
    return const_cast<TQPMessage*>(m_request->request);
}

void TQPServerSessionInfo::releaseServerPrivateData()
{
    if (!m_request)
        return;
    std::lock_guard<std::mutex> lock(m_request->lock);
    m_request->request = nullptr;
}

int TQPServerSessionInfo::copyRequestHead(TQPMessageHead& head) const
{
    if (!m_request)
        return -4;
    std::lock_guard<std::mutex> lock(m_request->lock);
    if (!m_request->request)
        return -4;
    head = m_request->request->getTQPMessageHead();
    return 0;
}

TQPSocketInterface* TQPServerSessionInfo::getTQPSocket() const
{
    ITQPConnectionManager* manager = TQPConnectionManageInterface::getInterface()->getCommandManager();
    if (!manager)
        return nullptr;
    TQPSocketInterface* socket = nullptr;
    int ret = manager->getSocket(m_connectionHandle, socket);
    if (ret != 0) {
        TQP_ERROR(Poco::Logger::get("TQP"), "TQPServerSessionInfo::getTQPSocket failed, nRet = %d, ConnectionHandle = %ld",
                  ret, m_connectionHandle);
        return nullptr;
    }
    return socket;
}
