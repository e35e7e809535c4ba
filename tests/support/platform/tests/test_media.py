"""Live, playback, talk and voice broadcast streams over real loopback
sockets, with media made by ffmpeg."""

import asyncio
import calendar
import hashlib
import json
import os
import tempfile
import unittest
import zlib

from make_media import H264_UID, H265_UID, ffmpeg_path, make_media
from tqpplatform import media, wire
from tqpplatform.connection import Timing
from tqpplatform.control import ControlHandler
from tqpplatform.fixtures import Fixtures
from tqpplatform.server import Platform
from tqpplatform.wire import RouteHead, RouteInfo
from tests.tqp_client import WAIT, TqpClient, body

MEDIA_DIR = None
_TEMP = None
SECONDS = 4
RATE = 25
GOP = 25
BEGIN = "2024-03-01 10:00:00"
BEGIN_US = calendar.timegm((2024, 3, 1, 10, 0, 0)) * 1_000_000
END_OF_DATA = (-5020) & 0xFFFFFFFF


def at(seconds: int) -> str:
    return "2024-03-01 10:00:%02d" % seconds


def setUpModule():
    global MEDIA_DIR, _TEMP
    if ffmpeg_path() is None:
        return
    _TEMP = tempfile.TemporaryDirectory()
    MEDIA_DIR = _TEMP.name
    make_media(MEDIA_DIR, seconds=SECONDS, rate=RATE, gop=GOP)


def tearDownModule():
    if _TEMP is not None:
        _TEMP.cleanup()


def load(uid: str):
    video = [p for p in os.listdir(MEDIA_DIR) if p.startswith(uid) and p.endswith(("4", "5"))][0]
    audio = [p for p in os.listdir(MEDIA_DIR) if p.startswith(uid) and ".g711" in p][0]
    path = os.path.join(MEDIA_DIR, video)
    return (media.load_video(path, media.codec_from_name(path, media.VIDEO_EXTENSIONS)),
            media.load_audio(os.path.join(MEDIA_DIR, audio),
                             media.codec_from_name(audio, media.AUDIO_EXTENSIONS)))


def stream_route(route_type: int, channel: str = "") -> RouteHead:
    return RouteHead("", channel, 0, route_type, 0, [RouteInfo("CU_0000000000001", 5000)])


@unittest.skipIf(ffmpeg_path() is None, "ffmpeg is not installed")
class MediaCase(unittest.IsolatedAsyncioTestCase):
    media_rate = 20.0

    async def asyncSetUp(self):
        self.platform = Platform(Fixtures(), Timing(second=0.5), media_dir=MEDIA_DIR,
                                 media_rate=self.media_rate)
        await self.platform.start(0)
        self.control = ControlHandler(self.platform, lambda: None)
        self.clients = []

    async def asyncTearDown(self):
        for client in self.clients:
            await client.close()
        await self.platform.stop()

    async def client(self) -> TqpClient:
        client = await TqpClient().connect(self.platform.port)
        self.clients.append(client)
        return client

    def ctl(self, **request) -> dict:
        reply = self.control.handle_line(json.dumps(request))
        self.assertTrue(reply["ok"], reply)
        return reply

    async def request(self, client, cmd, data, session_id=0, route_type=3, channel=""):
        ctrl = wire.CTRL_OPEN if session_id == 0 else wire.CTRL_IN_SESSION
        cseq = client.send_request(cmd, data=data, ctrl=ctrl, session_id=session_id,
                                   route=stream_route(route_type, channel))
        return await self.until_reply(client, cseq)

    async def until_reply(self, client, cseq):
        """(reply, media messages that came before it)."""
        before = []
        while True:
            msg = await client.next_message()
            if msg.msg_type == wire.RESPONSE and msg.cseq == cseq:
                return msg, before
            if msg.msg_type == wire.MEDIA:
                before.append(msg)

    async def open_live(self, client, uid):
        reply, _ = await self.request(client, "live", {
            "Action": 0, "Type": 4, "CMUID": "", "ChannelUID": uid, "StreamID": 1,
            "StreamFormat": 1, "ESStreamType": 1, "HandleId": -99999, "WinId": 7},
            channel=uid)
        self.assertEqual(body(reply)["Code"], 0, body(reply))
        return reply.session_id

    async def open_playback(self, client, uid, play_at=BEGIN, end=at(SECONDS), speed=3, mode=0):
        reply, _ = await self.request(client, "playback", self.playback_data(
            10, HandleId=0, Type=0, ChannelUID=uid, StreamID=1, StreamFormat=1, ESStreamType=1,
            WinId=3, Mode=mode, PlayRecTime=play_at, BeginTime=BEGIN, EndTime=end, Speed=speed),
            route_type=5, channel=uid)
        self.assertEqual(body(reply)["Code"], 0, body(reply))
        return reply.session_id

    @staticmethod
    def playback_data(action, **keys):
        data = {"Action": action, "Type": -99999, "CMUID": "", "ChannelUID": "",
                "StreamID": -99999, "StreamFormat": -99999, "ESStreamType": -99999,
                "HandleId": 0, "WinId": -99999, "Mode": 0, "PlayRecTime": "", "BeginTime": "",
                "EndTime": "", "Speed": -99999}
        data.update(keys)
        return data

    async def control_playback(self, client, session_id, action, **keys):
        reply, before = await self.request(client, "playback",
                                           self.playback_data(action, **keys), session_id, 5)
        return body(reply)["Code"], before

    async def media(self, client, count, video_only=False):
        out = []
        while len(out) < count:
            msg = await client.next_message()
            if msg.msg_type == wire.MEDIA and not (video_only and msg.media.es_stream_type != 1):
                out.append(msg)
        return out

    async def nothing_more(self, client, seconds=0.3):
        with self.assertRaises(asyncio.TimeoutError):
            while True:
                msg = await client.next_message(seconds)
                self.assertNotEqual(msg.msg_type, wire.MEDIA, "a frame came: %r" % msg.media)

    def stream_of(self, client):
        conns = [c for c in self.platform.connections.values() if c.peer_port == client.local_port]
        streams = self.ctl(cmd="streams", conn=conns[0].conn_id)["streams"]
        return streams[-1]


