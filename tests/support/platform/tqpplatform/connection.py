"""One client connection of the platform: framing, dispatch, replies,
heartbeats in both directions and the misbehaviours tests switch on."""

import asyncio
import copy
import logging
import socket
from dataclasses import dataclass, field
from typing import Optional

from . import wire
from .fixtures import request_command
from .login import LoginState
from .session import CLOSING, CSeqCounter, Session, SessionTable

log = logging.getLogger("platform")


@dataclass
class Timing:
    """Heartbeat figures in protocol seconds, and the length of one protocol
    second in real seconds (0.6 on the real clock; tests shrink it)."""
    second: float = 0.6
    heartbeat_interval: float = 20
    heartbeat_timeout: float = 120
    check_period: float = 2

    def seconds(self, units: float) -> float:
        return units * self.second


@dataclass
class Misbehaviour:
    split: bool = False
    split_delay: float = 0.001
    garbage: Optional[bytes] = None
    silent: bool = False
    # Armed close-mid-message: bytes of the next outgoing message to send
    # before closing; -1 means half of it.
    cut_after: Optional[int] = None

    def copy(self) -> "Misbehaviour":
        return copy.copy(self)

    def to_json(self) -> dict:
        return {"split": self.split, "split_delay_ms": self.split_delay * 1000.0,
                "garbage": self.garbage.hex() if self.garbage else None,
                "silent": self.silent, "close_mid": self.cut_after}


