import random
import unittest

from tqpplatform import wire
from tqpplatform.wire import MediaHead, Message, RouteHead, RouteInfo, StreamDecoder


def sample_messages():
    return [
        Message(msg_type=wire.REQUEST, session_ctrl=2, cseq=1),  # heartbeat
        Message(msg_type=wire.REQUEST, cseq=2, ext_mark=1,
                route=RouteHead("PLAT", "dev", 0, 1, 0, [RouteInfo("CU_1", 4000)]),
                payload=b'{"Version":"1.0","Cmd":"get_login_key","Data":{}}'),
        Message(msg_type=wire.MEDIA, session_id=0, media=MediaHead(version=5, sequence_id=9),
                payload=bytes(range(256)) * 3),
        Message(msg_type=wire.POST, session_ctrl=0, cseq=3),  # empty command
        Message(msg_type=wire.RESPONSE, session_ctrl=1, cseq=4, session_id=80000001,
                payload=b'{"Code":0}'),
        Message(msg_type=wire.FILE, session_ctrl=3, session_id=80000001, payload=b"\xaf\xaf\x23"),
        Message(msg_type=wire.MEDIA, media=MediaHead()),  # empty frame
    ]


def key(msg):
    return (msg.msg_type, msg.session_ctrl, msg.cseq, msg.session_id, msg.ext_mark,
            msg.route, msg.media, msg.payload)


def feed_all(decoder, chunks):
    items = []
    for chunk in chunks:
        items += decoder.feed(chunk)
    return items


def messages_of(items):
    return [key(i) for i in items if isinstance(i, wire.Message)]


class StreamDecoderTest(unittest.TestCase):
    def setUp(self):
        self.msgs = sample_messages()
        self.stream = b"".join(m.encode() for m in self.msgs)
        self.expected = [key(m) for m in self.msgs]

    def test_whole_stream(self):
        items = StreamDecoder().feed(self.stream)
        self.assertEqual(messages_of(items), self.expected)
        self.assertEqual(len(items), len(self.msgs))

    def test_split_at_every_offset(self):
        for cut in range(1, len(self.stream)):
            decoder = StreamDecoder()
            items = feed_all(decoder, [self.stream[:cut], self.stream[cut:]])
            self.assertEqual(messages_of(items), self.expected, "cut at %d" % cut)
            self.assertEqual(len(items), len(self.msgs), "cut at %d" % cut)
            self.assertEqual(decoder.pending(), 0)

    def test_one_byte_at_a_time(self):
        chunks = [self.stream[i:i + 1] for i in range(len(self.stream))]
        self.assertEqual(messages_of(feed_all(StreamDecoder(), chunks)), self.expected)

    def test_garbage_between_messages_is_discarded(self):
        garbage = [b"\x00\x01junk", b"\xaf", b"x" * 3000, b"\xaf\x00\xaf"]
        stream = b""
        for i, msg in enumerate(self.msgs):
            stream += garbage[i % len(garbage)] + msg.encode()
        for cut in range(0, len(stream), 7):
            items = feed_all(StreamDecoder(), [stream[:cut], stream[cut:]])
            self.assertEqual(messages_of(items), self.expected, "cut at %d" % cut)
            dropped = sum(i.count for i in items if isinstance(i, wire.Discarded))
            bad = sum(1 for i in items if isinstance(i, wire.BadHead))
            # Each garbage byte is dropped once, either as bytes before a
            # mark or as the first byte of a refused head.
            self.assertEqual(dropped + bad, len(stream) - len(self.stream))

    def test_trailing_half_begin_mark_is_kept(self):
        msg = self.msgs[1].encode()
        stream = b"zz\xaf" + msg
        for cut in (3, 4):  # after the lone 0xAF, and between the mark's two bytes
            items = feed_all(StreamDecoder(), [stream[:cut], stream[cut:]])
            self.assertEqual(messages_of(items), [key(self.msgs[1])], "cut at %d" % cut)

    def test_broken_head_resumes_at_the_next_begin_mark(self):
        good = self.msgs[4].encode()
        self.assertNotEqual(good[14], 0x23)
        stream = b"\xaf\xaf\x00\x01\x02\x00\x01" + good  # a head cut short
        items = StreamDecoder().feed(stream)
        self.assertIsInstance(items[0], wire.BadHead)
        self.assertEqual(messages_of(items), [key(self.msgs[4])])

    def test_head_without_further_mark_is_dropped(self):
        bad = bytearray(self.msgs[0].encode())
        bad[21] = 0
        items = StreamDecoder().feed(bytes(bad) + self.msgs[1].encode())
        self.assertEqual(messages_of(items), [key(self.msgs[1])])

    def test_wrong_crc_is_accepted(self):
        raw = bytearray(self.msgs[1].encode())
        raw[20] ^= 0x55
        items = StreamDecoder().feed(bytes(raw))
        self.assertEqual(messages_of(items), [key(self.msgs[1])])
        self.assertFalse(items[0].crc_ok)

    def test_fatal_framing_errors(self):
        route_zero = bytearray(self.msgs[1].encode())
        route_zero[77] = 0
        too_long = bytearray(self.msgs[0].encode())
        too_long[11:15] = (0xA00001).to_bytes(4, "big")
        media_short = bytearray(Message(msg_type=wire.MEDIA).encode())
        media_short[11:15] = (67).to_bytes(4, "big")
        route_short = bytearray(self.msgs[1].encode())
        route_short[11:15] = (75).to_bytes(4, "big")
        for name, raw in [("route count 0", route_zero), ("length over limit", too_long),
                          ("media shorter than heads", media_short),
                          ("route shorter than heads", route_short)]:
            with self.subTest(name):
                decoder = StreamDecoder()
                items = decoder.feed(bytes(raw))
                self.assertIsInstance(items[-1], wire.FramingError)
                self.assertTrue(decoder.failed)
                self.assertEqual(decoder.feed(self.msgs[0].encode()), [])

    def test_length_at_the_limit_is_awaited(self):
        head = bytearray(self.msgs[0].encode())
        head[11:15] = (0xA00000).to_bytes(4, "big")
        decoder = StreamDecoder()
        self.assertEqual(decoder.feed(bytes(head)), [])
        self.assertFalse(decoder.failed)
        self.assertEqual(decoder.pending(), 22)

    def test_random_bytes_never_raise(self):
        rng = random.Random(5)
        kinds = (wire.Message, wire.Discarded, wire.BadHead, wire.FramingError)
        for _ in range(300):
            decoder = StreamDecoder()
            noise = bytes(rng.choice((0xAF, 0x23, 0, 1, 2, 4, rng.randrange(256)))
                          for _ in range(rng.randrange(1, 400)))
            pos = 0
            while pos < len(noise):
                step = rng.randrange(1, 50)
                for item in decoder.feed(noise[pos:pos + step]):
                    self.assertIsInstance(item, kinds)
                pos += step


if __name__ == "__main__":
    unittest.main()
