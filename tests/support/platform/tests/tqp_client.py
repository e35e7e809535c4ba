"""A small asyncio TQP client for the platform's own tests."""

import asyncio
import json

from tqpplatform import wire
from tqpplatform.session import CSeqCounter

WAIT = 5.0  # generous: only reached when something is broken


class TqpClient:
    def __init__(self, answer_heartbeats=True):
        """answer_heartbeats: True, False, or a predicate on the request."""
        self.answer_heartbeats = answer_heartbeats
        self.decoder = wire.StreamDecoder()
        self.messages: asyncio.Queue = asyncio.Queue()
        self.events = []  # Discarded / BadHead / FramingError items
        self.chunks = []  # sizes of the reads
        self.heartbeat_requests = []
        self.received_bytes = bytearray()
        self.closed = asyncio.Event()
        self.cseq = CSeqCounter()
        self._task = None

    async def connect(self, port: int) -> "TqpClient":
        self.reader, self.writer = await asyncio.open_connection("127.0.0.1", port)
        self.local_port = self.writer.get_extra_info("sockname")[1]
        self._task = asyncio.ensure_future(self._read_loop())
        return self

    async def close(self) -> None:
        self.writer.close()
        if self._task is not None:
            try:
                await asyncio.wait_for(self._task, WAIT)
            except (asyncio.TimeoutError, asyncio.CancelledError):
                self._task.cancel()

    async def _read_loop(self) -> None:
        try:
            while True:
                data = await self.reader.read(65536)
                if not data:
                    break
                self.chunks.append(len(data))
                self.received_bytes += data
                for item in self.decoder.feed(data):
                    if not isinstance(item, wire.Message):
                        self.events.append(item)
                    elif item.is_heartbeat() and item.msg_type == wire.REQUEST:
                        self.heartbeat_requests.append(item)
                        answer = self.answer_heartbeats
                        if answer is True or (callable(answer) and answer(item)):
                            self.send(wire.Message(
                                msg_type=wire.RESPONSE, session_ctrl=item.session_ctrl,
                                cseq=item.cseq, session_id=item.session_id))
                    else:
                        self.messages.put_nowait(item)
        except (ConnectionError, OSError):
            pass
        finally:
            self.closed.set()

    def send_raw(self, data: bytes) -> None:
        self.writer.write(data)

    def send(self, msg: wire.Message) -> None:
        self.writer.write(msg.encode())

    def send_request(self, cmd: str, data=None, ctrl=wire.CTRL_IN_SESSION, session_id=0,
                     route=None, body=None) -> int:
        cseq = self.cseq.next()
        if body is None:
            body = {"Version": "1.0", "Cmd": cmd, "Data": data or {}}
        payload = body if isinstance(body, bytes) else json.dumps(body).encode()
        self.send(wire.Message(msg_type=wire.REQUEST, session_ctrl=ctrl, cseq=cseq,
                               session_id=session_id, ext_mark=1 if route else 0,
                               route=route, payload=payload))
        return cseq

    async def next_message(self, timeout: float = WAIT) -> wire.Message:
        return await asyncio.wait_for(self.messages.get(), timeout)

    async def reply_to(self, cseq: int, timeout: float = WAIT) -> wire.Message:
        """The next response with this CSeq; other messages are kept aside."""
        aside = []
        try:
            while True:
                msg = await self.next_message(timeout)
                if msg.msg_type == wire.RESPONSE and msg.cseq == cseq:
                    return msg
                aside.append(msg)
        finally:
            for msg in aside:
                self.messages.put_nowait(msg)

    async def request(self, cmd: str, **kwargs) -> wire.Message:
        return await self.reply_to(self.send_request(cmd, **kwargs))

    async def wait_closed(self, timeout: float = WAIT) -> None:
        await asyncio.wait_for(self.closed.wait(), timeout)


def body(msg: wire.Message):
    return json.loads(msg.payload.decode("utf-8"))
