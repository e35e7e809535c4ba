"""Media files as the platform streams them: H.264 and H.265 elementary
streams (Annex B byte streams) cut into access units, G.711 audio cut into
20 ms frames, and the picture size and frame rate read from the parameter
sets.

An access unit is the run of bytes from the start code of its first NAL unit
to the start code of the next access unit's first NAL unit, so the units of a
file, joined, give the file back from its first start code on.
"""

import hashlib
import os
import zlib
from dataclasses import dataclass, field
from typing import Dict, List, Optional, Tuple

H264 = "h264"
H265 = "h265"
G711U = "g711u"
G711A = "g711a"
VIDEO_CODECS = (H264, H265)
AUDIO_CODECS = (G711U, G711A)

# Encoder numbering of the media head (the player maps these to decoders).
ENCODE_TYPES = {H264: 1, H265: 7, G711A: 102, G711U: 103}

# File name endings read from a media folder, by track.
VIDEO_EXTENSIONS = {".h264": H264, ".264": H264, ".h265": H265, ".265": H265, ".hevc": H265}
AUDIO_EXTENSIONS = {".g711u": G711U, ".mulaw": G711U, ".ulaw": G711U,
                    ".g711a": G711A, ".alaw": G711A}

G711_RATE = 8000  # samples (= bytes) per second
AUDIO_FRAME_MS = 20
AUDIO_FRAME_BYTES = G711_RATE * AUDIO_FRAME_MS // 1000
DEFAULT_FRAME_RATE = 25.0


class MediaError(ValueError):
    pass


@dataclass
class Frame:
    data: bytes
    offset: int  # position of the first byte in the file
    key: bool = False

    @property
    def crc32(self) -> int:
        return zlib.crc32(self.data) & 0xFFFFFFFF


@dataclass
class Track:
    codec: str
    path: str
    frames: List[Frame]
    width: int = 0
    height: int = 0
    frame_rate: float = 0.0  # frames per second; audio: 50
    key_indices: List[int] = field(default_factory=list)
    sha256: str = ""

    @property
    def is_video(self) -> bool:
        return self.codec in VIDEO_CODECS

    @property
    def interval(self) -> float:
        """Seconds between two frames."""
        return 1.0 / self.frame_rate

    def describe(self) -> dict:
        return {"codec": self.codec, "path": self.path, "frames": len(self.frames),
                "width": self.width, "height": self.height, "frame_rate": self.frame_rate,
                "encode_type": ENCODE_TYPES[self.codec], "key_frames": list(self.key_indices),
                "bytes": sum(len(f.data) for f in self.frames), "sha256": self.sha256}

    def frame_list(self) -> List[dict]:
        return [{"index": i, "offset": f.offset, "len": len(f.data), "key": f.key,
                 "crc32": f.crc32} for i, f in enumerate(self.frames)]


# ---- NAL units ------------------------------------------------------------

def nal_units(data: bytes) -> List[Tuple[int, int]]:
    """(start, payload start) of every NAL unit: start is where its start code
    begins (a zero byte before 00 00 01 counts as part of it), payload start
    is the first byte of the NAL header."""
    out = []
    pos = data.find(b"\x00\x00\x01")
    while pos >= 0:
        start = pos - 1 if pos > 0 and data[pos - 1] == 0 else pos
        out.append((start, pos + 3))
        pos = data.find(b"\x00\x00\x01", pos + 3)
    return out


def unescape(rbsp: bytes) -> bytes:
    """Removes the emulation prevention bytes (00 00 03 -> 00 00)."""
    return rbsp.replace(b"\x00\x00\x03", b"\x00\x00")


class BitReader:
    def __init__(self, data: bytes):
        self.data = data
        self.pos = 0

    def u(self, bits: int) -> int:
        value = 0
        for _ in range(bits):
            byte = self.pos >> 3
            if byte >= len(self.data):
                raise MediaError("parameter set ends early")
            value = (value << 1) | ((self.data[byte] >> (7 - (self.pos & 7))) & 1)
            self.pos += 1
        return value

    def ue(self) -> int:
        zeros = 0
        while self.u(1) == 0:
            zeros += 1
            if zeros > 31:
                raise MediaError("bad Exp-Golomb code")
        return (1 << zeros) - 1 + self.u(zeros)

    def se(self) -> int:
        value = self.ue()
        return (value + 1) // 2 if value & 1 else -(value // 2)


# ---- H.264 ----------------------------------------------------------------

_H264_HIGH_PROFILES = {100, 110, 122, 244, 44, 83, 86, 118, 128, 138, 139, 134, 135}


def _h264_scaling_list(reader: BitReader, size: int) -> None:
    last = next_ = 8
    for _ in range(size):
        if next_ != 0:
            next_ = (last + reader.se() + 256) % 256
        last = next_ if next_ != 0 else last


