#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_tqp_receive into fuzz/corpus/tqp/.

Each seed is one chunk-size byte followed by a byte stream of protocol
messages (data head, optional route head, optional media head, payload),
built here from the head layout, with damage of several kinds between them.
Run: python3 fuzz/make_tqp_corpus.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "tqp")


def crc8(data):
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = ((crc << 1) ^ 0x31) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
    return crc


def text(s, width):
    raw = s.encode()[:width]
    return raw + b"\0" * (width - len(raw))


def message(mtype, cseq, payload=b"", session=0, ctrl=2, routes=None, ext=None, length=None):
    route = b""
    if routes is not None:
        route = text("CMU_PLATFORM", 16) + text("DEVICE-UID", 32) + struct.pack(">HBB3xB", 0, 3, 0, len(routes))
        for uid, port in routes:
            route += text(uid, 16) + struct.pack(">I", port)
    media = b""
    if mtype == 4:
        media = struct.pack(">BBBBIqIHHBBBBH6x", 0, 1, 2, 1, 0, cseq * 40, cseq, 1080, 1920, 1, 96, 1, 25, 0)
        media += text("CHANNEL-UID", 32)
    body = route + media + payload
    if ext is None:
        ext = 1 if routes is not None else 0
    if length is None:
        length = len(body)
    head = struct.pack(">HBBBHIIBB3x", 0xAFAF, 0, mtype, ctrl, cseq & 0xFFFF, session, length, ext, 0)
    return head + bytes([crc8(head)]) + b"#" + body


def seeds():
    json = b'{"Version":"1.0","Cmd":"get_device","Data":{"ID":12}}'
    frame = bytes((i * 37) & 0xFF for i in range(300))
    yield "request", 0, message(1, 1, json)
    yield "heartbeat", 3, message(1, 2) + message(2, 2)
    yield "routed_response", 5, message(2, 3, json, routes=[("CU_0A1B2C3D4E5F", 10086), ("DOZ_1", 7)])
    yield "media_default", 17, message(4, 4, frame)
    yield "media_session", 33, message(4, 5, frame, session=7)
    yield "media_routed", 1, message(4, 6, frame, routes=[("CU_1", 1)])
    yield "media_empty", 2, message(4, 7)
    yield "garbage_between", 9, b"noise" + message(1, 8, json) + b"\x01\xaf" + message(4, 9, frame) + \
        b"\xaf\xaf\xaf\x33\xaf" + message(3, 10, json, session=7)
    bad = bytearray(message(1, 11))
    bad[21] = 0
    yield "bad_head", 12, bytes(bad) + message(2, 12, json)
    zero_routes = bytearray(message(1, 13, json, routes=[("CU_1", 1)]))
    zero_routes[77] = 0
    yield "route_count_zero", 4, bytes(zero_routes) + message(2, 14, json)
    yield "command_too_long", 6, message(1, 15, json, length=0xA00001) + message(2, 16)
    yield "media_len_short", 8, message(4, 17, frame, length=20) + message(2, 18)
    yield "media_unknown_session", 10, message(4, 19, frame, session=999) + message(2, 20)
    yield "media_no_stream", 11, message(4, 21, frame, session=8) + message(2, 22)
    yield "media_ext_two", 13, message(4, 23, frame, routes=[("CU_1", 1)], ext=2) + message(2, 24)
    yield "file_chunk", 7, message(5, 25, bytes(range(256)), session=7, ctrl=3)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, chunk, stream in seeds():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(bytes([chunk]) + stream)


if __name__ == "__main__":
    main()
