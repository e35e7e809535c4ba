"""The time line of a channel's media: video and audio frames in time order,
the file repeated as often as the stream runs.

Positions are entry numbers of that endless line: entry e is entry e % E of
repetition e // E, where E is the number of entries of one repetition.  The
repetition lasts as long as the video track (the audio frames that start
after its end are left out); a channel with audio only lasts as long as its
audio."""

import bisect
from dataclasses import dataclass
from typing import List, Optional

from .media import Track


@dataclass
class Entry:
    time: float  # seconds from the start of the repetition
    track: Track
    index: int  # frame number in the track


class Recording:
    def __init__(self, video: Optional[Track], audio: Optional[Track]):
        if video is None and audio is None:
            raise ValueError("a recording needs a track")
        self.video = video
        self.audio = audio
        # The track that positions are counted in and that jumps land on.
        self.main = video or audio
        self.length = len(self.main.frames) * self.main.interval
        entries = [Entry(i * self.main.interval, self.main, i)
                   for i in range(len(self.main.frames))]
        if video is not None and audio is not None:
            entries += [Entry(i * audio.interval, audio, i) for i in range(len(audio.frames))
                        if i * audio.interval < self.length - 1e-9]
        # Video before audio at the same instant.
        entries.sort(key=lambda e: (e.time, e.track is not self.main))
        self.entries: List[Entry] = entries
        self.main_entry = [0] * len(self.main.frames)
        for pos, entry in enumerate(entries):
            if entry.track is self.main:
                self.main_entry[entry.index] = pos
        keys = self.main.key_indices if self.main.is_video else list(range(len(self.main.frames)))
        self.keys = keys or [0]

    @property
    def per_repetition(self) -> int:
        return len(self.entries)

    def entry(self, position: int) -> Entry:
        return self.entries[position % len(self.entries)]

    def time_of(self, position: int) -> float:
        """Seconds from the start of the line."""
        rep, pos = divmod(position, len(self.entries))
        return rep * self.length + self.entries[pos].time

    def main_number(self, position: int) -> Optional[int]:
        """Frame number of the main track along the line, or None when the
        entry is an audio frame beside video."""
        entry = self.entry(position)
        if entry.track is not self.main:
            return None
        return (position // len(self.entries)) * len(self.main.frames) + entry.index

    def position_of_main(self, number: int) -> int:
        rep, index = divmod(number, len(self.main.frames))
        return rep * len(self.entries) + self.main_entry[index]

    def main_at(self, seconds: float) -> int:
        """Main-track frame number shown at that time of the line."""
        return max(0, int(seconds / self.main.interval + 1e-6))

    def key_at_or_before(self, number: int) -> int:
        """Frame number of the last key frame at or before a main-track frame;
        the first key frame of the line when there is none before."""
        count = len(self.main.frames)
        rep, index = divmod(max(0, number), count)
        at = bisect.bisect_right(self.keys, index) - 1
        if at >= 0:
            return rep * count + self.keys[at]
        if rep > 0:
            return (rep - 1) * count + self.keys[-1]
        return self.keys[0]

    def key_before(self, number: int) -> Optional[int]:
        """The key frame strictly before a main-track frame, or None."""
        if number <= 0:
            return None
        found = self.key_at_or_before(number - 1)
        return found if found < number else None
