"""TQP bytes on the wire: the three heads, CRC-8, message encoding and a
stream decoder that cuts a TCP byte stream into messages.

Every multi-byte field is big-endian.  A message is a 22-byte data head, a
route extension head when the extension mark is set, a 68-byte media head for
media messages, then the payload.  The data head's length field counts every
byte after the data head.
"""

import struct
from dataclasses import dataclass, field
from typing import List, Optional

BEGIN_MARK = b"\xaf\xaf"
FINISH_MARK = 0x23
DATA_HEAD_LEN = 22
ROUTE_HEAD_BASE_LEN = 56
ROUTE_ENTRY_LEN = 20
MEDIA_HEAD_LEN = 68
# Length field limit of a received message; one byte more is refused.
MAX_BODY_LEN = 0xA00000

# Message types.
REQUEST = 1
RESPONSE = 2
POST = 3
MEDIA = 4
FILE = 5

# Session control types.
CTRL_NONE = 0
CTRL_OPEN = 1
CTRL_IN_SESSION = 2
CTRL_CLOSE = 3

TYPE_NAMES = {REQUEST: "request", RESPONSE: "response", POST: "post", MEDIA: "media", FILE: "file"}

_DATA_HEAD = struct.Struct(">2sBBBHIIBB3x")  # bytes 0..19, CRC and finish mark follow
_ROUTE_HEAD = struct.Struct(">16s32sHBB3xB")
_ROUTE_ENTRY = struct.Struct(">16sI")
_MEDIA_HEAD = struct.Struct(">BBBBIqIHHBBBBH6x32s")
assert _DATA_HEAD.size == 20 and _ROUTE_HEAD.size == ROUTE_HEAD_BASE_LEN
assert _ROUTE_ENTRY.size == ROUTE_ENTRY_LEN and _MEDIA_HEAD.size == MEDIA_HEAD_LEN


def _crc8_table():
    table = []
    for i in range(256):
        value = i
        for _ in range(8):
            value = ((value << 1) ^ 0x31) if value & 0x80 else (value << 1)
            value &= 0xFF
        table.append(value)
    return table


CRC8_TABLE = _crc8_table()


def crc8(data: bytes, value: int = 0) -> int:
    """CRC-8, polynomial 0x31, MSB first, no reflection, no final XOR."""
    for byte in data:
        value = CRC8_TABLE[value ^ byte]
    return value


def _text_field(text: str, width: int) -> bytes:
    raw = text.encode("latin-1", "replace").split(b"\0", 1)[0]
    return raw[:width].ljust(width, b"\0")


def _read_text(raw: bytes) -> str:
    # Fields are zero-padded to their width; a text that fills the field has
    # no terminator.
    return raw.split(b"\0", 1)[0].decode("latin-1")


class WireError(Exception):
    """A head that cannot be read."""


@dataclass
class RouteInfo:
    uid: str = ""
    port: int = 0


@dataclass
class RouteHead:
    plat_uid: str = ""
    device_uid: str = ""
    channel_id: int = 0
    route_type: int = 0
    state_code: int = 0
    routes: List[RouteInfo] = field(default_factory=list)

    def size(self) -> int:
        return ROUTE_HEAD_BASE_LEN + ROUTE_ENTRY_LEN * len(self.routes)

    def encode(self) -> bytes:
        out = bytearray(_ROUTE_HEAD.pack(
            _text_field(self.plat_uid, 16), _text_field(self.device_uid, 32),
            self.channel_id & 0xFFFF, self.route_type & 0xFF, self.state_code & 0xFF,
            len(self.routes) % 256))
        for entry in self.routes:
            out += _ROUTE_ENTRY.pack(_text_field(entry.uid, 16), entry.port & 0xFFFFFFFF)
        return bytes(out)

    def to_json(self) -> dict:
        return {"plat_uid": self.plat_uid, "device_uid": self.device_uid,
                "channel_id": self.channel_id, "route_type": self.route_type,
                "state_code": self.state_code,
                "routes": [{"uid": r.uid, "port": r.port} for r in self.routes]}


