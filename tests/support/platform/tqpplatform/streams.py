"""Media streams: the "live", "playback", "talk" and "voice_broadcast"
requests, the frames the platform sends on live and playback streams, and the
talk and broadcast frames it receives.  README.md describes the behaviour."""

import asyncio
import calendar
import collections
import hashlib
import json
import logging
import time
import zlib
from datetime import datetime
from typing import Callable, Dict, List, Optional, Tuple

from . import media, wire
from .channels import MEDIA_SESSION_DEFAULT, MEDIA_SESSION_STREAM, MediaLibrary
from .fixtures import dump_json
from .recording import Recording

log = logging.getLogger("platform")

LIVE = "live"
PLAYBACK = "playback"
TALK = "talk"
BROADCAST = "voice_broadcast"
# Kind of the stream a "voice_broadcast" start makes.
BROADCAST_KIND = "broadcast"
COMMANDS = (LIVE, PLAYBACK, TALK, BROADCAST)

CODE_OK = 0
CODE_REFUSED = -1
CODE_MISSING_KEY = -1103
# What a start for a channel without media gets: the system's "device
# offline".
CODE_NO_MEDIA = -10012
# Sequence id of the frame without payload that ends a playback: the
# system's "recorded data read to its end".
SEQUENCE_END_OF_DATA = -5020

UNSET = -99999
ES_VIDEO = 1
ES_AUDIO = 2
FRAME_KEY = 1
FRAME_OTHER = 0
STREAM_FORMAT = 1
MEDIA_HEAD_VERSION = 5

# Playback actions.
PB_START, PB_STOP, PB_PAUSE, PB_RESUME, PB_LOCATE, PB_DRAG = 10, 11, 12, 13, 14, 15
PB_SPEED, PB_SPEED_BACK, PB_STEP, PB_STEP_BACK, PB_GRID_LOCATE = 16, 17, 18, 19, 20
PB_JUMPS = (PB_LOCATE, PB_DRAG, PB_GRID_LOCATE)
# Speed code -> factor; negative factors play backward.
SPEEDS = {0: 0.125, 1: 0.25, 2: 0.5, 3: 1.0, 4: 2.0, 5: 4.0, 6: 8.0, 7: 16.0, 8: 32.0,
          9: -2.0, 10: -4.0, 11: -8.0, 12: -16.0, 13: -32.0}
NORMAL_SPEED = 3
MODE_DOWNLOAD = 1

TIME_FORMAT = "%Y-%m-%d %H:%M:%S"
# Messages waiting in a connection's send queue above which a stream waits.
MAX_BACKLOG = 256
# Frames one stream sends before it lets the others run.
BURST = 32
# Longest sleep of a stream, so that it notices a closed session soon.
IDLE_CHECK = 0.1
FRAME_LIST_LIMIT = 20_000
STREAM_LIMIT = 10_000


def parse_time(text) -> Optional[float]:
    """Seconds since 1970 of a "yyyy-MM-dd hh:mm:ss" text read as UTC."""
    if not isinstance(text, str):
        return None
    try:
        return float(calendar.timegm(datetime.strptime(text, TIME_FORMAT).timetuple()))
    except ValueError:
        return None


def channel_number(uid: str) -> int:
    """The channel number a channel UID ends with (three digits), else 0."""
    tail = uid[-3:]
    return int(tail) if len(uid) >= 5 and tail.isdigit() else 0


def _int(value) -> Optional[int]:
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if isinstance(value, float) and value.is_integer():
        return int(value)
    return None


class FrameBook:
    """Counters, a running SHA-256 and the last frames of one direction."""

    def __init__(self):
        self.frames = 0
        self.bytes = 0
        self.video = 0
        self.audio = 0
        self.key = 0
        self._digest = hashlib.sha256()
        self.entries = collections.deque(maxlen=FRAME_LIST_LIMIT)
        self.first_number = 0  # number of the oldest entry kept

    def add(self, head: wire.MediaHead, data: bytes, extra: dict) -> None:
        if len(self.entries) == self.entries.maxlen:
            self.first_number += 1
        self.frames += 1
        self.bytes += len(data)
        if head.es_stream_type == ES_VIDEO:
            self.video += 1
        elif head.es_stream_type == ES_AUDIO:
            self.audio += 1
        if head.frame_type == FRAME_KEY:
            self.key += 1
        self._digest.update(data)
        entry = {"seq": head.sequence_id, "es": head.es_stream_type,
                 "encode_type": head.encode_type, "frame_type": head.frame_type,
                 "timestamp": head.timestamp, "handle_id": head.handle_id,
                 "len": len(data), "crc32": zlib.crc32(data) & 0xFFFFFFFF}
        entry.update(extra)
        self.entries.append(entry)

    def summary(self) -> dict:
        return {"frames": self.frames, "bytes": self.bytes, "video": self.video,
                "audio": self.audio, "key": self.key, "sha256": self._digest.hexdigest()}

    def since(self, number: int) -> List[dict]:
        skip = max(0, number - self.first_number)
        return [dict(e, n=self.first_number + i) for i, e in enumerate(self.entries) if i >= skip]


