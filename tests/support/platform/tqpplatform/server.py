"""The platform: a TQP listener on loopback, its connections, the reply table
and the log of what the clients sent."""

import asyncio
import collections
import json
import logging
import time
from typing import Dict, List, Optional

from .connection import Misbehaviour, PlatformConnection, Timing
from .fixtures import Fixtures

log = logging.getLogger("platform")

LOOPBACK = "127.0.0.1"
# The receive log keeps this many entries; older ones fall off the front.
LOG_CAPACITY = 100_000
# Bodies longer than this are cut in the receive log.
LOG_BODY_TEXT_LIMIT = 4096


class ReceiveLog:
    def __init__(self, capacity: int = LOG_CAPACITY):
        self._entries = collections.deque(maxlen=capacity)
        self._next_seq = 0

    def add(self, entry: dict) -> None:
        entry["seq"] = self._next_seq
        self._next_seq += 1
        self._entries.append(entry)

    def since(self, seq: int = 0, conn: Optional[int] = None) -> List[dict]:
        return [e for e in self._entries
                if e["seq"] >= seq and (conn is None or e["conn"] == conn)]

    @property
    def next_seq(self) -> int:
        return self._next_seq

    def clear(self) -> None:
        self._entries.clear()


class Platform:
    def __init__(self, fixtures: Optional[Fixtures] = None, timing: Optional[Timing] = None):
        self.fixtures = fixtures or Fixtures()
        self.timing = timing or Timing()
        self.default_misbehaviour = Misbehaviour()
        self.connections: Dict[int, PlatformConnection] = {}
        self.receive_log = ReceiveLog()
        self._next_conn_id = 1
        self._server: Optional[asyncio.AbstractServer] = None
        self._handlers = set()

    @property
    def port(self) -> int:
        return self._server.sockets[0].getsockname()[1]

    async def start(self, port: int = 0) -> int:
        self._server = await asyncio.start_server(self._accept, LOOPBACK, port)
        log.info("listening on %s:%d", LOOPBACK, self.port)
        return self.port

    async def stop(self) -> None:
        if self._server is not None:
            self._server.close()
            await self._server.wait_closed()
        for conn in list(self.connections.values()):
            conn.close()
        if self._handlers:
            await asyncio.wait(list(self._handlers), timeout=2.0)

    async def _accept(self, reader, writer) -> None:
        conn = PlatformConnection(self, self._next_conn_id, reader, writer)
        self._next_conn_id += 1
        self.connections[conn.conn_id] = conn
        log.info("connection %d from port %d", conn.conn_id, conn.peer_port)
        task = asyncio.current_task()
        self._handlers.add(task)
        try:
            await conn.run()
        finally:
            self._handlers.discard(task)

    def forget(self, conn: PlatformConnection) -> None:
        self.connections.pop(conn.conn_id, None)

    def record(self, conn_id: int, event: str, **details) -> None:
        entry = {"conn": conn_id, "event": event, "time": time.time()}
        entry.update(details)
        self.receive_log.add(entry)

    @staticmethod
    def body_for_log(payload: bytes):
        """A JSON body as its value; anything else as (cut) text."""
        text = payload.decode("utf-8", "replace")
        try:
            return json.loads(text)
        except ValueError:
            return {"text": text[:LOG_BODY_TEXT_LIMIT]}

    def select(self, conn: Optional[int] = None,
               peer_port: Optional[int] = None) -> List[PlatformConnection]:
        found = list(self.connections.values())
        if conn is not None:
            found = [c for c in found if c.conn_id == conn]
        if peer_port is not None:
            found = [c for c in found if c.peer_port == peer_port]
        return found