class LiveTest(MediaCase):
    async def test_frames_are_the_access_units_of_the_file_with_their_heads(self):
        cases = [(H264_UID, 1, 103), (H265_UID, 7, 102)]
        for uid, video_type, audio_type in cases:
            with self.subTest(uid=uid):
                video, audio = load(uid)
                client = await self.client()
                session_id = await self.open_live(client, uid)
                # A repetition and a half: the file starts again after its end.
                count = len(video.frames) * 3 // 2
                frames = await self.media(client, count + count * 2)
                frames = frames[:next(i for i, m in enumerate(frames)
                                      if sum(1 for f in frames[:i + 1]
                                             if f.media.es_stream_type == 1) == count) + 1]
                pictures = [m for m in frames if m.media.es_stream_type == 1]
                sounds = [m for m in frames if m.media.es_stream_type == 2]
                base = pictures[0].media.timestamp
                for i, msg in enumerate(pictures):
                    frame = video.frames[i % len(video.frames)]
                    head = msg.media
                    self.assertEqual(msg.payload, frame.data, "picture %d" % i)
                    self.assertEqual((head.version, head.es_stream_type, head.encode_type,
                                      head.frame_type, head.video_width, head.video_height,
                                      head.frame_rate, head.stream_format, head.stream_id,
                                      head.channel_id, head.handle_id, head.device_id),
                                     (5, 1, video_type, 1 if frame.key else 0, 320, 240, 25, 1,
                                      1, 1, 0, uid), "picture %d" % i)
                    self.assertEqual(head.timestamp - base, i * 40_000)
                    self.assertEqual((msg.session_id, msg.session_ctrl), (0, wire.CTRL_NONE))
                self.assertEqual(sum(1 for m in pictures if m.media.frame_type == 1),
                                 len([k for k in range(count) if k % GOP == 0]))
                per_repetition = SECONDS * 1000 // 20
                for m, msg in enumerate(sounds):
                    self.assertEqual(msg.payload, audio.frames[m % per_repetition].data)
                    self.assertEqual((msg.media.es_stream_type, msg.media.encode_type,
                                      msg.media.frame_type), (2, audio_type, 0))
                    self.assertEqual(msg.media.timestamp - base, m * 20_000)
                self.assertGreater(len(sounds), 0)
                self.assertEqual([m.media.sequence_id for m in frames],
                                 list(range(1, len(frames) + 1)))
                times = [m.media.timestamp for m in frames]
                self.assertEqual(times, sorted(times))
                self.assertLess(abs(base / 1e6 - self.platform_time()), 60)
                # The platform's own book matches what arrived.
                sent = self.ctl(cmd="stream_frames",
                                stream=self.stream_of(client)["stream"])["frames"][:len(frames)]
                self.assertEqual([(f["seq"], f["crc32"]) for f in sent],
                                 [(m.media.sequence_id, zlib.crc32(m.payload)) for m in frames])
                await self.request(client, "live", {"Action": 1, "ChannelUID": uid}, session_id)
                await client.close()

    @staticmethod
    def platform_time():
        import time
        return time.time()

    async def test_media_on_the_stream_session_as_an_option(self):
        self.ctl(cmd="media_options", media_session="stream")
        client = await self.client()
        session_id = await self.open_live(client, H264_UID)
        frames = await self.media(client, 5)
        self.assertEqual({m.session_id for m in frames}, {session_id})
        stream = self.stream_of(client)["stream"]
        self.assertEqual(self.ctl(cmd="stream_option", stream=stream,
                                  media_session="default")["media_session"], "default")
        # What was queued before the change may still come on the old id.
        later = await self.media(client, 300)
        self.assertEqual(later[-1].session_id, 0)

    async def test_stop_ends_the_frames_at_the_reply(self):
        client = await self.client()
        session_id = await self.open_live(client, H264_UID)
        await self.media(client, 3)
        reply, _ = await self.request(client, "live", {"Action": 1, "ChannelUID": H264_UID},
                                      session_id)
        self.assertEqual(body(reply), {"Version": "1.0", "Cmd": "live", "Code": 0,
                                       "Data": {"IP": "127.0.0.1", "Port": self.platform.port}})
        await self.nothing_more(client)
        self.assertEqual(self.stream_of(client)["state"], "stopped")

    async def test_channel_without_media_is_refused(self):
        client = await self.client()
        for uid in ("NO_SUCH_CHANNEL", "../" + H264_UID, ""):
            with self.subTest(uid=uid):
                reply, _ = await self.request(client, "live", {"Action": 0, "ChannelUID": uid})
                self.assertEqual(body(reply)["Code"], -10012 if uid else -1103)
                self.assertIn("Data", body(reply))
        await self.nothing_more(client)

    async def test_dropping_the_connection(self):
        client = await self.client()
        await self.open_live(client, H264_UID)
        await self.media(client, 2)
        stream = self.stream_of(client)["stream"]
        self.ctl(cmd="drop_stream", stream=stream)
        await client.wait_closed()
        await asyncio.sleep(0.05)
        self.assertEqual(self.ctl(cmd="stream", stream=stream)["state"], "closed")