class Stream:
    def __init__(self, service: "StreamService", stream_id: int, kind: str, conn,
                 session_id: int):
        self.service = service
        self.id = stream_id
        self.kind = kind
        self.conn = conn
        self.conn_id = conn.conn_id
        self.peer_port = conn.peer_port
        self.session_id = session_id
        self.channel_uid = ""
        self.stream_id = 0
        self.media_session = service.media_session
        self.rate = service.media_rate
        self.recording: Optional[Recording] = None
        self.opened = time.time()
        # Sending state.
        self.finished: Optional[str] = None  # "stopped", "closed" or "dropped"
        self.paused = False
        self.ended = False
        self.speed = NORMAL_SPEED
        self.mode = 0
        self.handle_id = 0
        self.position = 0  # next entry of the line (forward)
        self.reverse_next: Optional[int] = None  # next key frame number (backward)
        self.shown: Optional[int] = None  # main-track number of the last main frame sent
        self.span_end: Optional[float] = None  # playback: seconds of the line played
        self.base_us = 0  # time stamp of the start of the line
        self.anchor_wall = 0.0
        self.anchor_time = 0.0
        self.sequence = 0
        # Receiving state.
        self.talk_on = False
        self.talk_encode_type: Optional[int] = None
        self.broadcasting = False
        self.broadcast: dict = {}
        self.ignored = 0
        self.sent = FrameBook()
        self.received = FrameBook()
        self.controls: List[dict] = []
        self._wake = asyncio.Event()
        self._task: Optional[asyncio.Task] = None

    # ---- description ------------------------------------------------------

    @property
    def state(self) -> str:
        if self.finished:
            return self.finished
        if self.kind in (LIVE, PLAYBACK) and self.recording is not None:
            return "ended" if self.ended else "paused" if self.paused else "running"
        return "running"

    def describe(self) -> dict:
        out = {"stream": self.id, "kind": self.kind, "conn": self.conn_id,
               "peer_port": self.peer_port, "session_id": self.session_id,
               "channel_uid": self.channel_uid, "stream_id": self.stream_id,
               "state": self.state, "media_session": self.media_session, "rate": self.rate,
               "speed": self.speed, "mode": self.mode, "handle_id": self.handle_id,
               "opened": self.opened, "last_sequence": self.sequence,
               "shown": self.shown, "talk": {"on": self.talk_on,
                                             "audio_encode_type": self.talk_encode_type},
               "broadcast": dict(self.broadcast, on=self.broadcasting),
               "sent": self.sent.summary(),
               "received": dict(self.received.summary(), ignored=self.ignored),
               "controls": list(self.controls)}
        if self.recording is not None:
            rec = self.recording
            out["media"] = {"video": rec.video.describe() if rec.video else None,
                            "audio": rec.audio.describe() if rec.audio else None}
        return out

    # ---- life -------------------------------------------------------------

    def start_sending(self) -> None:
        if self._task is None and self.recording is not None:
            self._task = asyncio.ensure_future(self._run())

    def finish(self, why: str) -> None:
        if self.finished is None:
            self.finished = why
            self.talk_on = False
            self.broadcasting = False
            log.info("stream %d: %s", self.id, why)
        self._wake.set()

    def wake(self) -> None:
        self._wake.set()

    def _gone(self) -> bool:
        if self.finished is None and (self.conn.closing
                                      or self.conn.sessions.find(self.session_id) is None):
            self.finish("closed")
        return self.finished is not None

    @property
    def factor(self) -> float:
        return SPEEDS[self.speed] if self.kind == PLAYBACK else 1.0

    @property
    def paced(self) -> bool:
        return self.rate > 0 and self.mode != MODE_DOWNLOAD

    def _sending(self) -> bool:
        return not (self.paused or self.ended or self.finished)

    def _next_time(self) -> float:
        if self.factor < 0:
            return (self.reverse_next or 0) * self.recording.main.interval
        return self.recording.time_of(self.position)

    def _due(self, now: float) -> float:
        if not self.paced:
            return now
        return self.anchor_wall + abs(self._next_time() - self.anchor_time) / (
            abs(self.factor) * self.rate)

    def rebase(self) -> None:
        """Pacing starts afresh from the next frame, which goes at once."""
        self.anchor_wall = asyncio.get_running_loop().time()
        self.anchor_time = self._next_time()
        self._wake.set()

    async def _run(self) -> None:
        loop = asyncio.get_running_loop()
        try:
            while not self._gone():
                if not self._sending():
                    await self._sleep(IDLE_CHECK)
                    continue
                now = loop.time()
                due = self._due(now)
                if due > now:
                    await self._sleep(min(due - now, IDLE_CHECK))
                    continue
                if self.conn.backlog() > MAX_BACKLOG:
                    await asyncio.sleep(0.002)
                    continue
                # Choosing a frame and queueing it happen with no wait in
                # between, so a control that changes the position is obeyed
                # from the next frame on.
                for _ in range(BURST):
                    if not self._sending() or self._due(now) > now:
                        break
                    if self.conn.backlog() > MAX_BACKLOG:
                        break
                    self.send_next()
                await asyncio.sleep(0)
        except Exception:  # a broken stream must not take the platform down
            log.exception("stream %d: sending failed", self.id)
            self.finish("closed")

    async def _sleep(self, seconds: float) -> None:
        self._wake.clear()
        try:
            await asyncio.wait_for(self._wake.wait(), seconds)
        except asyncio.TimeoutError:
            pass

    # ---- sending ----------------------------------------------------------

    def _send(self, track: Optional[media.Track], index: int, line_time: float,
              key: bool, end_of_data: bool = False) -> None:
        rec = self.recording
        head = wire.MediaHead(
            version=MEDIA_HEAD_VERSION, stream_format=STREAM_FORMAT,
            channel_id=channel_number(self.channel_uid) & 0xFF, stream_id=self.stream_id & 0xFF,
            timestamp=self.base_us + int(round(line_time * 1_000_000)),
            handle_id=self.handle_id, device_id=self.channel_uid[:32])
        if end_of_data:
            track = rec.main
            head.sequence_id = SEQUENCE_END_OF_DATA & 0xFFFFFFFF
            data = b""
        else:
            self.sequence = (self.sequence + 1) & 0xFFFFFFFF
            head.sequence_id = self.sequence
            data = track.frames[index].data
        head.es_stream_type = ES_VIDEO if track.is_video else ES_AUDIO
        head.encode_type = media.ENCODE_TYPES[track.codec]
        head.frame_type = FRAME_KEY if key and track.is_video else FRAME_OTHER
        head.frame_rate = int(round(track.frame_rate)) & 0xFF
        if track.is_video:
            head.video_width, head.video_height = track.width, track.height
        session_id = self.session_id if self.media_session == MEDIA_SESSION_STREAM else 0
        self.conn.send(wire.Message(msg_type=wire.MEDIA, session_ctrl=wire.CTRL_NONE,
                                    cseq=self.conn.cseq.next(), session_id=session_id,
                                    media=head, payload=data))
        if not end_of_data:
            self.sent.add(head, data, {"track": "video" if track.is_video else "audio",
                                       "index": index, "session_id": session_id})

    def _send_main(self, number: int) -> None:
        rec = self.recording
        index = number % len(rec.main.frames)
        self._send(rec.main, index, number * rec.main.interval, rec.main.frames[index].key)
        self.shown = number

    def _end(self) -> None:
        self.ended = True
        self._send(None, 0, self._next_time(), False, end_of_data=True)

    def send_next(self) -> None:
        rec = self.recording
        if self.factor < 0:
            if self.reverse_next is None:
                self._end()
                return
            number = self.reverse_next
            self._send_main(number)
            self.reverse_next = rec.key_before(number)
            return
        line_time = rec.time_of(self.position)
        if self.span_end is not None and line_time >= self.span_end - 1e-9:
            self._end()
            return
        entry = rec.entry(self.position)
        number = rec.main_number(self.position)
        self.position += 1
        if number is not None:
            self._send_main(number)
        elif self.factor == 1.0:
            # Sound is heard at normal speed only.
            self._send(entry.track, entry.index, line_time, False)

    # ---- positions --------------------------------------------------------

    def _current_number(self) -> int:
        if self.shown is not None:
            return self.shown
        rec = self.recording
        return rec.main_at(rec.time_of(self.position))

    def seek(self, seconds: float) -> None:
        """Next frame: the key frame at or before that time of the line."""
        rec = self.recording
        if self.span_end is not None:
            seconds = min(seconds, max(0.0, self.span_end - rec.main.interval))
        number = rec.key_at_or_before(rec.main_at(max(0.0, seconds)))
        self.ended = False
        self.position = rec.position_of_main(number)
        self.reverse_next = number
        if self.paused:
            # One picture of the new place; the position moves past it.
            self.send_one_main()
        self.rebase()

    def set_speed(self, code: int) -> None:
        backward_before = self.factor < 0
        self.speed = code
        if self.factor < 0 and not backward_before:
            current = self._current_number()
            self.reverse_next = self.recording.key_before(current + 1) \
                if self.shown is None else self.recording.key_before(self.shown)
        elif self.factor > 0 and backward_before and self.shown is not None:
            self.position = self.recording.position_of_main(self.shown) + 1
        self.rebase()

    def send_one_main(self) -> None:
        """The next frame of the main track (audio before it is skipped)."""
        rec = self.recording
        if self.factor < 0:
            if self.reverse_next is not None:
                self._send_main(self.reverse_next)
                self.reverse_next = rec.key_before(self.reverse_next)
            return
        while True:
            if self.span_end is not None and rec.time_of(self.position) >= self.span_end - 1e-9:
                return
            number = rec.main_number(self.position)
            self.position += 1
            if number is not None:
                self._send_main(number)
                return

    def step_back(self) -> None:
        """The frames from the key frame before the previous picture up to it,
        so that the previous picture can be decoded."""
        if self.shown is None or self.shown == 0:
            return
        target = self.shown - 1
        rec = self.recording
        for number in range(rec.key_at_or_before(target), target + 1):
            self._send_main(number)
        self.position = rec.position_of_main(target) + 1
        self.reverse_next = rec.key_before(target)
        self.ended = False


