"""A platform started in the test's own event loop, with a control handler
and helper clients."""

import asyncio
import json
import unittest

from tqpplatform.connection import Timing
from tqpplatform.control import ControlHandler
from tqpplatform.fixtures import Fixtures
from tqpplatform.server import Platform
from tests.tqp_client import WAIT, TqpClient

REPLIES = {
    "get_device": {"reply": {"Code": 0, "Data": {"DeviceUID": "D1", "Count": 2}}},
    "fails": {"reply": {"Code": -7002}},
    "slow": {"reply": {"Code": 0}, "delay_ms": 300},
    "lost": {"never_reply": True},
    "broken": {"raw": "not json at all"},
}


class PlatformCase(unittest.IsolatedAsyncioTestCase):
    # Real seconds per protocol second: heartbeats every 20 and a time-out
    # after 120 of them.  Large enough that the default cases never see one.
    second = 0.5

    async def asyncSetUp(self):
        self.platform = Platform(Fixtures(REPLIES), Timing(second=self.second))
        await self.platform.start(0)
        self.control = ControlHandler(self.platform, lambda: None)
        self.clients = []

    async def asyncTearDown(self):
        for client in self.clients:
            await client.close()
        await self.platform.stop()

    async def client(self, **kwargs) -> TqpClient:
        client = await TqpClient(**kwargs).connect(self.platform.port)
        self.clients.append(client)
        await self.until(lambda: self.platform.select(peer_port=client.local_port))
        return client

    def conn_of(self, client):
        return self.platform.select(peer_port=client.local_port)[0]

    def ctl(self, **request) -> dict:
        reply = self.control.handle_line(json.dumps(request))
        self.assertTrue(reply["ok"], reply)
        return reply

    def ctl_error(self, **request) -> str:
        reply = self.control.handle_line(json.dumps(request))
        self.assertFalse(reply["ok"], reply)
        return reply["error"]

    def log_entries(self, event=None, conn=None):
        entries = self.ctl(cmd="log", **({"conn": conn} if conn is not None else {}))["entries"]
        return [e for e in entries if event is None or e["event"] == event]

    async def until(self, predicate, timeout: float = WAIT):
        deadline = asyncio.get_running_loop().time() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if asyncio.get_running_loop().time() > deadline:
                self.fail("condition not reached in %.1f s" % timeout)
            await asyncio.sleep(0.01)

    async def assert_nothing_arrives(self, client, seconds: float = 0.3):
        with self.assertRaises(asyncio.TimeoutError):
            msg = await client.next_message(seconds)
            self.fail("unexpected message %r" % msg)