class LiveLoadTest(MediaCase):
    media_rate = 1.0

    async def test_64_live_streams_at_once_all_deliver(self):
        video, _ = load(H264_UID)
        clients = [await self.client() for _ in range(64)]
        for client in clients:
            await self.open_live(client, H264_UID)
        results = await asyncio.gather(*(self.media(c, 6, video_only=True) for c in clients))
        for frames in results:
            self.assertEqual([m.payload for m in frames], [f.data for f in video.frames[:6]])
        running = self.ctl(cmd="streams", kind="live", state="running")["streams"]
        self.assertEqual(len(running), 64)


class PlaybackTest(MediaCase):
    async def test_plays_from_the_key_frame_before_the_start_to_the_end(self):
        video, _ = load(H264_UID)
        client = await self.client()
        await self.open_playback(client, H264_UID, play_at=at(1) + "", end=at(SECONDS))
        frames = []
        while not frames or frames[-1].media.sequence_id != END_OF_DATA:
            frames += await self.media(client, 1)
        end = frames.pop()
        pictures = [m for m in frames if m.media.es_stream_type == 1]
        self.assertEqual([m.payload for m in pictures], [f.data for f in video.frames[GOP:]])
        self.assertEqual(pictures[0].media.timestamp, BEGIN_US + 1_000_000)
        self.assertEqual(end.payload, b"")
        await self.nothing_more(client, 0.2)
        self.assertEqual(self.stream_of(client)["state"], "ended")

    async def test_pause_and_resume(self):
        video, _ = load(H264_UID)
        client = await self.client()
        session_id = await self.open_playback(client, H264_UID)
        self.ctl(cmd="stream_option", stream=self.stream_of(client)["stream"], rate=1)
        await self.media(client, 3, video_only=True)
        code, before = await self.control_playback(client, session_id, 12)
        self.assertEqual(code, 0)
        await self.nothing_more(client)
        code, _ = await self.control_playback(client, session_id, 13, PlayRecTime=at(0))
        self.assertEqual(code, 0)
        await self.media(client, 2, video_only=True)
        # No picture is skipped or repeated over the pause.
        sent = self.ctl(cmd="stream_frames", stream=self.stream_of(client)["stream"])["frames"]
        indices = [f["index"] for f in sent if f["track"] == "video"]
        self.assertEqual(indices, list(range(len(indices))))

    async def test_jump_sends_no_frame_of_the_old_place_after_the_reply(self):
        video, _ = load(H265_UID)
        client = await self.client()
        session_id = await self.open_playback(client, H265_UID)
        await self.media(client, 4)
        for handle_id, seconds in ((1, 3), (2, 0), (3, 2)):
            with self.subTest(seconds=seconds):
                code, before = await self.control_playback(client, session_id, 14, HandleId=handle_id,
                                                           PlayRecTime=at(seconds), Speed=3)
                self.assertEqual(code, 0)
                self.assertTrue(all(m.media.handle_id == handle_id - 1 for m in before))
                after = await self.media(client, 6)
                self.assertTrue(all(m.media.handle_id == handle_id for m in after))
                first = after[0]
                self.assertEqual((first.payload, first.media.frame_type, first.media.timestamp),
                                 (video.frames[seconds * GOP].data, 1,
                                  BEGIN_US + seconds * 1_000_000))

    async def test_jump_lands_on_the_key_frame_before_the_time(self):
        video, _ = load(H264_UID)
        client = await self.client()
        session_id = await self.open_playback(client, H264_UID)
        code, _ = await self.control_playback(client, session_id, 15, HandleId=1,
                                              PlayRecTime="2024-03-01 10:00:02")
        self.assertEqual(code, 0)
        code, before = await self.control_playback(client, session_id, 15, HandleId=2,
                                                   PlayRecTime="not a time")
        self.assertEqual(code, -1)
        after = [m for m in before + await self.media(client, 1) if m.media.handle_id == 1]
        self.assertEqual(after[0].payload, video.frames[2 * GOP].data)

    async def test_steps_and_speeds(self):
        video, _ = load(H264_UID)
        client = await self.client()
        session_id = await self.open_playback(client, H264_UID, play_at=at(2))
        stream = self.stream_of(client)["stream"]
        self.ctl(cmd="stream_option", stream=stream, rate=0.5)
        await self.media(client, 2, video_only=True)
        await self.control_playback(client, session_id, 12)
        shown = self.ctl(cmd="stream", stream=stream)["shown"]
        code, _ = await self.control_playback(client, session_id, 18)
        self.assertEqual(code, 0)
        step = await self.media(client, 1, video_only=True)
        self.assertEqual(step[0].payload, video.frames[shown + 1].data)
        await self.nothing_more(client, 0.2)
        # Back one picture: the pictures from its key frame on, new handle id.
        code, _ = await self.control_playback(client, session_id, 19, HandleId=1)
        back = await self.media(client, shown - 2 * GOP + 1, video_only=True)
        self.assertEqual([m.payload for m in back],
                         [f.data for f in video.frames[2 * GOP:shown + 1]])
        self.assertEqual({m.media.handle_id for m in back}, {1})
        await self.nothing_more(client, 0.2)
        # Backward: key frames only, going back in time.
        self.ctl(cmd="stream_option", stream=stream, rate=20)
        await self.control_playback(client, session_id, 17, Speed=9)
        await self.control_playback(client, session_id, 13)
        backward = await self.media(client, 4)
        self.assertEqual([m.payload for m in backward[:3]],
                         [video.frames[2 * GOP].data, video.frames[GOP].data, video.frames[0].data])
        self.assertEqual(backward[3].media.sequence_id, END_OF_DATA)
        # Bad speed codes are refused.
        code, _ = await self.control_playback(client, session_id, 16, Speed=14)
        self.assertEqual(code, -1)
        code, _ = await self.control_playback(client, session_id, 21)
        self.assertEqual(code, -1)