def h264_sps(nal: bytes) -> Tuple[int, int, Optional[float]]:
    """(width, height, frame rate or None) of an H.264 sequence parameter set
    (the NAL unit with its one-byte header)."""
    r = BitReader(unescape(nal[1:]))
    profile = r.u(8)
    r.u(16)  # constraint flags, level
    r.ue()  # sps id
    chroma_format = 1
    separate_planes = 0
    if profile in _H264_HIGH_PROFILES:
        chroma_format = r.ue()
        if chroma_format == 3:
            separate_planes = r.u(1)
        r.ue()
        r.ue()  # bit depths
        r.u(1)
        if r.u(1):  # scaling matrix present
            for i in range(8 if chroma_format != 3 else 12):
                if r.u(1):
                    _h264_scaling_list(r, 16 if i < 6 else 64)
    r.ue()  # log2 max frame num
    poc_type = r.ue()
    if poc_type == 0:
        r.ue()
    elif poc_type == 1:
        r.u(1)
        r.se()
        r.se()
        for _ in range(r.ue()):
            r.se()
    r.ue()  # max ref frames
    r.u(1)
    width_mbs = r.ue() + 1
    height_units = r.ue() + 1
    frame_mbs_only = r.u(1)
    if not frame_mbs_only:
        r.u(1)
    r.u(1)  # direct 8x8
    crop = (0, 0, 0, 0)
    if r.u(1):
        crop = (r.ue(), r.ue(), r.ue(), r.ue())
    if chroma_format == 0 or separate_planes:
        crop_x, crop_y = 1, 2 - frame_mbs_only
    else:
        crop_x = 2 if chroma_format in (1, 2) else 1
        crop_y = (2 if chroma_format == 1 else 1) * (2 - frame_mbs_only)
    width = width_mbs * 16 - crop_x * (crop[0] + crop[1])
    height = height_units * 16 * (2 - frame_mbs_only) - crop_y * (crop[2] + crop[3])
    rate = None
    try:
        if r.u(1):  # VUI
            if r.u(1) and r.u(8) == 255:
                r.u(32)
            if r.u(1):
                r.u(1)
            if r.u(1):
                r.u(4)
                if r.u(1):
                    r.u(24)
            if r.u(1):
                r.ue()
                r.ue()
            if r.u(1):
                units, scale = r.u(32), r.u(32)
                if units:
                    rate = scale / (2.0 * units)
    except MediaError:
        rate = None
    return width, height, rate


def _h264_type(data: bytes, payload: int) -> int:
    return data[payload] & 0x1F if payload < len(data) else -1


def split_h264(data: bytes) -> List[Frame]:
    frames: List[Frame] = []
    units = nal_units(data)
    current_start = None
    has_vcl = False
    key = False
    for start, payload in units:
        kind = _h264_type(data, payload)
        vcl = 1 <= kind <= 5
        if vcl:
            first_mb_zero = payload + 1 < len(data) and data[payload + 1] & 0x80
            new_unit = has_vcl and first_mb_zero
        else:
            # Delimiter, parameter sets, SEI and the reserved prefix types open
            # a new picture once the current one has its slices.
            new_unit = kind == 9 or (has_vcl and kind in (6, 7, 8, 14, 15, 16, 17, 18))
        if current_start is None:
            current_start = start
        elif new_unit:
            frames.append(Frame(data[current_start:start], current_start, key))
            current_start, has_vcl, key = start, False, False
        if vcl:
            has_vcl = True
            key = key or kind == 5
    if current_start is not None:
        frames.append(Frame(data[current_start:], current_start, key))
    return frames


# ---- H.265 ----------------------------------------------------------------

def _h265_profile_tier_level(r: BitReader, max_sub_layers_minus1: int) -> None:
    r.u(8)
    r.u(32)
    r.u(32)
    r.u(16)  # the 88 general profile bits
    r.u(8)  # general level
    present = [(r.u(1), r.u(1)) for _ in range(max_sub_layers_minus1)]
    if max_sub_layers_minus1 > 0:
        for _ in range(max_sub_layers_minus1, 8):
            r.u(2)
    for profile_present, level_present in present:
        if profile_present:
            r.u(32)
            r.u(32)
            r.u(24)
        if level_present:
            r.u(8)


