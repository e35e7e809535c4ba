"""Which media file streams for which channel UID: the "media" section of the
fixture file, entries added over the control channel, and a media folder
whose files are named after the channel UIDs."""

import os
import re
from dataclasses import dataclass
from typing import Dict, Optional, Tuple

from . import media

MEDIA_SESSION_DEFAULT = "default"  # media on session id 0
MEDIA_SESSION_STREAM = "stream"  # media on the stream's own session id
MEDIA_SESSIONS = (MEDIA_SESSION_DEFAULT, MEDIA_SESSION_STREAM)

# A channel UID names a file in the media folder only when it is a plain name:
# no separator, no leading dot, nothing that could leave the folder.
_FILE_NAME_UID = re.compile(r"^[A-Za-z0-9_\-][A-Za-z0-9_.\-]{0,127}$")

_ENTRY_KEYS = {"video", "video_codec", "audio", "audio_codec", "frame_rate", "media_session"}


class ChannelError(ValueError):
    pass


@dataclass
class ChannelMedia:
    uid: str
    video: Optional[str] = None
    video_codec: Optional[str] = None
    audio: Optional[str] = None
    audio_codec: Optional[str] = None
    frame_rate: Optional[float] = None
    media_session: Optional[str] = None

    def describe(self) -> dict:
        return {"channel": self.uid, "video": self.video, "video_codec": self.video_codec,
                "audio": self.audio, "audio_codec": self.audio_codec,
                "frame_rate": self.frame_rate, "media_session": self.media_session}


def parse_entry(uid, entry, base_dir: Optional[str] = None) -> ChannelMedia:
    """One channel entry of the fixture file or of "set_media"; relative
    paths are taken from base_dir."""
    if not isinstance(uid, str) or not uid:
        raise ChannelError("a media channel UID must be a non-empty text")
    if not isinstance(entry, dict):
        raise ChannelError("media entry of %r is not an object" % uid)
    unknown = set(entry) - _ENTRY_KEYS
    if unknown:
        raise ChannelError("media entry of %r has unknown keys %s" % (uid, sorted(unknown)))
    found = ChannelMedia(uid)
    for track, table, allowed in (("video", media.VIDEO_EXTENSIONS, media.VIDEO_CODECS),
                                  ("audio", media.AUDIO_EXTENSIONS, media.AUDIO_CODECS)):
        path = entry.get(track)
        codec = entry.get(track + "_codec")
        if path is None:
            if codec is not None:
                raise ChannelError("%r: %s_codec without %s" % (uid, track, track))
            continue
        if not isinstance(path, str) or not path:
            raise ChannelError("%r: %r must be a file name" % (uid, track))
        if base_dir and not os.path.isabs(path):
            path = os.path.join(base_dir, path)
        codec = codec if codec is not None else media.codec_from_name(path, table)
        if codec not in allowed:
            raise ChannelError("%r: %s codec must be one of %s" % (uid, track, list(allowed)))
        setattr(found, track, path)
        setattr(found, track + "_codec", codec)
    if found.video is None and found.audio is None:
        raise ChannelError("media entry of %r names neither video nor audio" % uid)
    rate = entry.get("frame_rate")
    if rate is not None:
        if isinstance(rate, bool) or not isinstance(rate, (int, float)) or not 0 < rate <= 255:
            raise ChannelError("%r: frame_rate must be a number above 0, at most 255" % uid)
        found.frame_rate = float(rate)
    session = entry.get("media_session")
    if session is not None and session not in MEDIA_SESSIONS:
        raise ChannelError("%r: media_session must be one of %s" % (uid, list(MEDIA_SESSIONS)))
    found.media_session = session
    return found


def parse_section(section, base_dir: Optional[str] = None) -> Dict[str, ChannelMedia]:
    if not isinstance(section, dict):
        raise ChannelError("\"media\" is not an object")
    return {uid: parse_entry(uid, entry, base_dir) for uid, entry in section.items()}


class MediaLibrary:
    """The media of each channel; files are read and cut into frames once and
    shared by every stream of the channel."""

    def __init__(self, media_dir: Optional[str] = None,
                 entries: Optional[Dict[str, ChannelMedia]] = None):
        self.media_dir = media_dir
        self.entries: Dict[str, ChannelMedia] = dict(entries or {})
        self._cache: Dict[Tuple, media.Track] = {}

    def set(self, entry: ChannelMedia) -> None:
        self.entries[entry.uid] = entry

    def remove(self, uid: str) -> bool:
        return self.entries.pop(uid, None) is not None

    def _from_folder(self, uid: str) -> Optional[ChannelMedia]:
        if not self.media_dir or not _FILE_NAME_UID.match(uid):
            return None
        found = ChannelMedia(uid)
        for track, table in (("video", media.VIDEO_EXTENSIONS), ("audio", media.AUDIO_EXTENSIONS)):
            for ending, codec in table.items():
                path = os.path.join(self.media_dir, uid + ending)
                if os.path.isfile(path):
                    setattr(found, track, path)
                    setattr(found, track + "_codec", codec)
                    break
        return found if found.video or found.audio else None

    def channel(self, uid: str) -> Optional[ChannelMedia]:
        """The fixture or control entry first, then the media folder."""
        return self.entries.get(uid) or self._from_folder(uid)

    def channels(self) -> Dict[str, ChannelMedia]:
        found = {}
        if self.media_dir and os.path.isdir(self.media_dir):
            for name in sorted(os.listdir(self.media_dir)):
                uid = os.path.splitext(name)[0]
                entry = self._from_folder(uid)
                if entry is not None:
                    found[uid] = entry
        found.update(self.entries)
        return found

    def tracks(self, channel: ChannelMedia):
        """(video track or None, audio track or None); MediaError or OSError
        when a file cannot be read."""
        video = audio = None
        if channel.video:
            key = (channel.video, channel.video_codec, channel.frame_rate,
                   os.path.getmtime(channel.video))
            video = self._cache.get(key)
            if video is None:
                video = media.load_video(channel.video, channel.video_codec, channel.frame_rate)
                self._cache[key] = video
        if channel.audio:
            key = (channel.audio, channel.audio_codec, None, os.path.getmtime(channel.audio))
            audio = self._cache.get(key)
            if audio is None:
                audio = media.load_audio(channel.audio, channel.audio_codec)
                self._cache[key] = audio
        return video, audio
