#!/usr/bin/env python3
"""Makes the test media with the ffmpeg command: an H.264 and an H.265
elementary stream of a test picture and G.711 (mu-law and A-law) audio of a
tone, named after channel UIDs so that --media-dir finds them.

    python3 make_media.py OUT_DIR [--seconds 4] [--size 320x240] [--rate 25] [--gop 25]
        [--h264-uid CH_H264_001] [--h265-uid CH_H265_001]

Prints the files made, one per line.  Exit status 1 when ffmpeg is missing or
fails.  Tests import make_media() instead.
"""

import argparse
import os
import shutil
import subprocess
import sys
from typing import Dict

H264_UID = "CH_H264_001"
H265_UID = "CH_H265_001"
AUDIO_SECONDS_EXTRA = 0.5  # the sound runs a little past the picture


class MediaToolError(RuntimeError):
    pass


def ffmpeg_path():
    return shutil.which("ffmpeg")


def _run(arguments) -> None:
    command = [ffmpeg_path() or "ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error",
               "-y"] + arguments
    try:
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=120)
    except (OSError, subprocess.TimeoutExpired) as exc:
        raise MediaToolError("ffmpeg cannot run: %s" % exc) from exc
    if done.returncode != 0:
        raise MediaToolError("ffmpeg failed: %s" % done.stderr.decode("utf-8", "replace"))


def make_media(folder: str, seconds: float = 4, size: str = "320x240", rate: int = 25,
               gop: int = 25, h264_uid: str = H264_UID, h265_uid: str = H265_UID) -> Dict[str, str]:
    """Writes <h264_uid>.h264 with a mu-law track <h264_uid>.g711u, and
    <h265_uid>.h265 with an A-law track <h265_uid>.g711a, into folder; returns
    {"h264", "h265", "g711u", "g711a": path}.  The pictures have no B-frames
    (decoding order is display order) and a key frame every gop pictures;
    the sound lasts half a second longer than the pictures."""
    if ffmpeg_path() is None:
        raise MediaToolError("ffmpeg is not installed")
    os.makedirs(folder, exist_ok=True)
    source = ["-f", "lavfi", "-i", "testsrc=size=%s:rate=%d" % (size, rate), "-t", str(seconds)]
    video = ["-g", str(gop), "-keyint_min", str(gop), "-bf", "0", "-pix_fmt", "yuv420p"]
    made = {}
    path = os.path.join(folder, h264_uid + ".h264")
    _run(source + ["-c:v", "libx264"] + video + ["-sc_threshold", "0",
                                                 "-bsf:v", "h264_mp4toannexb", "-f", "h264", path])
    made["h264"] = path
    path = os.path.join(folder, h265_uid + ".h265")
    _run(source + ["-c:v", "libx265"] + video
         + ["-x265-params", "log-level=error:open-gop=0:scenecut=0:bframes=0", "-f", "hevc", path])
    made["h265"] = path
    tone = ["-f", "lavfi", "-i", "sine=frequency=440:sample_rate=8000",
            "-t", str(seconds + AUDIO_SECONDS_EXTRA), "-ac", "1", "-ar", "8000"]
    path = os.path.join(folder, h264_uid + ".g711u")
    _run(tone + ["-c:a", "pcm_mulaw", "-f", "mulaw", path])
    made["g711u"] = path
    path = os.path.join(folder, h265_uid + ".g711a")
    _run(tone + ["-c:a", "pcm_alaw", "-f", "alaw", path])
    made["g711a"] = path
    return made


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description="makes the platform's test media with ffmpeg")
    parser.add_argument("folder")
    parser.add_argument("--seconds", type=float, default=4)
    parser.add_argument("--size", default="320x240")
    parser.add_argument("--rate", type=int, default=25)
    parser.add_argument("--gop", type=int, default=25)
    parser.add_argument("--h264-uid", default=H264_UID)
    parser.add_argument("--h265-uid", default=H265_UID)
    args = parser.parse_args(argv)
    try:
        made = make_media(args.folder, args.seconds, args.size, args.rate, args.gop,
                          args.h264_uid, args.h265_uid)
    except MediaToolError as exc:
        print(exc, file=sys.stderr)
        return 1
    for path in made.values():
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