def h265_sps(nal: bytes) -> Tuple[int, int]:
    """(width, height) of an H.265 sequence parameter set (with its two-byte
    NAL header)."""
    r = BitReader(unescape(nal[2:]))
    r.u(4)
    max_sub_layers_minus1 = r.u(3)
    r.u(1)
    _h265_profile_tier_level(r, max_sub_layers_minus1)
    r.ue()  # sps id
    chroma_format = r.ue()
    if chroma_format == 3:
        r.u(1)
    width, height = r.ue(), r.ue()
    if r.u(1):  # conformance window
        left, right, top, bottom = r.ue(), r.ue(), r.ue(), r.ue()
        sub_w = 2 if chroma_format in (1, 2) else 1
        sub_h = 2 if chroma_format == 1 else 1
        width -= sub_w * (left + right)
        height -= sub_h * (top + bottom)
    return width, height


def h265_vps_rate(nal: bytes) -> Optional[float]:
    """The frame rate of an H.265 video parameter set's timing information,
    or None when it has none."""
    try:
        r = BitReader(unescape(nal[2:]))
        r.u(4)
        r.u(2)
        r.u(6)
        max_sub_layers_minus1 = r.u(3)
        r.u(1)
        r.u(16)
        _h265_profile_tier_level(r, max_sub_layers_minus1)
        ordering_all = r.u(1)
        for _ in range(0 if ordering_all else max_sub_layers_minus1, max_sub_layers_minus1 + 1):
            r.ue()
            r.ue()
            r.ue()
        max_layer_id = r.u(6)
        for _ in range(r.ue()):
            r.u(max_layer_id + 1)
        if r.u(1):
            units, scale = r.u(32), r.u(32)
            if units:
                return scale / float(units)
    except MediaError:
        pass
    return None


def _h265_type(data: bytes, payload: int) -> int:
    return (data[payload] >> 1) & 0x3F if payload < len(data) else -1


def split_h265(data: bytes) -> List[Frame]:
    frames: List[Frame] = []
    current_start = None
    has_vcl = False
    key = False
    for start, payload in nal_units(data):
        kind = _h265_type(data, payload)
        vcl = 0 <= kind <= 31
        if vcl:
            first_slice = payload + 2 < len(data) and data[payload + 2] & 0x80
            new_unit = has_vcl and first_slice
        else:
            # Delimiter, parameter sets, prefix SEI and the reserved prefix
            # types open a new picture once the current one has its slices.
            new_unit = kind == 35 or (has_vcl and (kind in (32, 33, 34, 39)
                                                   or 41 <= kind <= 44 or 48 <= kind <= 55))
        if current_start is None:
            current_start = start
        elif new_unit:
            frames.append(Frame(data[current_start:start], current_start, key))
            current_start, has_vcl, key = start, False, False
        if vcl:
            has_vcl = True
            key = key or 16 <= kind <= 23
    if current_start is not None:
        frames.append(Frame(data[current_start:], current_start, key))
    return frames


# ---- loading --------------------------------------------------------------

def _first_nal(data: bytes, wanted, kind_of) -> Optional[bytes]:
    units = nal_units(data)
    for i, (start, payload) in enumerate(units):
        if kind_of(data, payload) == wanted:
            end = units[i + 1][0] if i + 1 < len(units) else len(data)
            return data[payload:end]
    return None


def load_video(path: str, codec: str, frame_rate: Optional[float] = None) -> Track:
    with open(path, "rb") as handle:
        data = handle.read()
    if codec == H264:
        frames = split_h264(data)
        sps = _first_nal(data, 7, _h264_type)
        width = height = 0
        rate = None
        if sps is not None:
            width, height, rate = h264_sps(sps)
    elif codec == H265:
        frames = split_h265(data)
        sps = _first_nal(data, 33, _h265_type)
        vps = _first_nal(data, 32, _h265_type)
        width, height = h265_sps(sps) if sps is not None else (0, 0)
        rate = h265_vps_rate(vps) if vps is not None else None
    else:
        raise MediaError("unknown video codec %r" % codec)
    if not frames:
        raise MediaError("%s holds no access unit" % path)
    return Track(codec, path, frames, width, height,
                 float(frame_rate or rate or DEFAULT_FRAME_RATE),
                 [i for i, f in enumerate(frames) if f.key],
                 hashlib.sha256(data).hexdigest())


def load_audio(path: str, codec: str) -> Track:
    if codec not in AUDIO_CODECS:
        raise MediaError("unknown audio codec %r" % codec)
    with open(path, "rb") as handle:
        data = handle.read()
    frames = [Frame(data[i:i + AUDIO_FRAME_BYTES], i)
              for i in range(0, len(data), AUDIO_FRAME_BYTES)]
    if not frames:
        raise MediaError("%s is empty" % path)
    return Track(codec, path, frames, 0, 0, 1000.0 / AUDIO_FRAME_MS, [],
                 hashlib.sha256(data).hexdigest())


def codec_from_name(path: str, table: Dict[str, str]) -> Optional[str]:
    return table.get(os.path.splitext(path)[1].lower())
