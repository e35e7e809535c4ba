#include "TQPServerSDK.h"

#include "TQPServerSDKImpl.h"

TQPServerSDK::TQPServerSDK() : m_impl(new TQPServerSDKImpl())
{
    m_impl->setTQPServerInterface(this);
}

TQPServerSDK::~TQPServerSDK()
{
    m_impl->unInit();
    delete m_impl;
}

void TQPServerSDK::setLocalUID(const std::string& uid)
{
    m_impl->setLocalUID(uid);
}

void TQPServerSDK::setMaxHandleThreadNum(unsigned n)
{
    m_impl->setMaxHandleThreadNum(n);
}

void TQPServerSDK::setMaxAccessNum(unsigned n)
{
    m_impl->setMaxAccessNum(n);
}

void TQPServerSDK::setListenPort(int port)
{
    m_impl->setListenPort(port);
}

void TQPServerSDK::setListenIP(const std::string& ip)
{
    m_impl->setListenIP(ip);
}

void TQPServerSDK::setConnectionSendBufSize(unsigned size)
{
    m_impl->setConnectionSendBufSize(size);
}

void TQPServerSDK::setConnectionRecvBufSize(unsigned size)
{
    m_impl->setConnectionRecvBufSize(size);
}

int TQPServerSDK::init()
{
    return m_impl->init();
}

void TQPServerSDK::unInit()
{
    m_impl->unInit();
}

int TQPServerSDK::start()
{
    return m_impl->start();
}

int TQPServerSDK::stop()
{
    return m_impl->stop();
}

int TQPServerSDK::getConnectionNewInfo(long connectionHandle, std::string& remoteIP, int& remotePort,
                                       std::string& localIP, int& localPort)
{
    return m_impl->getConnectionNetInfo(connectionHandle, remoteIP, remotePort, localIP, localPort);
}

int TQPServerSDK::sendJSonRespMessage(const TQPServerSessionInfo& info, OvaroMessage* reply)
{
    return m_impl->sendJSonRespMessage(info, reply);
}

int TQPServerSDK::sendMediaMessage(const TQPServerSessionInfo& info, const ST_SDKAVFrameInfo& frame)
{
    return m_impl->sendMediaData(info, frame);
}

int TQPServerSDK::postMessage(long connectionHandle, OvaroMessage* msg, bool sequence)
{
    return m_impl->postMessage(connectionHandle, msg, sequence);
}

int TQPServerSDK::postMessage(std::vector<long> connectionHandles, OvaroMessage* msg, bool sequence)
{
    return m_impl->postMessage(std::move(connectionHandles), msg, sequence);
}

int TQPServerSDK::postMessage(const TQPNetworkUnitType& unit, const std::vector<OvaroMessage*>& msgs, bool sequence)
{
    return m_impl->postMessage(unit, msgs, sequence);
}

int TQPServerSDK::setFileTransPath(std::string path)
{
    return m_impl->setFileTransPath(std::move(path));
}

int TQPServerSDK::setFileSnapPath(std::string path)
{
    return m_impl->setFileSnapPath(std::move(path));
}

void TQPServerSDK::stopFileTrans(long fileTransHandle)
{
    m_impl->stopFileTrans(fileTransHandle);
}

void TQPServerSDK::setSSLEnableFlag(bool enable)
{
    m_impl->setSSLEnableFlag(enable);
}

bool TQPServerSDK::getSSLEnableFlag()
{
    return m_impl->getSSLEnableFlag();
}

int TQPServerSDK::getSSLListenPort()
{
    return m_impl->getSSLListenPort();
}

void TQPServerSDK::setSSLListenPort(int port)
{
    m_impl->setSSLListenPort(port);
}

bool TQPServerSDK::isConnectionLoggedIn(long connectionHandle)
{
    return m_impl->isConnectionLoggedIn(connectionHandle);
}