@dataclass
class MediaHead:
    version: int = 0
    stream_format: int = 0
    channel_id: int = 0
    stream_id: int = 0
    frame_length: int = 0
    timestamp: int = 0
    sequence_id: int = 0
    video_height: int = 0
    video_width: int = 0
    es_stream_type: int = 0
    encode_type: int = 0
    frame_type: int = 0
    frame_rate: int = 0
    handle_id: int = 0
    device_id: str = ""

    def encode(self) -> bytes:
        return _MEDIA_HEAD.pack(
            self.version & 0xFF, self.stream_format & 0xFF, self.channel_id & 0xFF,
            self.stream_id & 0xFF, self.frame_length & 0xFFFFFFFF, self.timestamp,
            self.sequence_id & 0xFFFFFFFF, self.video_height & 0xFFFF, self.video_width & 0xFFFF,
            self.es_stream_type & 0xFF, self.encode_type & 0xFF, self.frame_type & 0xFF,
            self.frame_rate & 0xFF, self.handle_id & 0xFFFF, _text_field(self.device_id, 32))

    @classmethod
    def decode(cls, raw: bytes) -> "MediaHead":
        values = _MEDIA_HEAD.unpack(raw)
        return cls(*values[:14], device_id=_read_text(values[14]))

    def to_json(self) -> dict:
        return {k: getattr(self, k) for k in self.__dataclass_fields__}


@dataclass
class Message:
    msg_type: int = 0
    session_ctrl: int = 0
    cseq: int = 0
    session_id: int = 0
    version: int = 0
    ext_mark: int = 0
    seq_flag: int = 0
    route: Optional[RouteHead] = None
    media: Optional[MediaHead] = None
    payload: bytes = b""
    # Filled by the decoder only.
    wire_len: int = 0
    crc: int = 0
    crc_ok: bool = True

    def is_heartbeat(self) -> bool:
        return len(self.payload) == 0 and self.session_ctrl == CTRL_IN_SESSION

    def heads_size(self) -> int:
        size = DATA_HEAD_LEN
        if self.ext_mark and self.route is not None:
            size += self.route.size()
        if self.msg_type == MEDIA:
            size += MEDIA_HEAD_LEN
        return size

    def encode(self) -> bytes:
        tail = bytearray()
        if self.ext_mark and self.route is not None:
            tail += self.route.encode()
        if self.msg_type == MEDIA:
            tail += (self.media or MediaHead()).encode()
        length = len(tail) + len(self.payload)
        head = _DATA_HEAD.pack(BEGIN_MARK, self.version & 0xFF, self.msg_type & 0xFF,
                               self.session_ctrl & 0xFF, self.cseq & 0xFFFF,
                               self.session_id & 0xFFFFFFFF, length & 0xFFFFFFFF,
                               self.ext_mark & 0xFF, self.seq_flag & 0xFF)
        return head + bytes((crc8(head), FINISH_MARK)) + bytes(tail) + self.payload

    def head_json(self) -> dict:
        out = {"type": self.msg_type, "type_name": TYPE_NAMES.get(self.msg_type, "unknown"),
               "ctrl": self.session_ctrl, "cseq": self.cseq, "session_id": self.session_id,
               "version": self.version, "len": self.wire_len, "ext": self.ext_mark,
               "seq_flag": self.seq_flag, "crc": self.crc, "crc_ok": self.crc_ok,
               "payload_len": len(self.payload)}
        if self.route is not None:
            out["route"] = self.route.to_json()
        if self.media is not None:
            out["media"] = self.media.to_json()
        return out


def head_check(head: bytes) -> bool:
    """The receiver's sanity check of a 22-byte data head (begin mark and CRC
    are not part of it)."""
    return (head[2] <= 15 and head[3] <= 15 and head[4] <= 15 and head[15] <= 15
            and head[21] == FINISH_MARK)


def route_count_offset() -> int:
    return DATA_HEAD_LEN + ROUTE_HEAD_BASE_LEN - 1


