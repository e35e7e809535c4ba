#pragma once

class TQPMessageHead;

// Stateless reader and writer of the heads at the start of a message.
//
// Data head (22 bytes): 0-1 begin mark 0xAF 0xAF, 2 version, 3 message type,
// 4 session control type, 5-6 low 16 bits of the CSeq, 7-10 session id,
// 11-14 length of everything after the data head, 15 extension mark,
// 16 sequence flag, 17-19 zero, 20 CRC-8 of bytes 0-19, 21 finish mark 0x23.
// Route extension head (extension mark 1): 16 platform UID, 32 device UID,
// 2 channel id, 1 route type, 1 state code, 3 zero, 1 route count N, then N
// entries of 16 route UID and 4 port. Media head (message type 4): 68 bytes.
class TQPMessageHeadParser
{
public:
    // Writes every head of `head` at the start of buf and sets written to
    // their size; 0, or -1 (nothing written) when size cannot hold them.
    static int toBuf(TQPMessageHead& head, char* buf, unsigned size, unsigned& written);
    // Reads the heads at the start of buf; 0 with consumed set to their size,
    // -1005 for a null buffer or len 0, -1 when the data head check fails or
    // the heads run past len. A failure leaves head unchanged.
    static int parse(char* buf, unsigned len, TQPMessageHead& head, unsigned& consumed);
    // Checks a data head in place (bytes 2, 3, 4 and 15 at most 15, byte 21
    // the finish mark); buf holds at least 22 bytes.
    static bool checkDataHead(const unsigned char* buf);
    // Bytes that toBuf writes for these heads.
    static unsigned headLen(const TQPMessageHead& head);
};
