"""The control channel: one JSON object per line in, one JSON object per line
out.  Served on a loopback TCP port and, when asked, on stdin/stdout.  The
commands are listed in README.md."""

import asyncio
import json
import logging
import sys
from typing import Callable, Optional

from . import media
from .channels import MEDIA_SESSIONS, ChannelError, parse_entry
from .fixtures import FixtureError, dump_json
from .login import REASON_LOGGED_IN_ELSEWHERE, Redirect
from .server import LOOPBACK, Platform

log = logging.getLogger("platform")

# Sent before each message by "garbage" when no bytes are given: no 0xAF, so
# it never looks like the start of a message.
DEFAULT_GARBAGE = bytes.fromhex("0001fe23") + b"GARBAGE"
LINE_LIMIT = 16 * 1024 * 1024


class ControlError(Exception):
    pass


def _flag(request: dict, key: str, default):
    value = request.get(key, default)
    if not isinstance(value, type(default)) or isinstance(value, bool) != isinstance(default, bool):
        raise ControlError("%r must be %s" % (key, type(default).__name__))
    return value


def _number(request: dict, key: str, default: float) -> float:
    value = request.get(key, default)
    if isinstance(value, bool) or not isinstance(value, (int, float)) or value < 0:
        raise ControlError("%r must be a non-negative number" % key)
    return float(value)