def decode_message(buf: bytes) -> Message:
    """Reads one complete message at the start of buf.  Any non-zero extension
    mark is taken to announce a route extension head."""
    if len(buf) < DATA_HEAD_LEN:
        raise WireError("short data head")
    head = bytes(buf[:DATA_HEAD_LEN])
    if not head_check(head):
        raise WireError("data head check failed")
    _, version, msg_type, ctrl, cseq, sid, length, ext, seq_flag = _DATA_HEAD.unpack(head[:20])
    msg = Message(msg_type=msg_type, session_ctrl=ctrl, cseq=cseq, session_id=sid,
                  version=version, ext_mark=ext, seq_flag=seq_flag, wire_len=length,
                  crc=head[20], crc_ok=crc8(head[:20]) == head[20])
    end = DATA_HEAD_LEN + length
    if len(buf) < end:
        raise WireError("message shorter than its length field")
    pos = DATA_HEAD_LEN
    if ext:
        if end < pos + ROUTE_HEAD_BASE_LEN:
            raise WireError("length smaller than the route head")
        plat, dev, chan, rtype, state, count = _ROUTE_HEAD.unpack(buf[pos:pos + ROUTE_HEAD_BASE_LEN])
        pos += ROUTE_HEAD_BASE_LEN
        if end < pos + ROUTE_ENTRY_LEN * count:
            raise WireError("length smaller than the route entries")
        routes = []
        for _ in range(count):
            uid, port = _ROUTE_ENTRY.unpack(buf[pos:pos + ROUTE_ENTRY_LEN])
            routes.append(RouteInfo(_read_text(uid), port))
            pos += ROUTE_ENTRY_LEN
        msg.route = RouteHead(_read_text(plat), _read_text(dev), chan, rtype, state, routes)
    if msg_type == MEDIA:
        if end < pos + MEDIA_HEAD_LEN:
            raise WireError("length smaller than the media head")
        msg.media = MediaHead.decode(bytes(buf[pos:pos + MEDIA_HEAD_LEN]))
        pos += MEDIA_HEAD_LEN
    msg.payload = bytes(buf[pos:end])
    return msg


@dataclass
class Discarded:
    """Bytes dropped while looking for a begin mark."""
    count: int
    sample: bytes


@dataclass
class BadHead:
    """A data head that failed the check; the decoder resynchronised."""
    head: bytes


@dataclass
class FramingError:
    """The stream cannot be framed any further; the connection must close."""
    reason: str


class StreamDecoder:
    """Cuts a byte stream into messages whatever the chunking.

    feed() returns, in stream order, decoded Messages and the events above.
    Incomplete bytes (including a trailing half of a begin mark) are kept for
    the next chunk.  After a FramingError the decoder takes no more input.
    """

    SAMPLE_LEN = 64

    def __init__(self, max_body_len: int = MAX_BODY_LEN):
        self._buf = bytearray()
        self._max = max_body_len
        self.failed = False

    def pending(self) -> int:
        return len(self._buf)

    def feed(self, data: bytes) -> list:
        out = []
        if self.failed:
            return out
        self._buf += data
        buf = self._buf
        while buf:
            start = buf.find(BEGIN_MARK)
            if start < 0:
                # Keep a lone last 0xAF: it may be the first half of a mark.
                keep = 1 if buf[-1] == 0xAF else 0
                dropped = len(buf) - keep
                if dropped:
                    out.append(Discarded(dropped, bytes(buf[:min(dropped, self.SAMPLE_LEN)])))
                    del buf[:dropped]
                break
            if start:
                out.append(Discarded(start, bytes(buf[:min(start, self.SAMPLE_LEN)])))
                del buf[:start]
            if len(buf) < DATA_HEAD_LEN:
                break
            if not head_check(buf[:DATA_HEAD_LEN]):
                # Resume at the next begin mark after this one, wherever it is.
                out.append(BadHead(bytes(buf[:DATA_HEAD_LEN])))
                del buf[:1]
                continue
            length = int.from_bytes(buf[11:15], "big")
            heads = DATA_HEAD_LEN
            if buf[15]:
                if len(buf) < DATA_HEAD_LEN + ROUTE_HEAD_BASE_LEN:
                    break
                count = buf[route_count_offset()]
                if count == 0:
                    return self._fail(out, "route extension head with no route entry")
                heads += ROUTE_HEAD_BASE_LEN + ROUTE_ENTRY_LEN * count
            if buf[3] == MEDIA:
                heads += MEDIA_HEAD_LEN
            if length > self._max:
                return self._fail(out, "length %d over the limit" % length)
            if DATA_HEAD_LEN + length < heads:
                return self._fail(out, "length %d smaller than the heads (%d bytes)" % (length, heads))
            total = DATA_HEAD_LEN + length
            if len(buf) < total:
                break
            out.append(decode_message(buf[:total]))
            del buf[:total]
        return out

    def _fail(self, out: list, reason: str) -> list:
        self.failed = True
        self._buf.clear()
        out.append(FramingError(reason))
        return out
