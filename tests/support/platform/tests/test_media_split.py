"""Cutting elementary streams into access units and G.711 into frames, and
the media configuration, on hand-made bytes (no ffmpeg needed)."""

import os
import tempfile
import unittest

from tqpplatform import channels, media
from tqpplatform.fixtures import FixtureError, Fixtures
from tqpplatform.recording import Recording


def h264_nal(kind: int, body: bytes = b"\x88\x11", long_code: bool = True) -> bytes:
    return (b"\x00\x00\x00\x01" if long_code else b"\x00\x00\x01") + bytes([0x60 | kind]) + body


def h265_nal(kind: int, body: bytes = b"\x80\x22") -> bytes:
    return b"\x00\x00\x00\x01" + bytes([kind << 1, 0x01]) + body


FIRST_SLICE = b"\x88\x11"  # first_mb_in_slice / first_slice flag set
NEXT_SLICE = b"\x48\x11"  # a later slice of the same picture


class SplitTest(unittest.TestCase):
    def check(self, split, units, expected_keys):
        data = b"".join(b"".join(unit) for unit in units)
        frames = split(data)
        self.assertEqual([f.data for f in frames], [b"".join(unit) for unit in units])
        self.assertEqual([f.key for f in frames], expected_keys)
        self.assertEqual(b"".join(f.data for f in frames), data)
        offsets = [0]
        for unit in units[:-1]:
            offsets.append(offsets[-1] + len(b"".join(unit)))
        self.assertEqual([f.offset for f in frames], offsets)

    def test_h264_access_units(self):
        units = [
            [h264_nal(9, b"\xf0"), h264_nal(7, b"\x42\x00"), h264_nal(8, b"\xce"),
             h264_nal(5, FIRST_SLICE), h264_nal(5, NEXT_SLICE, long_code=False)],
            [h264_nal(1, FIRST_SLICE), h264_nal(1, NEXT_SLICE)],
            [h264_nal(6, b"\x05\x01"), h264_nal(1, FIRST_SLICE)],  # SEI opens the picture
            [h264_nal(1, FIRST_SLICE)],
            [h264_nal(7, b"\x42"), h264_nal(8, b"\xce"), h264_nal(5, FIRST_SLICE)],
        ]
        self.check(media.split_h264, units, [True, False, False, False, True])

    def test_h265_access_units(self):
        units = [
            [h265_nal(32), h265_nal(33), h265_nal(34), h265_nal(39), h265_nal(19, FIRST_SLICE)],
            [h265_nal(1, FIRST_SLICE), h265_nal(1, NEXT_SLICE), h265_nal(40)],  # suffix SEI stays
            [h265_nal(35, b"\x50"), h265_nal(1, FIRST_SLICE)],
            [h265_nal(21, FIRST_SLICE)],  # CRA is a key frame
            [h265_nal(0, FIRST_SLICE)],
        ]
        self.check(media.split_h265, units, [True, False, False, True, False])

    def test_bytes_before_the_first_start_code_are_not_a_frame(self):
        frames = media.split_h264(b"\x12\x34" + h264_nal(5, FIRST_SLICE))
        self.assertEqual([f.offset for f in frames], [2])

    def test_emulation_prevention_bytes_are_removed(self):
        self.assertEqual(media.unescape(b"\x00\x00\x03\x01\x00\x00\x03"), b"\x00\x00\x01\x00\x00")

    def test_h264_sps_of_a_cropped_picture_with_timing(self):
        # Baseline profile, 1920x1080 (68 macroblock rows cropped by 8 lines),
        # VUI timing 25 frames per second.
        bits = ("01000010" "00000000" "00011110" "1"  # profile 66, flags, level 30, sps id 0
                "1" "1" "1"  # log2 max frame num, poc type 0, log2 max poc lsb
                "010" "0"  # max ref frames 1, gaps
                "0000001111000"  # width in mbs - 1 = 119
                "0000001000100"  # height in map units - 1 = 67
                "1" "1" "1"  # frame mbs only, direct 8x8, cropping
                "1" "1" "1" "00101"  # crop 0, 0, 0, 4
                "1" "0" "0" "0" "0" "1"  # VUI with timing only
                + format(1, "032b") + format(50, "032b") + "1")
        bits += "1" + "0" * (-(len(bits) + 1) % 8)
        nal = b"\x67" + int(bits, 2).to_bytes(len(bits) // 8, "big")
        self.assertEqual(media.h264_sps(nal), (1920, 1080, 25.0))

    def test_g711_in_20_ms_frames(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "a.g711u")
            with open(path, "wb") as handle:
                handle.write(bytes(range(256)) * 2)
            track = media.load_audio(path, media.G711U)
        self.assertEqual([len(f.data) for f in track.frames], [160, 160, 160, 32])
        self.assertEqual(b"".join(f.data for f in track.frames), bytes(range(256)) * 2)
        self.assertEqual(track.frame_rate, 50)


class RecordingTest(unittest.TestCase):
    def setUp(self):
        frames = [media.Frame(bytes([i]), i, key=i % 4 == 0) for i in range(10)]
        self.video = media.Track(media.H264, "v", frames, 16, 16, 10.0, [0, 4, 8])
        sound = [media.Frame(bytes([i]) * 160, i * 160) for i in range(60)]
        self.audio = media.Track(media.G711U, "a", sound, 0, 0, 50.0)

    def test_line_interleaves_by_time_and_drops_sound_past_the_pictures(self):
        rec = Recording(self.video, self.audio)
        times = [e.time for e in rec.entries]
        self.assertEqual(times, sorted(times))
        self.assertEqual(sum(1 for e in rec.entries if e.track is self.audio), 50)
        self.assertIs(rec.entries[0].track, self.video)  # video first at the same instant
        self.assertAlmostEqual(rec.time_of(rec.per_repetition + 1), 1.0 + rec.entries[1].time)

    def test_key_frames_around_a_place(self):
        rec = Recording(self.video, None)
        cases = [(0, 0), (3, 0), (4, 4), (9, 8), (10, 10), (13, 10), (14, 14), (19, 18)]
        for number, key in cases:
            with self.subTest(number=number):
                self.assertEqual(rec.key_at_or_before(number), key)
        self.assertEqual([rec.key_before(n) for n in (0, 1, 4, 5, 10)], [None, 0, 0, 4, 8])
        self.assertEqual(rec.main_at(0.75), 7)


class MediaConfigTest(unittest.TestCase):
    def test_fixture_section(self):
        fixtures = Fixtures.from_json({"media": {
            "CH1": {"video": "x/a.h265", "audio": "b.alaw", "frame_rate": 30,
                    "media_session": "stream"}}}, "/base")
        entry = fixtures.media["CH1"]
        self.assertEqual((entry.video, entry.video_codec, entry.audio, entry.audio_codec),
                         ("/base/x/a.h265", "h265", "/base/b.alaw", "g711a"))
        self.assertEqual((entry.frame_rate, entry.media_session), (30.0, "stream"))

    def test_bad_fixture_sections(self):
        cases = [[], {"CH": []}, {"CH": {}}, {"CH": {"video": "a.mp4"}},
                 {"CH": {"video": "a.h264", "frame_rate": 0}},
                 {"CH": {"video": "a.h264", "media_session": "other"}},
                 {"CH": {"audio_codec": "g711u"}}, {"CH": {"video": "a.h264", "loop": 1}}]
        for section in cases:
            with self.subTest(section=section):
                with self.assertRaises(FixtureError):
                    Fixtures.from_json({"media": section})

    def test_folder_names_only_plain_channel_uids(self):
        with tempfile.TemporaryDirectory() as root:
            folder = os.path.join(root, "media")
            os.mkdir(folder)
            for name in ("CH_1.h264", "CH_1.g711u", "CH_2.hevc"):
                open(os.path.join(folder, name), "wb").close()
            open(os.path.join(root, "outside.h264"), "wb").close()
            library = channels.MediaLibrary(folder)
            one = library.channel("CH_1")
            self.assertEqual((one.video_codec, one.audio_codec), ("h264", "g711u"))
            self.assertEqual(library.channel("CH_2").video_codec, "h265")
            for uid in ("../outside", "..", "/etc/passwd", ".hidden", "CH_3", "a/b"):
                self.assertIsNone(library.channel(uid), uid)
            self.assertEqual(sorted(library.channels()), ["CH_1", "CH_2"])


if __name__ == "__main__":
    unittest.main()
