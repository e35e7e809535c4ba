import struct
import unittest

from tqpplatform import wire
from tqpplatform.wire import MediaHead, Message, RouteHead, RouteInfo


class Crc8Test(unittest.TestCase):
    def test_known_values(self):
        cases = [(b"123456789", 0xA2), (b"abc", 0xA9), (b"ab", 0x78), (bytes(20), 0x00)]
        for data, expected in cases:
            with self.subTest(data=data):
                self.assertEqual(wire.crc8(data), expected)

    def test_running_value_carries_over(self):
        self.assertEqual(wire.crc8(b"c", wire.crc8(b"ab")), 0xA9)

    def test_table_starts_with_the_polynomial_multiples(self):
        self.assertEqual(wire.CRC8_TABLE[:8], [0x00, 0x31, 0x62, 0x53, 0xC4, 0xF5, 0xA6, 0x97])


def expected_data_head(mtype, ctrl, cseq, sid, length, ext=0, version=0, seq_flag=0):
    head = bytearray(22)
    head[0:2] = b"\xaf\xaf"
    head[2] = version
    head[3] = mtype
    head[4] = ctrl
    head[5:7] = (cseq & 0xFFFF).to_bytes(2, "big")
    head[7:11] = sid.to_bytes(4, "big")
    head[11:15] = length.to_bytes(4, "big")
    head[15] = ext
    head[16] = seq_flag
    head[20] = wire.crc8(bytes(head[:20]))
    head[21] = 0x23
    return bytes(head)


class EncodeTest(unittest.TestCase):
    def test_heartbeat_request_is_22_bytes(self):
        raw = Message(msg_type=wire.REQUEST, session_ctrl=2, cseq=7).encode()
        self.assertEqual(raw, expected_data_head(1, 2, 7, 0, 0))
        self.assertEqual(len(raw), 22)

    def test_data_head_fields_sit_at_their_offsets(self):
        raw = Message(msg_type=wire.POST, session_ctrl=3, cseq=0x12345, session_id=0x01020304,
                      version=9, seq_flag=5, payload=b"{}").encode()
        self.assertEqual(raw[:22], expected_data_head(3, 3, 0x2345, 0x01020304, 2,
                                                      version=9, seq_flag=5))
        self.assertEqual(raw[22:], b"{}")

    def test_request_with_one_route_entry(self):
        payload = b'{"Cmd":"get_login_key"}'
        route = RouteHead("P" * 16, "dev-1", 0x0102, 1, 0, [RouteInfo("CU_0000000000001", 0xBEEF)])
        raw = Message(msg_type=wire.REQUEST, cseq=3, ext_mark=1, route=route,
                      payload=payload).encode()
        p = len(payload)
        self.assertEqual(len(raw), p + 98)
        self.assertEqual(int.from_bytes(raw[11:15], "big"), p + 76)
        self.assertEqual(raw[15], 1)
        self.assertEqual(raw[22:38], b"P" * 16)
        self.assertEqual(raw[38:70], b"dev-1" + bytes(27))
        self.assertEqual(raw[70:72], b"\x01\x02")
        self.assertEqual(raw[72], 1)
        self.assertEqual(raw[73], 0)
        self.assertEqual(raw[74:77], bytes(3))
        self.assertEqual(raw[77], 1)
        self.assertEqual(raw[78:94], b"CU_0000000000001")
        self.assertEqual(raw[94:98], b"\x00\x00\xbe\xef")
        self.assertEqual(raw[98:], payload)

    def test_media_message_with_one_route_entry(self):
        frame = bytes(range(50))
        media = MediaHead(version=5, stream_format=1, channel_id=2, stream_id=3,
                          frame_length=0x11223344, timestamp=-2, sequence_id=0x55667788,
                          video_height=1080, video_width=1920, es_stream_type=1,
                          encode_type=96, frame_type=1, frame_rate=25, handle_id=0xA1B2,
                          device_id="D" * 40)
        raw = Message(msg_type=wire.MEDIA, ext_mark=1, route=RouteHead(routes=[RouteInfo()]),
                      media=media, payload=frame).encode()
        self.assertEqual(int.from_bytes(raw[11:15], "big"), len(frame) + 144)
        m = raw[98:166]
        self.assertEqual(list(m[0:4]), [5, 1, 2, 3])
        self.assertEqual(m[4:8], b"\x11\x22\x33\x44")
        self.assertEqual(m[8:16], b"\xff" * 7 + b"\xfe")
        self.assertEqual(m[16:20], b"\x55\x66\x77\x88")
        self.assertEqual(m[20:22], (1080).to_bytes(2, "big"))
        self.assertEqual(m[22:24], (1920).to_bytes(2, "big"))
        self.assertEqual(list(m[24:28]), [1, 96, 1, 25])
        self.assertEqual(m[28:30], b"\xa1\xb2")
        self.assertEqual(m[30:36], bytes(6))
        self.assertEqual(m[36:68], b"D" * 32)  # cut to the field
        self.assertEqual(raw[166:], frame)

    def test_media_message_without_route(self):
        raw = Message(msg_type=wire.MEDIA, payload=b"xyz").encode()
        self.assertEqual(int.from_bytes(raw[11:15], "big"), 3 + 68)
        self.assertEqual(len(raw), 22 + 68 + 3)

    def test_route_count_byte_counts_entries(self):
        route = RouteHead(routes=[RouteInfo("a", i) for i in range(3)])
        raw = Message(msg_type=wire.REQUEST, ext_mark=1, route=route).encode()
        self.assertEqual(raw[77], 3)
        self.assertEqual(int.from_bytes(raw[11:15], "big"), 56 + 60)


