#pragma once

class TQPMessage;

// Stateless serialiser of whole messages.
class TQPMessageParser
{
public:
    // Heads and payload: turns the head's Len into the wire value, writes the
    // heads and copies the payload behind them; written = heads + payload; 0.
    // The caller supplies room for all of it (size is not checked).
    static int toBuf(const TQPMessage& msg, char* buf, unsigned size, unsigned& written);
    // The heads only (media frames go to the socket from where they lie).
    static int toHeadBuf(const TQPMessage& msg, char* buf, unsigned size, unsigned& written);
    // One message from buf: 0 with consumed = Len + 22; -1004 for a null
    // buffer or fewer than 22 bytes, the head parser's error otherwise, and
    // -1004 as well when len does not cover the whole message.
    static int parse(char* buf, unsigned len, TQPMessage& msg, unsigned& consumed);
};