class StreamService:
    def __init__(self, platform, library: Optional[MediaLibrary] = None,
                 media_rate: float = 1.0, media_session: str = MEDIA_SESSION_DEFAULT):
        self.platform = platform
        self.library = library or MediaLibrary()
        self.media_rate = media_rate
        self.media_session = media_session
        self.streams: Dict[int, Stream] = collections.OrderedDict()
        self._next_id = 1

    # ---- registry ---------------------------------------------------------

    def _new(self, kind: str, conn, session_id: int) -> Stream:
        stream = Stream(self, self._next_id, kind, conn, session_id)
        self._next_id += 1
        self.streams[stream.id] = stream
        while len(self.streams) > STREAM_LIMIT:
            oldest = next(iter(self.streams.values()))
            if oldest.finished is None:
                break
            del self.streams[oldest.id]
        return stream

    def find(self, conn, session_id: int, kinds) -> Optional[Stream]:
        for stream in reversed(list(self.streams.values())):
            if (stream.conn is conn and stream.session_id == session_id
                    and stream.kind in kinds and stream.finished is None):
                return stream
        return None

    def of_connection(self, conn) -> List[Stream]:
        return [s for s in self.streams.values() if s.conn is conn and s.finished is None]

    def refresh(self) -> None:
        for stream in list(self.streams.values()):
            stream._gone()

    def connection_closed(self, conn) -> None:
        for stream in self.of_connection(conn):
            stream.finish("closed")

    def session_closed(self, conn, session_id: int) -> None:
        for stream in self.of_connection(conn):
            if stream.session_id == session_id:
                stream.finish("closed")

    # ---- received media ---------------------------------------------------

    def media_received(self, conn, msg: wire.Message) -> Optional[Stream]:
        """Gives a received frame to the stream it belongs to: the stream of
        its session id, or for session id 0 the connection's latest stream
        that takes talk or broadcast audio (else its latest stream)."""
        streams = self.of_connection(conn)
        if msg.session_id:
            streams = [s for s in streams if s.session_id == msg.session_id]
        taking = [s for s in streams if s.talk_on or s.broadcasting]
        stream = (taking or streams or [None])[-1]
        if stream is None:
            log.debug("connection %d: media on session %d for no stream", conn.conn_id,
                      msg.session_id)
            return None
        if stream.talk_on or stream.broadcasting:
            stream.received.add(msg.media or wire.MediaHead(), msg.payload,
                                {"session_id": msg.session_id})
        else:
            stream.ignored += 1
        return stream

    # ---- requests ---------------------------------------------------------

    def answer(self, conn, msg: wire.Message, command: str,
               version: Optional[str], payload: bytes) -> Tuple[bytes, Optional[Callable]]:
        """The reply body of a stream request and what to do once the reply
        is queued."""
        try:
            body = json.loads(payload.decode("utf-8"))
            data = body.get("Data")
        except (UnicodeDecodeError, ValueError, AttributeError):
            data = None
        session_id = msg.session_id if msg is not None else 0
        handler = {LIVE: self._live, PLAYBACK: self._playback, TALK: self._talk,
                   BROADCAST: self._broadcast}[command]
        if not isinstance(data, dict) or _int(data.get("Action")) is None:
            code, extra, after = CODE_MISSING_KEY, None, None
        else:
            code, extra, after = handler(conn, session_id, data)
        reply = {"Version": version or "1.0", "Cmd": command, "Code": code}
        if command in (LIVE, PLAYBACK):
            reply["Data"] = {"IP": "127.0.0.1", "Port": self.platform.port}
        elif command == BROADCAST:
            reply["Data"] = {"VoiceBroadcastList": extra or []}
        return dump_json(reply), after

    def _record(self, stream: Optional[Stream], data: dict, code: int) -> None:
        if stream is not None:
            entry = {"action": _int(data.get("Action")), "code": code, "time": time.time()}
            for key in ("HandleId", "Speed", "PlayRecTime", "Mode", "AudioEncodeType"):
                if key in data:
                    entry[key] = data[key]
            stream.controls.append(entry)

    def _open_media(self, stream: Stream, uid) -> int:
        if not isinstance(uid, str) or not uid:
            return CODE_MISSING_KEY
        channel = self.library.channel(uid)
        if channel is None:
            log.warning("no media for channel %s", uid)
            return CODE_NO_MEDIA
        try:
            video, audio = self.library.tracks(channel)
        except (OSError, media.MediaError) as exc:
            log.warning("media of channel %s cannot be read: %s", uid, exc)
            return CODE_NO_MEDIA
        stream.recording = Recording(video, audio)
        if channel.media_session:
            stream.media_session = channel.media_session
        return CODE_OK

    def _start_stream(self, kind: str, conn, session_id: int, data: dict):
        stream = self._new(kind, conn, session_id)
        stream.channel_uid = data.get("ChannelUID") if isinstance(data.get("ChannelUID"), str) else ""
        stream.stream_id = _int(data.get("StreamID")) or 0
        code = self._open_media(stream, data.get("ChannelUID"))
        if code != CODE_OK:
            stream.finish("stopped")
        return stream, code

    def _live(self, conn, session_id: int, data: dict):
        action = _int(data["Action"])
        stream = self.find(conn, session_id, (LIVE,))
        if action == 0:
            old = stream
            stream, code = self._start_stream(LIVE, conn, session_id, data)
            self._record(stream, data, code)
            if code != CODE_OK:
                return code, None, None

            def start():
                if old is not None:
                    old.finish("stopped")
                stream.base_us = int(time.time() * 1_000_000)
                stream.rebase()
                stream.start_sending()
            return code, None, start
        if action == 1:
            self._record(stream, data, CODE_OK)
            return CODE_OK, None, (lambda: stream.finish("stopped")) if stream else None
        if action in (2, 3):
            self._record(stream, data, CODE_OK)
            return CODE_OK, None, None
        self._record(stream, data, CODE_REFUSED)
        return CODE_REFUSED, None, None

    def _playback(self, conn, session_id: int, data: dict):
        action = _int(data["Action"])
        handle_id = _int(data.get("HandleId"))
        handle_id = handle_id if handle_id is not None and 0 <= handle_id <= 0xFFFF else None
        if action == PB_START:
            begin = parse_time(data.get("BeginTime"))
            if begin is None:
                return CODE_REFUSED, None, None
            old = self.find(conn, session_id, (PLAYBACK,))
            stream, code = self._start_stream(PLAYBACK, conn, session_id, data)
            self._record(stream, data, code)
            if code != CODE_OK:
                return code, None, None
            end = parse_time(data.get("EndTime"))
            at = parse_time(data.get("PlayRecTime"))
            mode = _int(data.get("Mode"))
            speed = _int(data.get("Speed"))

            def start():
                if old is not None:
                    old.finish("stopped")
                stream.base_us = int(begin * 1_000_000)
                stream.span_end = (end - begin) if end is not None and end > begin \
                    else stream.recording.length
                stream.mode = mode if mode is not None else 0
                stream.speed = speed if speed in SPEEDS else NORMAL_SPEED
                stream.handle_id = handle_id or 0
                stream.seek((at - begin) if at is not None else 0.0)
                stream.start_sending()
            return code, None, start
        stream = self.find(conn, session_id, (PLAYBACK,))
        if stream is None or not PB_START <= action <= PB_GRID_LOCATE:
            self._record(stream, data, CODE_REFUSED)
            return CODE_REFUSED, None, None
        target = None
        speed = _int(data.get("Speed"))
        if action in PB_JUMPS:
            at = parse_time(data.get("PlayRecTime"))
            if at is None:
                self._record(stream, data, CODE_REFUSED)
                return CODE_REFUSED, None, None
            target = at - stream.base_us / 1_000_000
        if action in (PB_SPEED, PB_SPEED_BACK) and speed not in SPEEDS:
            self._record(stream, data, CODE_REFUSED)
            return CODE_REFUSED, None, None
        self._record(stream, data, CODE_OK)

        def control():
            if stream.finished:
                return
            if handle_id is not None:
                stream.handle_id = handle_id
            if action == PB_STOP:
                stream.finish("stopped")
            elif action == PB_PAUSE:
                stream.paused = True
            elif action == PB_RESUME:
                if stream.paused:
                    stream.paused = False
                    stream.rebase()
            elif action in PB_JUMPS:
                if action == PB_LOCATE and speed in SPEEDS:
                    stream.set_speed(speed)
                stream.seek(target)
            elif action in (PB_SPEED, PB_SPEED_BACK):
                stream.set_speed(speed)
            elif action == PB_STEP:
                stream.paused = True
                stream.send_one_main()
            elif action == PB_STEP_BACK:
                stream.paused = True
                stream.step_back()
            stream.wake()
        return CODE_OK, None, control

    def _talk(self, conn, session_id: int, data: dict):
        action = _int(data["Action"])
        stream = self.find(conn, session_id, (LIVE, TALK))
        if action not in (0, 1):
            self._record(stream, data, CODE_REFUSED)
            return CODE_REFUSED, None, None
        if action == 0 and stream is None:
            # Talk on a session without a live stream: a stream of its own
            # that only receives.
            stream = self._new(TALK, conn, session_id)
        self._record(stream, data, CODE_OK)
        encode = _int(data.get("AudioEncodeType"))

        def talk():
            if stream is None or stream.finished:
                return
            stream.talk_on = action == 0
            if action == 0:
                stream.talk_encode_type = encode
        return CODE_OK, None, talk

    def _broadcast(self, conn, session_id: int, data: dict):
        action = _int(data["Action"])
        stream = self.find(conn, session_id, (BROADCAST_KIND,))
        if action == 4:
            channels = data.get("VoiceBroadcastList")
            if not isinstance(channels, list) or not all(
                    isinstance(c, dict) and isinstance(c.get("ChannelUID"), str) for c in channels):
                return CODE_MISSING_KEY, None, None
            old = stream
            stream = self._new(BROADCAST_KIND, conn, session_id)
            stream.broadcast = {"channels": [c["ChannelUID"] for c in channels],
                                "audio_work_models": [c.get("AudioWorkModel") for c in channels],
                                "audio_encode_type": _int(data.get("AudioEncodeType")),
                                "rank": _int(data.get("Rank"))}
            self._record(stream, data, CODE_OK)

            def start():
                if old is not None:
                    old.finish("stopped")
                stream.broadcasting = True
            status = [{"ChannelUID": c["ChannelUID"], "ChannelStatus": 0} for c in channels]
            return CODE_OK, status, start
        if action == 5:
            self._record(stream, data, CODE_OK)
            return CODE_OK, [], (lambda: stream.finish("stopped")) if stream else None
        self._record(stream, data, CODE_REFUSED)
        return CODE_REFUSED, None, None