class DecodeTest(unittest.TestCase):
    def roundtrip(self, msg):
        return wire.decode_message(msg.encode())

    def test_messages_come_back_identical(self):
        cases = [
            Message(msg_type=wire.REQUEST, session_ctrl=2, cseq=65535, session_id=80000001,
                    payload=b'{"Cmd":"x"}'),
            Message(msg_type=wire.RESPONSE, session_ctrl=1, cseq=1, ext_mark=1,
                    route=RouteHead("PLAT_00000000001", "C" * 32, 0, 3, 0,
                                    [RouteInfo("R" * 16, 1), RouteInfo("short", 2)]),
                    payload=b"{}"),
            Message(msg_type=wire.MEDIA, media=MediaHead(version=7, timestamp=-1234567890123,
                                                         device_id="cam"), payload=b"\x00\x01"),
            Message(msg_type=wire.FILE, session_ctrl=3, session_id=4, payload=bytes(1000)),
        ]
        for msg in cases:
            with self.subTest(type=msg.msg_type):
                back = self.roundtrip(msg)
                for name in ("msg_type", "session_ctrl", "cseq", "session_id", "version",
                             "ext_mark", "seq_flag", "route", "media", "payload"):
                    self.assertEqual(getattr(back, name), getattr(msg, name), name)
                self.assertTrue(back.crc_ok)

    def test_cseq_travels_as_its_low_16_bits(self):
        self.assertEqual(self.roundtrip(Message(msg_type=1, cseq=65536 + 5)).cseq, 5)

    def test_full_width_texts_travel_without_terminator(self):
        route = RouteHead("U" * 16, "V" * 32, routes=[RouteInfo("W" * 16, 9)])
        raw = Message(msg_type=1, ext_mark=1, route=route).encode()
        self.assertNotIn(b"\0", raw[22:70])
        back = wire.decode_message(raw).route
        self.assertEqual((back.plat_uid, back.device_uid, back.routes[0].uid),
                         ("U" * 16, "V" * 32, "W" * 16))

    def test_head_check_refusals(self):
        good = bytearray(Message(msg_type=1, session_ctrl=2, cseq=1).encode())
        for offset, value in [(2, 16), (3, 16), (4, 16), (15, 16), (21, 0x24)]:
            with self.subTest(offset=offset):
                bad = bytearray(good)
                bad[offset] = value
                self.assertFalse(wire.head_check(bytes(bad)))
                with self.assertRaises(wire.WireError):
                    wire.decode_message(bytes(bad))

    def test_begin_mark_and_crc_are_not_part_of_the_check(self):
        raw = bytearray(Message(msg_type=2, session_ctrl=2, cseq=1).encode())
        raw[0:2] = b"\x12\x34"
        raw[20] ^= 0xFF
        msg = wire.decode_message(bytes(raw))
        self.assertEqual(msg.msg_type, 2)
        self.assertFalse(msg.crc_ok)

    def test_media_version_byte_survives(self):
        raw = Message(msg_type=4, media=MediaHead(version=0xEE)).encode()
        self.assertEqual(raw[22], 0xEE)
        self.assertEqual(wire.decode_message(raw).media.version, 0xEE)
        self.assertEqual(wire.decode_message(raw).encode(), raw)

    def test_heartbeat_recognition(self):
        self.assertTrue(Message(msg_type=1, session_ctrl=2).is_heartbeat())
        self.assertFalse(Message(msg_type=1, session_ctrl=0).is_heartbeat())
        self.assertFalse(Message(msg_type=1, session_ctrl=2, payload=b"x").is_heartbeat())


if __name__ == "__main__":
    unittest.main()
