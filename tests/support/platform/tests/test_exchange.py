"""Requests, responses, sessions, posts and the receive log over real
loopback sockets."""

import asyncio
import json
import unittest

from tqpplatform import wire
from tqpplatform.control import ControlServer
from tqpplatform.wire import Message, RouteHead, RouteInfo
from tests.platform_case import PlatformCase
from tests.tqp_client import body

FIRST_SESSION_ID = 80000001


class RequestTest(PlatformCase):
    async def test_reply_from_the_table(self):
        client = await self.client()
        cseq = client.send_request("get_device")
        reply = await client.reply_to(cseq)
        self.assertEqual((reply.msg_type, reply.session_ctrl, reply.session_id, reply.ext_mark),
                         (wire.RESPONSE, wire.CTRL_IN_SESSION, 0, 0))
        self.assertTrue(reply.crc_ok)
        text = reply.payload.decode()
        self.assertEqual(text, '{"Version":"1.0","Cmd":"get_device","Code":0,'
                               '"Data":{"DeviceUID":"D1","Count":2}}')

    async def test_codes_of_the_table_and_of_unknown_commands(self):
        client = await self.client()
        cases = [("fails", None, -7002), ("no_such_cmd", None, -5), ("x", b"not json", -5),
                 ("x", b'{"Cmd":5}', -5)]
        for cmd, raw, code in cases:
            with self.subTest(cmd=cmd, raw=raw):
                reply = await client.request(cmd, body=raw)
                answer = body(reply)
                self.assertEqual(answer["Code"], code)
                self.assertEqual(answer["Cmd"], cmd if raw is None else "")

    async def test_unknown_code_comes_from_the_file(self):
        self.platform.fixtures.unknown_code = -99
        client = await self.client()
        self.assertEqual(body(await client.request("nothing"))["Code"], -99)

    async def test_reply_keeps_the_route_head(self):
        client = await self.client()
        route = RouteHead("", "", 0, 1, 0, [RouteInfo("CU_0000000000001", client.local_port)])
        reply = await client.request("get_device", ctrl=wire.CTRL_NONE, route=route)
        self.assertEqual(reply.ext_mark, 1)
        self.assertEqual(reply.route, route)
        self.assertEqual(reply.session_ctrl, wire.CTRL_NONE)

    async def test_delayed_reply_comes_after_a_later_fast_one(self):
        client = await self.client()
        slow = client.send_request("slow")
        fast = client.send_request("get_device")
        first = await client.next_message()
        second = await client.next_message()
        self.assertEqual((first.cseq, second.cseq), (fast, slow))

    async def test_never_reply_and_raw_reply(self):
        client = await self.client()
        lost = client.send_request("lost")
        reply = await client.request("broken")
        self.assertEqual(reply.payload, b"not json at all")
        await self.assert_nothing_arrives(client)
        cmds = [e.get("cmd") for e in self.log_entries("message")]
        self.assertEqual(cmds, ["lost", "broken"])
        self.assertEqual(self.log_entries("message")[0]["head"]["cseq"], lost)

    async def test_replies_set_through_control(self):
        client = await self.client()
        self.ctl(cmd="set_reply", command="new_cmd", reply={"Code": 3, "Data": {"A": [1]}})
        self.assertEqual(body(await client.request("new_cmd")),
                         {"Version": "1.0", "Cmd": "new_cmd", "Code": 3, "Data": {"A": [1]}})
        self.assertTrue(self.ctl(cmd="remove_reply", command="new_cmd")["removed"])
        self.assertEqual(body(await client.request("new_cmd"))["Code"], -5)
        self.assertIn("unknown keys", self.ctl_error(cmd="set_reply", command="c", replay={}))


class SessionTest(PlatformCase):
    async def test_open_use_and_close(self):
        client = await self.client()
        opened = await client.request("get_device", ctrl=wire.CTRL_OPEN)
        self.assertEqual((opened.session_ctrl, opened.session_id), (wire.CTRL_OPEN, FIRST_SESSION_ID))
        second = await client.request("get_device", ctrl=wire.CTRL_OPEN)
        self.assertEqual(second.session_id, FIRST_SESSION_ID + 1)

        inside = await client.request("get_device", session_id=FIRST_SESSION_ID)
        self.assertEqual((inside.session_ctrl, inside.session_id),
                         (wire.CTRL_IN_SESSION, FIRST_SESSION_ID))

        closed = await client.request("get_device", ctrl=wire.CTRL_CLOSE,
                                      session_id=FIRST_SESSION_ID)
        self.assertEqual((closed.session_ctrl, closed.session_id),
                         (wire.CTRL_CLOSE, FIRST_SESSION_ID))
        sessions = self.ctl(cmd="connections")["connections"][0]["sessions"]
        self.assertEqual([s["session_id"] for s in sessions], [FIRST_SESSION_ID + 1])

        client.send_request("get_device", session_id=FIRST_SESSION_ID)
        await self.assert_nothing_arrives(client)
        dropped = self.log_entries("dropped")
        self.assertEqual([(d["reason"], d["session_id"]) for d in dropped],
                         [("request", FIRST_SESSION_ID)])

    async def test_open_request_naming_an_open_session_reuses_it(self):
        client = await self.client()
        await client.request("get_device", ctrl=wire.CTRL_OPEN)
        again = await client.request("get_device", ctrl=wire.CTRL_OPEN,
                                     session_id=FIRST_SESSION_ID)
        self.assertEqual(again.session_id, FIRST_SESSION_ID)
        sessions = self.ctl(cmd="connections")["connections"][0]["sessions"]
        self.assertEqual(len(sessions), 1)

    async def test_session_ids_count_per_connection(self):
        one, two = await self.client(), await self.client()
        for client in (one, two):
            reply = await client.request("get_device", ctrl=wire.CTRL_OPEN)
            self.assertEqual(reply.session_id, FIRST_SESSION_ID)


