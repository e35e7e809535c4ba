#pragma once
// The states and callbacks of file transfers, light enough for the SDK's
// boundary header.

#include <string>

enum TQPFileTransferState
{
    TQPFileTransferState_NotStarted = 0,
    TQPFileTransferState_Transferring = 3,
    TQPFileTransferState_Finished = 4,
    TQPFileTransferState_Stopped = 5,
    TQPFileTransferState_Failed = 6,
};

// Called on whichever thread changes a transfer's state: connection handle,
// transfer handle, state, bytes moved so far, the owner's pointer.
typedef int (*TQPFileTransStateCallback)(long, long, TQPFileTransferState, long long, void*);

// A download's sink: told the local name and the file size once the server
// has answered, it sets a buffer of at least that size and its length and
// returns 0; any other result abandons the download.
typedef int (*TransInfoCallbackFun)(std::string, long long, char*&, long long&);
