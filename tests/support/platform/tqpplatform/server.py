"""The platform: a TQP listener on loopback, its connections, the reply table
and the log of what the clients sent."""

import asyncio
import collections
import json
import logging
import socket
import time
from typing import Dict, List, Optional

from . import login, streams
from .channels import MEDIA_SESSION_DEFAULT, MediaLibrary
from .connection import Misbehaviour, PlatformConnection, Timing
from .fixtures import Answer, Fixtures, dump_json, request_command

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


def _listening_socket(port: int) -> socket.socket:
    # Bound and listening before the call returns, so that a client may
    # connect at once even while the accepting task is still starting.
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    try:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        sock.bind((LOOPBACK, port))
        sock.listen(128)
        sock.setblocking(False)
    except OSError:
        sock.close()
        raise
    return sock


class SecondListener:
    """The SSL port to which logins are redirected: the same protocol (the
    transport carries the SSL choice as a mark only), a port of its own, and
    it can be closed and opened again while the platform runs."""

    def __init__(self, accept):
        self._accept = accept
        self.port: Optional[int] = None
        self._sock: Optional[socket.socket] = None
        self._starting: Optional[asyncio.Future] = None

    @property
    def is_open(self) -> bool:
        return self._sock is not None

    def open(self, port: int = 0) -> int:
        if self._sock is None:
            self._sock = _listening_socket(self.port if self.port is not None else port)
            self.port = self._sock.getsockname()[1]
            self._starting = asyncio.ensure_future(
                asyncio.start_server(self._accept, sock=self._sock))
        return self.port

    def close(self) -> None:
        """Stops accepting at once; connections already made stay."""
        if self._sock is None:
            return
        starting, sock = self._starting, self._sock
        self._sock = self._starting = None
        if starting.done() and not starting.cancelled() and starting.exception() is None:
            starting.result().close()
        else:
            starting.cancel()
        sock.close()


class Platform:
    def __init__(self, fixtures: Optional[Fixtures] = None, timing: Optional[Timing] = None,
                 shared_key: str = login.DEFAULT_SHARED_KEY, media_dir: Optional[str] = None,
                 media_rate: float = 1.0, media_session: str = MEDIA_SESSION_DEFAULT):
        """media_dir: folder of media files named after channel UIDs;
        media_rate: pace of the streams (1 real time, 0 as fast as the
        connection takes); media_session: "default" (media on session id 0)
        or "stream" (on the stream's own session)."""
        self.fixtures = fixtures or Fixtures()
        self.timing = timing or Timing()
        self.login = login.LoginService(self.fixtures, shared_key)
        self.streams = streams.StreamService(
            self, MediaLibrary(media_dir, self.fixtures.media), media_rate, media_session)
        self.default_misbehaviour = Misbehaviour()
        self.connections: Dict[int, PlatformConnection] = {}
        self.receive_log = ReceiveLog()
        self._next_conn_id = 1
        self._server: Optional[asyncio.AbstractServer] = None
        self.ssl_listener = SecondListener(self._accept_ssl)
        self._has_ssl_port = False
        self._handlers = set()

    @property
    def port(self) -> int:
        return self._server.sockets[0].getsockname()[1]

    @property
    def redirect_port(self) -> Optional[int]:
        """The second listener's port, or None when there is none."""
        return self.ssl_listener.port if self._has_ssl_port else None

    async def start(self, port: int = 0, redirect_port: Optional[int] = None) -> int:
        """redirect_port: also listen there (0: a free port) for the logins
        sent away with -4012."""
        self._server = await asyncio.start_server(self._accept, LOOPBACK, port)
        log.info("listening on %s:%d", LOOPBACK, self.port)
        if redirect_port is not None:
            try:
                self.ssl_listener.open(redirect_port)
            except OSError:
                self._server.close()
                raise
            self._has_ssl_port = True
            log.info("redirect port %s:%d", LOOPBACK, self.ssl_listener.port)
        return self.port

    async def stop(self) -> None:
        if self._server is not None:
            self._server.close()
            await self._server.wait_closed()
        self.ssl_listener.close()
        for conn in list(self.connections.values()):
            conn.close()
        if self._handlers:
            await asyncio.wait(list(self._handlers), timeout=2.0)

    async def _accept_ssl(self, reader, writer) -> None:
        await self._accept(reader, writer, on_ssl_port=True)

    async def _accept(self, reader, writer, on_ssl_port: bool = False) -> None:
        conn = PlatformConnection(self, self._next_conn_id, reader, writer)
        conn.on_ssl_port = on_ssl_port
        self._next_conn_id += 1
        self.connections[conn.conn_id] = conn
        log.info("connection %d from port %d%s", conn.conn_id, conn.peer_port,
                 " on the redirect port" if on_ssl_port else "")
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
        """A JSON body as its value, passwords and login proofs masked;
        anything else as (cut) text."""
        text = payload.decode("utf-8", "replace")
        try:
            return login.mask_secrets(json.loads(text))
        except ValueError:
            return {"text": text[:LOG_BODY_TEXT_LIMIT]}

    def answer(self, conn: PlatformConnection, payload: bytes, msg=None) -> Answer:
        """The reply to a request (msg: the request, its session id already
        that of the session it opened): the login and stream commands are the
        platform's own unless the reply table gives their body ("reply" or
        "raw"); its "delay_ms" and "never_reply" apply to them as to any
        command."""
        command, version = request_command(payload)
        if command not in login.COMMANDS and command not in streams.COMMANDS:
            return self.fixtures.answer(payload)
        entry = self.fixtures.get(command) or {}
        if "reply" in entry or "raw" in entry:
            return self.fixtures.answer(payload)
        delay = entry.get("delay_ms", 0) / 1000.0
        if entry.get("never_reply"):
            return Answer(None, delay)
        if command in streams.COMMANDS:
            body, after = self.streams.answer(conn, msg, command, version, payload)
            return Answer(body, delay, after=after)
        return Answer(dump_json(self.login.answer(conn, command, version, payload)), delay)

    def select(self, conn: Optional[int] = None,
               peer_port: Optional[int] = None) -> List[PlatformConnection]:
        found = list(self.connections.values())
        if conn is not None:
            found = [c for c in found if c.conn_id == conn]
        if peer_port is not None:
            found = [c for c in found if c.peer_port == peer_port]
        return found
