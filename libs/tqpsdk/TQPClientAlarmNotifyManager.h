#pragma once
#include "TQPClientManager.h"

#include <Poco/Mutex.h>

#include <map>
#include <vector>

class OvaroAlarmInfo;
class OvaroMessage;
class OvaroStartSearchRequestMessage;
struct OvaroSearchDeviceInfo;

using TQPAlarmCallback = int (*)(long connection, OvaroAlarmInfo* alarm, void* userData);
using TQPSearchCallback = int (*)(long connection, std::vector<OvaroSearchDeviceInfo>* devices, void* userData);

struct TQPAlarmNotifyStruct
{
    long connection = 0;
    TQPAlarmCallback callback = nullptr;
    void* userData = nullptr;
};

// Hands the alarms pushed on a connection to the callback registered for it.
class TQPClientAlarmNotifyManager : public TQPClientManager
{
public:
    int startAlarmNotify(long connection, TQPAlarmCallback callback, void* userData);
    void stopAlarmNotify(long connection);
    long getSize();
    int handlePost(long connection, OvaroMessage* notification) override;

private:
    std::map<long, TQPAlarmNotifyStruct> m_registrations;
    Poco::Mutex m_lock;
};

// One LAN device search through the server at a time.
class TQPClientSearchManager : public TQPClientManager
{
public:
    int startSearch(long connection, OvaroStartSearchRequestMessage& request, TQPSearchCallback callback,
                    void* userData);
    int stopSearch();
    int handlePost(long connection, OvaroMessage* notification) override;

private:
    // Guards the three fields, which the caller's thread writes and the
    // consumer thread reads.
    Poco::Mutex m_lock;
    long m_connection = 0;
    TQPSearchCallback m_callback = nullptr;
    void* m_userData = nullptr;
};
