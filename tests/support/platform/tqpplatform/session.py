"""Sessions of one platform connection.

The platform is the accepting side: sessions are opened by the client's open
requests, and the platform hands out their ids.  Session id 0 is the
connection's default session, which lives as long as the connection.
"""

from dataclasses import dataclass
from typing import Dict, Optional

OPENED = 2
CLOSING = 3
CLOSED = 4

STATE_NAMES = {OPENED: "opened", CLOSING: "closing", CLOSED: "closed"}

MAX_SESSIONS = 400
# A management unit numbers the sessions it accepts from here on (+1 each).
CMU_SESSION_ID_BASE = 80_000_000


@dataclass
class Session:
    session_id: int
    state: int = OPENED
    create_cseq: int = 0
    # Clock values (seconds of time.monotonic) of the last heartbeat request
    # sent and the last response of any kind received.
    heartbeat_req_time: float = 0.0
    heartbeat_resp_time: float = 0.0


class SessionTable:
    def __init__(self, now: float, id_base: int = CMU_SESSION_ID_BASE):
        self.default = Session(0, OPENED, 0, now, now)
        self._sessions: Dict[int, Session] = {}
        self._last_id = id_base

    def __len__(self):
        return len(self._sessions)

    def opened(self):
        """Non-default sessions in the order they were opened."""
        return list(self._sessions.values())

    def find(self, session_id: int) -> Optional[Session]:
        if session_id == 0:
            return self.default
        return self._sessions.get(session_id)

    def open(self, create_cseq: int, now: float) -> Optional[Session]:
        """A session for an incoming open request, or None when all slots are
        taken."""
        if len(self._sessions) >= MAX_SESSIONS:
            return None
        self._last_id = (self._last_id + 1) & 0xFFFFFFFF
        session = Session(self._last_id, OPENED, create_cseq, now, now)
        self._sessions[session.session_id] = session
        return session

    def remove(self, session_id: int) -> None:
        session = self._sessions.pop(session_id, None)
        if session is not None:
            session.state = CLOSED


class CSeqCounter:
    """Per-connection sequence: 1 to 65535, then 1 again; 0 is never used."""

    def __init__(self):
        self._next = 0

    def next(self) -> int:
        value = self._next or 1
        self._next = (value + 1) & 0xFFFF
        return value