class ControlHandler:
    def __init__(self, platform: Platform, stop: Callable[[], None]):
        self.platform = platform
        self.stop = stop
        self._commands = {
            "ping": self._ping, "connections": self._connections, "log": self._log,
            "clear_log": self._clear_log, "set_reply": self._set_reply,
            "remove_reply": self._remove_reply, "split": self._split,
            "garbage": self._garbage, "silent": self._silent, "close_mid": self._close_mid,
            "normal": self._normal, "close": self._close, "post": self._post,
            "heartbeat": self._heartbeat, "shutdown": self._shutdown,
            "redirect": self._redirect, "redirect_port": self._redirect_port,
            "force_logout": self._force_logout,
            "streams": self._streams, "stream": self._stream, "stream_frames": self._stream_frames,
            "drop_stream": self._drop_stream, "stream_option": self._stream_option,
            "media_options": self._media_options, "set_media": self._set_media,
            "remove_media": self._remove_media, "media": self._media,
        }

    def handle_line(self, line: str) -> dict:
        try:
            request = json.loads(line)
        except ValueError as exc:
            return {"ok": False, "error": "not JSON: %s" % exc}
        if not isinstance(request, dict) or not isinstance(request.get("cmd"), str):
            return {"ok": False, "error": "expected an object with a \"cmd\" text"}
        command = self._commands.get(request["cmd"])
        if command is None:
            return {"ok": False, "error": "unknown command %r" % request["cmd"]}
        try:
            result = command(request) or {}
        except (ControlError, FixtureError, ChannelError) as exc:
            return {"ok": False, "error": str(exc)}
        return {"ok": True, **result}

    # ---- targeting --------------------------------------------------------

    def _targets(self, request: dict):
        """(connections, is_global).  Without "conn" or "peer_port" the
        command is global."""
        conn = request.get("conn")
        peer_port = request.get("peer_port")
        for key, value in (("conn", conn), ("peer_port", peer_port)):
            if value is not None and (isinstance(value, bool) or not isinstance(value, int)):
                raise ControlError("%r must be an integer" % key)
        if conn is None and peer_port is None:
            return list(self.platform.connections.values()), True
        found = self.platform.select(conn, peer_port)
        if not found:
            raise ControlError("no such connection")
        return found, False

    def _change(self, request: dict, change) -> dict:
        targets, is_global = self._targets(request)
        if is_global:
            change(self.platform.default_misbehaviour)
        for conn in targets:
            mb = conn.misbehaviour.copy()
            change(mb)
            conn.set_misbehaviour(mb)
        return {"connections": [c.conn_id for c in targets]}

    # ---- commands ---------------------------------------------------------

    def _ping(self, request):
        reply = {"port": self.platform.port}
        if self.platform.redirect_port is not None:
            reply["redirect_port"] = self.platform.redirect_port
        return reply

    def _connections(self, request):
        return {"connections": [c.describe() for c in self.platform.connections.values()]}

    def _log(self, request):
        since = request.get("since", 0)
        conn = request.get("conn")
        if isinstance(since, bool) or not isinstance(since, int):
            raise ControlError("'since' must be an integer")
        if conn is not None and (isinstance(conn, bool) or not isinstance(conn, int)):
            raise ControlError("'conn' must be an integer")
        log_ = self.platform.receive_log
        return {"entries": log_.since(since, conn), "next": log_.next_seq}

    def _clear_log(self, request):
        self.platform.receive_log.clear()
        return {"next": self.platform.receive_log.next_seq}

    def _set_reply(self, request):
        entry = {k: v for k, v in request.items() if k not in ("cmd", "command")}
        self.platform.fixtures.set(request.get("command"), entry)
        return {}

    def _remove_reply(self, request):
        return {"removed": self.platform.fixtures.remove(request.get("command"))}

    def _split(self, request):
        on = _flag(request, "on", True)
        delay = _number(request, "delay_ms", 1.0) / 1000.0

        def change(mb):
            mb.split = on
            mb.split_delay = delay
        return self._change(request, change)

    def _garbage(self, request):
        on = _flag(request, "on", True)
        garbage = DEFAULT_GARBAGE
        if "hex" in request:
            try:
                garbage = bytes.fromhex(_flag(request, "hex", ""))
            except ValueError as exc:
                raise ControlError("'hex' is not hexadecimal: %s" % exc) from exc

        def change(mb):
            mb.garbage = garbage if on and garbage else None
        return self._change(request, change)

    def _silent(self, request):
        on = _flag(request, "on", True)

        def change(mb):
            mb.silent = on
        return self._change(request, change)

    def _close_mid(self, request):
        cut = request.get("bytes", -1)
        if isinstance(cut, bool) or not isinstance(cut, int) or (cut < 1 and cut != -1):
            raise ControlError("'bytes' must be a positive integer (or -1 for half)")
        now = _flag(request, "now", False)

        def change(mb):
            mb.cut_after = cut
        result = self._change(request, change)
        if now:
            targets, _ = self._targets(request)
            for conn in targets:
                conn.send_heartbeat_request(conn.sessions.default)
        return result

    def _normal(self, request):
        def change(mb):
            mb.split = False
            mb.garbage = None
            mb.silent = False
            mb.cut_after = None
        return self._change(request, change)

    def _close(self, request):
        targets, _ = self._targets(request)
        for conn in targets:
            conn.close()
        return {"connections": [c.conn_id for c in targets]}

    def _post(self, request):
        if "body" in request:
            payload = dump_json(request["body"])
        elif isinstance(request.get("text"), str):
            payload = request["text"].encode("utf-8")
        else:
            raise ControlError("post needs \"body\" (JSON) or \"text\"")
        session_id = request.get("session_id", 0)
        if isinstance(session_id, bool) or not isinstance(session_id, int):
            raise ControlError("'session_id' must be an integer")
        targets, _ = self._targets(request)
        sent = [c.conn_id for c in targets if c.send_post(payload, session_id)]
        return {"connections": sent}

    def _heartbeat(self, request):
        targets, _ = self._targets(request)
        for conn in targets:
            conn.heartbeat_all()
        return {"connections": [c.conn_id for c in targets]}

    def _redirect(self, request):
        on = _flag(request, "on", True)
        if not on:
            self.platform.login.redirect = None
            return {"ssl_port": None}
        ssl_port = request.get("ssl_port", self.platform.redirect_port)
        if ssl_port is None:
            raise ControlError("'ssl_port' is needed: the platform has no redirect port")
        if isinstance(ssl_port, bool) or not isinstance(ssl_port, int) or not 0 < ssl_port < 65536:
            raise ControlError("'ssl_port' must be a port number")
        count = request.get("count")
        if count is not None and (isinstance(count, bool) or not isinstance(count, int)
                                  or count < 1):
            raise ControlError("'count' must be a positive integer")
        self.platform.login.redirect = Redirect(ssl_port, count)
        return {"ssl_port": ssl_port}

    def _redirect_port(self, request):
        if self.platform.redirect_port is None:
            raise ControlError("the platform was started without --redirect-port")
        listener = self.platform.ssl_listener
        if _flag(request, "open", True):
            try:
                listener.open()
            except OSError as exc:
                raise ControlError("cannot listen again: %s" % exc) from exc
        else:
            listener.close()
        return {"redirect_port": listener.port, "open": listener.is_open}

    def _force_logout(self, request):
        reason = request.get("reason", REASON_LOGGED_IN_ELSEWHERE)
        if isinstance(reason, bool) or not isinstance(reason, int):
            raise ControlError("'reason' must be an integer")
        user = request.get("user")
        if user is not None and not isinstance(user, str):
            raise ControlError("'user' must be a text")
        close = _flag(request, "close", False)
        targets, _ = self._targets(request)
        acted = []
        for conn in targets:
            current = conn.login.user
            if current is None or (user is not None and current.name != user):
                continue
            if self.platform.login.force_logout(conn, reason):
                acted.append(conn.conn_id)
                if close:
                    conn.close()
        return {"connections": acted}

    # ---- streams ----------------------------------------------------------

    def _the_stream(self, request):
        number = request.get("stream")
        if isinstance(number, bool) or not isinstance(number, int):
            raise ControlError("'stream' must be an integer")
        self.platform.streams.refresh()
        stream = self.platform.streams.streams.get(number)
        if stream is None:
            raise ControlError("no such stream")
        return stream

    def _streams(self, request):
        service = self.platform.streams
        service.refresh()
        found = []
        for stream in service.streams.values():
            if any(key in request and request[key] != value for key, value in
                   (("kind", stream.kind), ("conn", stream.conn_id), ("state", stream.state),
                    ("channel_uid", stream.channel_uid))):
                continue
            summary = stream.describe()
            summary.pop("media", None)
            summary.pop("controls", None)
            found.append(summary)
        return {"streams": found}

    def _stream(self, request):
        return self._the_stream(request).describe()

    def _stream_frames(self, request):
        stream = self._the_stream(request)
        direction = request.get("direction", "sent")
        if direction not in ("sent", "received"):
            raise ControlError("'direction' must be \"sent\" or \"received\"")
        since = request.get("since", 0)
        if isinstance(since, bool) or not isinstance(since, int) or since < 0:
            raise ControlError("'since' must be a non-negative integer")
        book = stream.sent if direction == "sent" else stream.received
        return {"frames": book.since(since), "next": book.first_number + len(book.entries)}

    def _drop_stream(self, request):
        stream = self._the_stream(request)
        how = request.get("how", "abort")
        if how not in ("abort", "close"):
            raise ControlError("'how' must be \"abort\" or \"close\"")
        conn = stream.conn
        if conn.closing or self.platform.connections.get(conn.conn_id) is not conn:
            raise ControlError("the stream's connection is already closed")
        if how == "abort":
            conn.abort()
        else:
            conn.close()
        return {"connections": [conn.conn_id]}

    @staticmethod
    def _rate(request):
        rate = request["rate"]
        if isinstance(rate, bool) or not isinstance(rate, (int, float)) or rate < 0:
            raise ControlError("'rate' must be a non-negative number")
        return float(rate)

    @staticmethod
    def _media_session(request):
        value = request["media_session"]
        if value not in MEDIA_SESSIONS:
            raise ControlError("'media_session' must be one of %s" % list(MEDIA_SESSIONS))
        return value

    def _stream_option(self, request):
        stream = self._the_stream(request)
        if "rate" in request:
            stream.rate = self._rate(request)
            if stream.recording is not None and stream.finished is None:
                stream.rebase()
        if "media_session" in request:
            stream.media_session = self._media_session(request)
        return {"rate": stream.rate, "media_session": stream.media_session}

    def _media_options(self, request):
        service = self.platform.streams
        if "rate" in request:
            service.media_rate = self._rate(request)
        if "media_session" in request:
            service.media_session = self._media_session(request)
        return {"rate": service.media_rate, "media_session": service.media_session,
                "media_dir": service.library.media_dir}

    def _set_media(self, request):
        entry = {k: v for k, v in request.items() if k not in ("cmd", "channel")}
        found = parse_entry(request.get("channel"), entry)
        self.platform.streams.library.set(found)
        return {}

    def _remove_media(self, request):
        return {"removed": self.platform.streams.library.remove(request.get("channel"))}

    def _media(self, request):
        library = self.platform.streams.library
        uid = request.get("channel")
        with_frames = _flag(request, "frames", False)
        if uid is not None:
            entry = library.channel(uid) if isinstance(uid, str) else None
            if entry is None:
                raise ControlError("no media for that channel")
            entries = {uid: entry}
        else:
            entries = library.channels()
        out = []
        for entry in entries.values():
            item = entry.describe()
            try:
                video, audio = library.tracks(entry)
            except (OSError, media.MediaError) as exc:
                item["error"] = str(exc)
            else:
                for name, track in (("video_track", video), ("audio_track", audio)):
                    if track is not None:
                        item[name] = track.describe()
                        if with_frames:
                            item[name]["frame_list"] = track.frame_list()
            out.append(item)
        return {"channels": out}

    def _shutdown(self, request):
        asyncio.get_running_loop().call_soon(self.stop)
        return {}