class PostTest(PlatformCase):
    async def test_post_reaches_every_connection(self):
        one, two = await self.client(), await self.client()
        notify = {"Version": "1.0", "Cmd": "alarm_notify_message", "Data": {"ID": 4}}
        sent = self.ctl(cmd="post", body=notify)["connections"]
        self.assertEqual(len(sent), 2)
        for client in (one, two):
            post = await client.next_message()
            self.assertEqual((post.msg_type, post.session_ctrl, post.session_id),
                             (wire.POST, wire.CTRL_IN_SESSION, 0))
            self.assertEqual(post.payload, json.dumps(notify, separators=(",", ":")).encode())

    async def test_post_to_one_session_of_one_connection(self):
        one, two = await self.client(), await self.client()
        await one.request("get_device", ctrl=wire.CTRL_OPEN)
        self.ctl_error(cmd="post", text="{}", conn=999)
        sent = self.ctl(cmd="post", text='{"Cmd":"x"}', session_id=FIRST_SESSION_ID,
                        peer_port=one.local_port)["connections"]
        self.assertEqual(sent, [self.conn_of(one).conn_id])
        post = await one.next_message()
        self.assertEqual((post.session_id, post.payload), (FIRST_SESSION_ID, b'{"Cmd":"x"}'))
        # A session the connection does not have gets nothing.
        self.assertEqual(self.ctl(cmd="post", text="{}", session_id=5)["connections"], [])
        await self.assert_nothing_arrives(two, 0.1)

    async def test_posts_and_heartbeats_share_the_sequence(self):
        client = await self.client()
        self.ctl(cmd="post", text="{}")
        self.ctl(cmd="heartbeat")
        self.ctl(cmd="post", text="{}")
        first = await client.next_message()
        second = await client.next_message()
        await self.until(lambda: client.heartbeat_requests)
        self.assertEqual([first.cseq, client.heartbeat_requests[0].cseq, second.cseq], [1, 2, 3])


class ReceiveLogTest(PlatformCase):
    async def test_log_holds_heads_and_commands(self):
        client = await self.client()
        start = self.ctl(cmd="log")["next"]
        await client.request("get_device", data={"Page": 1})
        entries = self.ctl(cmd="log", since=start)["entries"]
        message = [e for e in entries if e["event"] == "message"][0]
        self.assertEqual(message["cmd"], "get_device")
        self.assertEqual(message["body"]["Data"], {"Page": 1})
        self.assertEqual(message["head"]["type"], wire.REQUEST)
        self.assertEqual(message["head"]["cseq"], 1)
        self.assertEqual(message["conn"], self.conn_of(client).conn_id)

    async def test_log_filters_and_clears(self):
        one, two = await self.client(), await self.client()
        await one.request("get_device")
        await two.request("fails")
        conn_two = self.conn_of(two).conn_id
        cmds = [e["cmd"] for e in self.log_entries("message", conn=conn_two)]
        self.assertEqual(cmds, ["fails"])
        following = self.ctl(cmd="clear_log")["next"]
        self.assertEqual(self.log_entries(), [])
        await one.request("slow")
        self.assertEqual(self.log_entries("message")[0]["seq"], following)

    async def test_disconnect_is_logged(self):
        client = await self.client()
        conn = self.conn_of(client).conn_id
        await client.close()
        await self.until(lambda: self.log_entries("closed", conn=conn))
        self.assertEqual(self.ctl(cmd="connections")["connections"], [])


class ControlPortTest(PlatformCase):
    async def test_line_protocol_over_tcp(self):
        server = ControlServer(self.control)
        port = await server.start(0)
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port)
            writer.write(b'{"cmd":"ping"}\n\nnot json\n{"cmd":"fly"}\n[1]\n')
            replies = [json.loads(await reader.readline()) for _ in range(4)]
            writer.close()
        finally:
            await server.stop()
        self.assertEqual(replies[0], {"ok": True, "port": self.platform.port})
        self.assertEqual([r["ok"] for r in replies[1:]], [False, False, False])
        self.assertIn("unknown command", replies[2]["error"])


if __name__ == "__main__":
    unittest.main()
