"""Misbehaviour on command, and the platform's own robustness against bad
input."""

import asyncio
import json
import random
import unittest

from tqpplatform import wire
from tqpplatform.control import DEFAULT_GARBAGE
from tqpplatform.wire import Message
from tests.platform_case import PlatformCase
from tests.tqp_client import TqpClient


class MisbehaviourTest(PlatformCase):
    async def test_split_writes_one_byte_at_a_time(self):
        client = await self.client()
        conn = self.conn_of(client)
        sizes = []
        write = conn.writer.write
        conn.writer.write = lambda data: (sizes.append(len(data)), write(data))
        self.ctl(cmd="split", conn=conn.conn_id, delay_ms=0.5)
        reply = await client.request("get_device")
        self.assertEqual(reply.payload[:10], b'{"Version"')
        self.assertEqual(set(sizes), {1})
        self.assertEqual(len(sizes), len(reply.encode()))
        self.assertGreater(len(client.chunks), 1)
        self.ctl(cmd="split", on=False)
        sizes.clear()
        await client.request("get_device")
        self.assertEqual(len(sizes), 1)

    async def test_garbage_before_every_message(self):
        client = await self.client()
        self.ctl(cmd="garbage", hex="0102030405")
        await client.request("get_device")
        self.ctl(cmd="post", text="{}")
        await client.next_message()
        samples = [e.sample for e in client.events if isinstance(e, wire.Discarded)]
        self.assertEqual(samples, [bytes.fromhex("0102030405")] * 2)
        self.ctl(cmd="garbage")
        await client.request("get_device")
        self.assertEqual(client.events[-1].sample, DEFAULT_GARBAGE)
        self.assertNotIn(0xAF, DEFAULT_GARBAGE)
        self.ctl(cmd="garbage", on=False)
        count = len(client.events)
        await client.request("get_device")
        self.assertEqual(len(client.events), count)

    async def test_close_mid_message(self):
        cases = [({"bytes": 10}, "get_device", 10), ({}, "get_device", None),
                 ({"now": True}, None, 11)]
        for options, cmd, expected in cases:
            with self.subTest(options=options):
                client = await self.client()
                self.ctl(cmd="close_mid", peer_port=client.local_port, **options)
                if cmd:
                    client.send_request(cmd)
                await client.wait_closed()
                self.assertTrue(client.messages.empty())
                self.assertEqual(client.heartbeat_requests, [])
                if expected is None:  # half of the reply
                    expected = len(self.platform.fixtures.answer(
                        b'{"Cmd":"get_device"}').payload) // 2 + 11
                self.assertEqual(len(client.received_bytes), expected)
                self.assertEqual(client.decoder.pending(), expected)

    async def test_close_now(self):
        one, two = await self.client(), await self.client()
        self.ctl(cmd="close", peer_port=one.local_port)
        await one.wait_closed()
        self.assertFalse(two.closed.is_set())
        await two.request("get_device")

    async def test_silent_connection_and_its_neighbour(self):
        quiet, other = await self.client(), await self.client()
        self.ctl(cmd="silent", peer_port=quiet.local_port)
        quiet.send_request("get_device")
        self.ctl(cmd="post", text="{}")
        self.assertEqual(body_cmd(await other.request("get_device")), "get_device")
        await other.next_message()  # its post
        await self.assert_nothing_arrives(quiet)
        # What the silent side receives is still logged.
        conn = self.conn_of(quiet).conn_id
        self.assertEqual(len(self.log_entries("message", conn=conn)), 1)
        self.ctl(cmd="normal", conn=conn)
        reply = await quiet.request("get_device")
        self.assertEqual(reply.cseq, 2)

    async def test_global_settings_reach_new_connections(self):
        self.ctl(cmd="silent")
        client = await self.client()
        self.assertTrue(self.ctl(cmd="connections")["connections"][0]["misbehaviour"]["silent"])
        client.send_request("get_device")
        await self.assert_nothing_arrives(client)
        self.ctl(cmd="normal")
        late = await self.client()
        await late.request("get_device")
        await client.request("get_device")

    async def test_bad_control_arguments(self):
        cases = [dict(cmd="split", conn=999), dict(cmd="split", delay_ms=-1),
                 dict(cmd="garbage", hex="zz"), dict(cmd="silent", on="yes"),
                 dict(cmd="close_mid", bytes=0), dict(cmd="post"),
                 dict(cmd="log", since="x"), dict(cmd="set_reply", command="")]
        for request in cases:
            with self.subTest(request=request):
                self.ctl_error(**request)


def body_cmd(msg):
    return json.loads(msg.payload)["Cmd"]


class SilentClockTest(PlatformCase):
    second = 0.01  # time-out after 1.2 s

    async def test_silence_sends_no_heartbeats_and_never_times_out(self):
        client = await self.client(answer_heartbeats=False)
        self.ctl(cmd="silent", peer_port=client.local_port)
        sent = len(client.heartbeat_requests)
        await asyncio.sleep(1.6)
        self.assertFalse(client.closed.is_set())
        self.assertEqual(len(client.heartbeat_requests), sent)
        client.answer_heartbeats = True
        self.ctl(cmd="normal")
        await self.until(lambda: len(client.heartbeat_requests) > sent)
        await client.request("get_device")
        self.assertFalse(client.closed.is_set())


class RobustnessTest(PlatformCase):
    async def test_garbage_and_broken_heads_are_skipped(self):
        client = await self.client()
        broken = bytearray(Message(msg_type=1, session_ctrl=2, cseq=9).encode())
        broken[21] = 0
        client.send_raw(b"\x00junk\xaf" + bytes(broken) + b"more")
        reply = await client.request("get_device")
        self.assertEqual(reply.cseq, 1)
        events = [e["event"] for e in self.log_entries() if e["event"] != "connected"]
        self.assertEqual(events[:2], ["discarded", "bad_head"])
        self.assertEqual(events[-1], "message")

    async def test_wrong_crc_is_logged_and_answered(self):
        client = await self.client()
        raw = bytearray(Message(msg_type=1, session_ctrl=2, cseq=4,
                                payload=b'{"Cmd":"get_device"}').encode())
        raw[20] ^= 1
        client.send_raw(bytes(raw))
        await client.reply_to(4)
        self.assertFalse(self.log_entries("message")[0]["head"]["crc_ok"])

    async def test_framing_error_closes_the_connection(self):
        client = await self.client()
        raw = bytearray(Message(msg_type=1, cseq=1, ext_mark=1, route=wire.RouteHead(
            routes=[wire.RouteInfo()]), payload=b"{}").encode())
        raw[77] = 0
        client.send_raw(bytes(raw))
        await client.wait_closed()
        self.assertEqual(len(self.log_entries("framing_error")), 1)
        await (await self.client()).request("get_device")

    async def test_random_bytes_from_many_peers(self):
        rng = random.Random(11)
        for _ in range(20):
            noise = TqpClient()
            await noise.connect(self.platform.port)
            for _ in range(5):
                noise.send_raw(bytes(rng.choice((0xAF, 0x23, 0, 1, 2, rng.randrange(256)))
                                     for _ in range(rng.randrange(1, 300))))
            await noise.close()
        client = await self.client()
        await client.request("get_device")


if __name__ == "__main__":
    unittest.main()