class TalkAndBroadcastTest(MediaCase):
    def talk_frames(self, count, es=2):
        _, audio = load(H264_UID)
        return [wire.Message(msg_type=wire.MEDIA, session_ctrl=0, cseq=i + 1, session_id=0,
                             media=wire.MediaHead(version=5, stream_format=1, es_stream_type=es,
                                                  encode_type=102, sequence_id=i + 1,
                                                  timestamp=i * 20_000),
                             payload=audio.frames[i].data) for i in range(count)]

    def check_received(self, stream_id, frames, ignored):
        info = self.ctl(cmd="stream", stream=stream_id)
        self.assertEqual(info["received"]["frames"], len(frames))
        self.assertEqual(info["received"]["ignored"], ignored)
        self.assertEqual(info["received"]["sha256"],
                         hashlib.sha256(b"".join(m.payload for m in frames)).hexdigest())
        kept = self.ctl(cmd="stream_frames", stream=stream_id, direction="received")["frames"]
        self.assertEqual([(f["seq"], f["len"], f["crc32"], f["encode_type"]) for f in kept],
                         [(m.media.sequence_id, len(m.payload), zlib.crc32(m.payload), 102)
                          for m in frames])
        return info

    async def test_talk_frames_are_kept_while_talk_is_on(self):
        client = await self.client()
        session_id = await self.open_live(client, H264_UID)
        frames = self.talk_frames(30)
        client.send(frames[0])  # before talk starts: not talk
        talk = {"Action": 0, "Type": 0, "CMUID": "", "ChannelUID": "", "StreamFormat": 1,
                "ESStreamType": 2, "AudioEncodeType": 102, "Rank": -99999}
        reply, _ = await self.request(client, "talk", talk, session_id)
        self.assertEqual(body(reply), {"Version": "1.0", "Cmd": "talk", "Code": 0})
        for msg in frames[1:]:
            client.send(msg)
        reply, _ = await self.request(client, "talk", dict(talk, Action=1, Type=4,
                                                           AudioEncodeType=-99999), session_id)
        self.assertEqual(body(reply)["Code"], 0)
        stream = self.stream_of(client)
        info = self.check_received(stream["stream"], frames[1:], 1)
        self.assertEqual(info["talk"], {"on": False, "audio_encode_type": 102})
        self.assertEqual(info["kind"], "live")

    async def test_voice_broadcast(self):
        client = await self.client()
        start = {"Action": 4, "Rank": 1, "AudioEncodeType": 102, "VoiceBroadcastList": [
            {"ChannelUID": "SPK_0000000001_001", "AudioWorkModel": 1},
            {"ChannelUID": "SPK_0000000002_002", "AudioWorkModel": 0}]}
        reply, _ = await self.request(client, "voice_broadcast", start, route_type=9,
                                      channel="1")
        self.assertEqual(body(reply), {"Version": "1.0", "Cmd": "voice_broadcast", "Code": 0,
                                       "Data": {"VoiceBroadcastList": [
                                           {"ChannelUID": "SPK_0000000001_001", "ChannelStatus": 0},
                                           {"ChannelUID": "SPK_0000000002_002", "ChannelStatus": 0}]}})
        session_id = reply.session_id
        frames = self.talk_frames(40)
        for msg in frames:
            client.send(msg)
        stop = {"Action": 5, "Rank": -99999, "AudioEncodeType": -99999, "VoiceBroadcastList": []}
        reply, _ = await self.request(client, "voice_broadcast", stop, session_id, route_type=10)
        self.assertEqual(body(reply)["Code"], 0)
        stream = self.stream_of(client)
        self.assertEqual((stream["kind"], stream["state"]), ("broadcast", "stopped"))
        self.assertEqual(stream["broadcast"]["channels"],
                         ["SPK_0000000001_001", "SPK_0000000002_002"])
        self.check_received(stream["stream"], frames, 0)
        reply, _ = await self.request(client, "voice_broadcast", {"Action": 4}, route_type=9)
        self.assertEqual(body(reply)["Code"], -1103)


