"""Heartbeats in both directions and the silent-peer time-outs, on a fast
protocol clock (one protocol second = 10 ms: requests every 0.2 s, time-out
after 1.2 s)."""

import asyncio
import unittest

from tqpplatform import wire
from tqpplatform.wire import Message, RouteHead, RouteInfo
from tests.platform_case import PlatformCase

SESSION_ID = 80000001


class HeartbeatTest(PlatformCase):
    second = 0.01

    async def test_heartbeat_request_is_answered_with_its_own_heads(self):
        client = await self.client()
        route = RouteHead("PLAT", "", 0, 1, 0, [RouteInfo("CU_1", 1)])
        cases = [Message(msg_type=wire.REQUEST, session_ctrl=2, cseq=77, version=3, seq_flag=1),
                 Message(msg_type=wire.REQUEST, session_ctrl=2, cseq=78, ext_mark=1, route=route)]
        for request in cases:
            with self.subTest(cseq=request.cseq):
                client.send(request)
                answer = await client.reply_to(request.cseq)
                self.assertEqual(answer.payload, b"")
                for name in ("session_ctrl", "session_id", "version", "seq_flag", "ext_mark",
                             "route"):
                    self.assertEqual(getattr(answer, name), getattr(request, name), name)
                self.assertEqual(answer.wire_len, 0 if request.route is None else 76)

    async def test_heartbeat_for_an_unknown_session_is_dropped(self):
        client = await self.client(answer_heartbeats=True)
        client.send(Message(msg_type=wire.REQUEST, session_ctrl=2, cseq=5, session_id=7))
        reply = await client.request("get_device")  # the next message is still handled
        self.assertEqual(reply.cseq, 1)
        dropped = self.log_entries("dropped")
        self.assertEqual([(d["reason"], d["session_id"]) for d in dropped],
                         [("heartbeat request", 7)])

    async def test_platform_keeps_a_peer_that_answers(self):
        client = await self.client()
        await self.until(lambda: len(client.heartbeat_requests) >= 8)
        self.assertFalse(client.closed.is_set())
        cseqs = [h.cseq for h in client.heartbeat_requests[:8]]
        self.assertEqual(cseqs, list(range(1, 9)))
        self.assertEqual({(h.session_ctrl, h.session_id, h.wire_len)
                          for h in client.heartbeat_requests}, {(2, 0, 0)})
        self.assertEqual(self.log_entries("timeout"), [])

    async def test_silent_peer_is_dropped(self):
        client = await self.client(answer_heartbeats=False)
        conn = self.conn_of(client).conn_id
        await client.wait_closed()
        self.assertGreaterEqual(len(client.heartbeat_requests), 1)
        timeouts = self.log_entries("timeout")
        self.assertEqual([(t["conn"], t["session_id"]) for t in timeouts], [(conn, 0)])

    async def test_silent_session_is_closed_and_the_connection_kept(self):
        client = await self.client(answer_heartbeats=lambda hb: hb.session_id == 0)
        await client.request("get_device", ctrl=wire.CTRL_OPEN)
        await self.until(lambda: self.log_entries("timeout"))
        timeouts = self.log_entries("timeout")
        self.assertEqual([t["session_id"] for t in timeouts], [SESSION_ID])
        self.assertIn(SESSION_ID, {h.session_id for h in client.heartbeat_requests})
        self.assertFalse(client.closed.is_set())
        self.assertEqual(self.ctl(cmd="connections")["connections"][0]["sessions"], [])

    async def test_any_response_keeps_the_connection_alive(self):
        # Heartbeats are answered by ordinary (non-empty) responses only.
        client = await self.client(answer_heartbeats=False)
        start = len(client.heartbeat_requests)

        async def answer_all():
            answered = start
            while not client.closed.is_set():
                while answered < len(client.heartbeat_requests):
                    hb = client.heartbeat_requests[answered]
                    client.send(Message(msg_type=wire.RESPONSE, session_ctrl=0, cseq=hb.cseq,
                                        payload=b'{"Code":0}'))
                    answered += 1
                if answered >= 8:
                    return
                await asyncio.sleep(0.01)

        await answer_all()
        self.assertFalse(client.closed.is_set())
        self.assertEqual(self.log_entries("timeout"), [])


if __name__ == "__main__":
    unittest.main()
