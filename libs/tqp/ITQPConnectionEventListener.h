#pragma once
#include "TQPMessage.h"

// What a connection reports to its owner.
enum TQPConnectionEventType
{
    TQPEventType_Message_Arrived = 0,
    TQPEventType_Session_Close = 1,
    TQPEventType_Connection_close = 2,
    TQPEventType_Server_Listening = 3,
    TQPEventType_Server_Failed = 4
};

// Connections call it from inside themselves (with their locks held), so an
// implementation must not call back into the same connection synchronously;
// it should only queue.
class ITQPConnectionEventListener
{
public:
    virtual ~ITQPConnectionEventListener() = default;
    // The socket is passed as a plain number, only to tell sockets apart.
    virtual int hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                            TQPConnectionEventType eventType, unsigned long socket) = 0;
    // A media frame of a session; the payload points into the frame ring
    // buffer under the given stream id.
    virtual int handleMedia(long connectionHandle, long sessionHandle, const TQPMessage& message, int streamId) = 0;
    virtual int handlePost(long connectionHandle, long sessionHandle, const TQPMessage& message) = 0;
};