if __name__ == "__main__":
    unittest.main()


@unittest.skipIf(ffmpeg_path() is None, "ffmpeg is not installed")
class MediaProcessTest(unittest.TestCase):
    def test_media_dir_on_the_command_line(self):
        import socket
        import subprocess
        import sys
        from tests.test_process import SCRIPT, read_message, wait_for_file
        with tempfile.TemporaryDirectory() as folder:
            port_file = os.path.join(folder, "port")
            process = subprocess.Popen(
                [sys.executable, SCRIPT, "--port-file", port_file, "--media-dir", MEDIA_DIR,
                 "--media-rate", "0", "--media-session", "stream"],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                text=True)
            try:
                port = wait_for_file(port_file, process)
                with socket.create_connection(("127.0.0.1", port), timeout=WAIT) as sock:
                    request = wire.Message(
                        msg_type=wire.REQUEST, session_ctrl=wire.CTRL_OPEN, cseq=1, ext_mark=1,
                        route=stream_route(3, H264_UID),
                        payload=json.dumps({"Version": "1.0", "Cmd": "live", "Data": {
                            "Action": 0, "ChannelUID": H264_UID, "StreamID": 1}}).encode())
                    sock.sendall(request.encode())
                    decoder = wire.StreamDecoder()
                    reply = read_message(sock, decoder)
                    self.assertEqual(body(reply)["Code"], 0)
                    video, _ = load(H264_UID)
                    frame = read_message(sock, decoder)
                    self.assertEqual((frame.msg_type, frame.session_id, frame.payload),
                                     (wire.MEDIA, reply.session_id, video.frames[0].data))
            finally:
                process.kill()
                process.wait()
                process.stderr.close()