class PlatformConnection:
    def __init__(self, platform, conn_id: int, reader: asyncio.StreamReader,
                 writer: asyncio.StreamWriter):
        self.platform = platform
        self.conn_id = conn_id
        self.reader = reader
        self.writer = writer
        loop = asyncio.get_running_loop()
        self._now = loop.time
        self.sessions = SessionTable(self._now())
        self.cseq = CSeqCounter()
        self.decoder = wire.StreamDecoder()
        self.misbehaviour = platform.default_misbehaviour.copy()
        self.login = LoginState()
        # Accepted on the port to which logins are redirected.
        self.on_ssl_port = False
        self._outgoing: asyncio.Queue = asyncio.Queue()
        self._tasks = set()
        self._closing = False
        peer = writer.get_extra_info("peername") or ("", 0)
        self.peer_port = peer[1]
        sock = writer.get_extra_info("socket")
        if sock is not None:
            # Split writes must leave as separate segments.
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    # ---- life cycle -------------------------------------------------------

    def describe(self) -> dict:
        user = self.login.user
        return {"conn": self.conn_id, "peer_port": self.peer_port,
                "user": user.name if user else None, "redirect_port": self.on_ssl_port,
                "sessions": [{"session_id": s.session_id, "state": s.state}
                             for s in self.sessions.opened()],
                "misbehaviour": self.misbehaviour.to_json()}

    async def run(self) -> None:
        self._spawn(self._write_loop())
        self._spawn(self._heartbeat_loop())
        self.platform.record(self.conn_id, "connected", peer_port=self.peer_port)
        try:
            while not self._closing:
                data = await self.reader.read(65536)
                if not data:
                    break
                for item in self.decoder.feed(data):
                    self._on_item(item)
        except (ConnectionError, OSError) as exc:
            log.info("connection %d: read failed: %s", self.conn_id, exc)
        except Exception:  # the platform must survive anything a peer sends
            log.exception("connection %d: receive handling failed", self.conn_id)
        finally:
            await self._teardown()

    @property
    def closing(self) -> bool:
        return self._closing

    def backlog(self) -> int:
        """Messages queued and not yet written."""
        return self._outgoing.qsize()

    def abort(self) -> None:
        """Drops the connection at once, as a lost network would: what is
        queued is thrown away."""
        if not self._closing:
            self._closing = True
            self._abort_transport(graceful=False)

    def close(self) -> None:
        """Closes the connection after what is already queued has been
        written."""
        if not self._closing:
            self._closing = True
            self._outgoing.put_nowait(None)

    async def _teardown(self) -> None:
        self._closing = True
        current = asyncio.current_task()
        for task in list(self._tasks):
            if task is not current:
                task.cancel()
        self._abort_transport(graceful=True)
        self.platform.forget(self)
        self.platform.streams.connection_closed(self)
        self.platform.record(self.conn_id, "closed")
        log.info("connection %d closed", self.conn_id)

    def _abort_transport(self, graceful: bool) -> None:
        try:
            self.writer.close()
        except Exception:
            pass
        if not graceful:
            self.writer.transport.abort()

    def _spawn(self, coro) -> asyncio.Task:
        task = asyncio.ensure_future(coro)
        self._tasks.add(task)
        task.add_done_callback(self._tasks.discard)
        return task

    # ---- sending ----------------------------------------------------------

    def send(self, msg: wire.Message) -> None:
        if not self._closing:
            self._outgoing.put_nowait(msg.encode())

    def set_misbehaviour(self, mb: Misbehaviour) -> None:
        was_silent = self.misbehaviour.silent
        self.misbehaviour = mb
        if was_silent and not mb.silent:
            # The peer could not answer while nothing was sent to it; do not
            # count the silence against it.
            now = self._now()
            for session in [self.sessions.default] + self.sessions.opened():
                session.heartbeat_resp_time = now
                session.heartbeat_req_time = now

    async def _write_loop(self) -> None:
        try:
            while True:
                data = await self._outgoing.get()
                if data is None:
                    self._abort_transport(graceful=True)
                    return
                mb = self.misbehaviour
                if mb.silent:
                    continue
                if mb.garbage:
                    await self._write(mb.garbage, mb)
                if mb.cut_after is not None:
                    cut = len(data) // 2 if mb.cut_after < 0 else mb.cut_after
                    cut = max(1, min(cut, len(data) - 1))
                    await self._write(data[:cut], mb)
                    log.info("connection %d: closed after %d of %d bytes of a message",
                             self.conn_id, cut, len(data))
                    self._closing = True
                    self._abort_transport(graceful=True)
                    return
                await self._write(data, mb)
        except (ConnectionError, OSError) as exc:
            log.info("connection %d: write failed: %s", self.conn_id, exc)
            self._closing = True
            self._abort_transport(graceful=False)

    async def _write(self, data: bytes, mb: Misbehaviour) -> None:
        if not mb.split:
            self.writer.write(data)
            await self.writer.drain()
            return
        for i in range(len(data)):
            self.writer.write(data[i:i + 1])
            await self.writer.drain()
            await asyncio.sleep(mb.split_delay)

    # ---- receiving --------------------------------------------------------

    def _on_item(self, item) -> None:
        if isinstance(item, wire.Message):
            self._record_message(item)
            self._dispatch(item)
        elif isinstance(item, wire.Discarded):
            log.warning("connection %d: %d bytes before a begin mark discarded",
                        self.conn_id, item.count)
            self.platform.record(self.conn_id, "discarded", count=item.count,
                                 sample=item.sample.hex())
        elif isinstance(item, wire.BadHead):
            log.warning("connection %d: data head check failed, resynchronising", self.conn_id)
            self.platform.record(self.conn_id, "bad_head", head=item.head.hex())
        elif isinstance(item, wire.FramingError):
            log.warning("connection %d: framing error (%s), closing", self.conn_id, item.reason)
            self.platform.record(self.conn_id, "framing_error", reason=item.reason)
            self.close()

    def _record_message(self, msg: wire.Message) -> None:
        if not msg.crc_ok:
            log.warning("connection %d: data head CRC 0x%02x does not match, message kept",
                        self.conn_id, msg.crc)
        details = {"head": msg.head_json()}
        if msg.msg_type in (wire.REQUEST, wire.RESPONSE, wire.POST) and msg.payload:
            details["cmd"] = request_command(msg.payload)[0]
            details["body"] = self.platform.body_for_log(msg.payload)
        log.debug("connection %d: received %s cseq %d session %d cmd %s", self.conn_id,
                  wire.TYPE_NAMES.get(msg.msg_type, msg.msg_type), msg.cseq,
                  msg.session_id, details.get("cmd"))
        self.platform.record(self.conn_id, "message", **details)

    def _unknown_session(self, msg: wire.Message, why: str) -> None:
        log.warning("connection %d: %s for session id %d dropped", self.conn_id, why,
                    msg.session_id)
        self.platform.record(self.conn_id, "dropped", reason=why, session_id=msg.session_id,
                             cseq=msg.cseq)

    def _dispatch(self, msg: wire.Message) -> None:
        if msg.is_heartbeat():
            self._on_heartbeat(msg)
        elif msg.msg_type == wire.REQUEST:
            self._on_request(msg)
        elif msg.msg_type == wire.RESPONSE:
            session = self.sessions.find(msg.session_id)
            if session is None:
                self._unknown_session(msg, "response")
                return
            session.heartbeat_resp_time = self._now()
            if msg.session_ctrl == wire.CTRL_CLOSE and msg.session_id:
                self._remove_session(msg.session_id)
        elif msg.msg_type in (wire.POST, wire.FILE, wire.MEDIA):
            if self.sessions.find(msg.session_id) is None:
                self._unknown_session(msg, wire.TYPE_NAMES[msg.msg_type])
            elif msg.msg_type == wire.MEDIA:
                self.platform.streams.media_received(self, msg)
        else:
            self._unknown_session(msg, "message of unknown type %d" % msg.msg_type)

    def _on_heartbeat(self, msg: wire.Message) -> None:
        session = self.sessions.find(msg.session_id)
        if msg.msg_type not in (wire.REQUEST, wire.RESPONSE):
            return  # an empty in-session post, media or file message means nothing
        if session is None:
            self._unknown_session(msg, "heartbeat " + wire.TYPE_NAMES[msg.msg_type])
            return
        if msg.msg_type == wire.RESPONSE:
            session.heartbeat_resp_time = self._now()
            return
        self.send(wire.Message(
            msg_type=wire.RESPONSE, session_ctrl=msg.session_ctrl, cseq=msg.cseq,
            session_id=msg.session_id, version=msg.version, ext_mark=msg.ext_mark,
            seq_flag=msg.seq_flag, route=copy.deepcopy(msg.route)))

    def _on_request(self, msg: wire.Message) -> None:
        existing = self.sessions.find(msg.session_id) if msg.session_id else None
        if msg.session_ctrl == wire.CTRL_OPEN and existing is None:
            session = self.sessions.open(msg.cseq, self._now())
            if session is None:
                self._unknown_session(msg, "open request with every session slot taken")
                return
            msg.session_id = session.session_id
            self.platform.record(self.conn_id, "session_opened", session_id=session.session_id,
                                 cseq=msg.cseq)
        else:
            session = self.sessions.find(msg.session_id)
            if session is None:
                self._unknown_session(msg, "request")
                return
            if msg.session_ctrl == wire.CTRL_CLOSE and msg.session_id:
                session.state = CLOSING
        answer = self.platform.answer(self, msg.payload, msg)
        if answer.payload is None:
            log.info("connection %d: request cseq %d left unanswered as the table says",
                     self.conn_id, msg.cseq)
            return
        reply = wire.Message(
            msg_type=wire.RESPONSE, session_ctrl=msg.session_ctrl, cseq=msg.cseq,
            session_id=msg.session_id, version=msg.version, ext_mark=msg.ext_mark,
            seq_flag=msg.seq_flag, route=copy.deepcopy(msg.route), payload=answer.payload)
        if answer.delay > 0:
            self._spawn(self._reply_later(answer.delay, reply, session, answer.after))
        else:
            self._reply(reply, session, answer.after)

    async def _reply_later(self, delay: float, reply: wire.Message, session: Session,
                           after=None) -> None:
        await asyncio.sleep(delay)
        self._reply(reply, session, after)

    def _reply(self, reply: wire.Message, session: Session, after=None) -> None:
        self.send(reply)
        if after is not None and not self._closing:
            after()
        if session.state == CLOSING:
            self._remove_session(session.session_id)
            self.platform.record(self.conn_id, "session_closed", session_id=session.session_id)

    def _remove_session(self, session_id: int) -> None:
        self.sessions.remove(session_id)
        self.platform.streams.session_closed(self, session_id)

    # ---- platform-initiated messages --------------------------------------

    def send_post(self, payload: bytes, session_id: int = 0) -> bool:
        if self.sessions.find(session_id) is None:
            return False
        self.send(wire.Message(msg_type=wire.POST, session_ctrl=wire.CTRL_IN_SESSION,
                               cseq=self.cseq.next(), session_id=session_id, payload=payload))
        return True

    def send_heartbeat_request(self, session: Session) -> None:
        self.send(wire.Message(msg_type=wire.REQUEST, session_ctrl=wire.CTRL_IN_SESSION,
                               cseq=self.cseq.next(), session_id=session.session_id))
        session.heartbeat_req_time = self._now()

    def heartbeat_all(self) -> None:
        for session in [self.sessions.default] + self.sessions.opened():
            self.send_heartbeat_request(session)

    async def _heartbeat_loop(self) -> None:
        timing = self.platform.timing
        interval = timing.seconds(timing.heartbeat_interval)
        timeout = timing.seconds(timing.heartbeat_timeout)
        while not self._closing:
            await asyncio.sleep(timing.seconds(timing.check_period))
            if self.misbehaviour.silent or self._closing:
                continue
            now = self._now()
            default = self.sessions.default
            if now - default.heartbeat_resp_time > timeout:
                log.warning("connection %d: default session timed out, closing", self.conn_id)
                self.platform.record(self.conn_id, "timeout", session_id=0)
                self.close()
                return
            if now - default.heartbeat_req_time > interval:
                self.send_heartbeat_request(default)
            for session in self.sessions.opened():
                if now - session.heartbeat_resp_time > timeout:
                    log.info("connection %d: session %d timed out", self.conn_id,
                             session.session_id)
                    self._remove_session(session.session_id)
                    self.platform.record(self.conn_id, "timeout", session_id=session.session_id)
                elif now - session.heartbeat_req_time > interval:
                    self.send_heartbeat_request(session)