class ControlServer:
    def __init__(self, handler: ControlHandler):
        self.handler = handler
        self._server: Optional[asyncio.AbstractServer] = None

    @property
    def port(self) -> int:
        return self._server.sockets[0].getsockname()[1]

    async def start(self, port: int = 0) -> int:
        self._server = await asyncio.start_server(self._client, LOOPBACK, port, limit=LINE_LIMIT)
        return self.port

    async def stop(self) -> None:
        if self._server is not None:
            self._server.close()
            await self._server.wait_closed()

    async def _client(self, reader, writer) -> None:
        try:
            while True:
                line = await reader.readline()
                if not line:
                    break
                if not line.strip():
                    continue
                reply = self.handler.handle_line(line.decode("utf-8", "replace"))
                writer.write(dump_json(reply) + b"\n")
                await writer.drain()
        except (ConnectionError, OSError, ValueError) as exc:
            log.info("control client dropped: %s", exc)
        finally:
            writer.close()


async def serve_stdin(handler: ControlHandler, stop: Callable[[], None]) -> None:
    """Control commands from stdin, replies on stdout; end of input stops the
    platform."""
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader(limit=LINE_LIMIT)
    try:
        await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    except (OSError, ValueError) as exc:
        # A regular file cannot be watched by the event loop.
        log.error("stdin cannot carry control commands: %s", exc)
        return
    try:
        while True:
            line = await reader.readline()
            if not line:
                break
            if line.strip():
                reply = handler.handle_line(line.decode("utf-8", "replace"))
                sys.stdout.write(json.dumps(reply, ensure_ascii=False, separators=(",", ":")) + "\n")
                sys.stdout.flush()
    except (ConnectionError, OSError, ValueError) as exc:
        log.info("stdin control ended: %s", exc)
    stop()
