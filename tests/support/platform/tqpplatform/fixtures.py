"""The reply table: which JSON body answers which request command.

File layout (see README.md):

    {"unknown_code": -5,
     "users": [{"name": "admin", "password": "...", "id": 1}],
     "server_uid": "CMU_000000000001",
     "replies": {"get_device": {"reply": {"Code": 0, "Data": {...}}, "delay_ms": 200},
                 "lost_cmd":   {"never_reply": true},
                 "bad_cmd":    {"raw": "not json"}}}
"""

import json
import os
from dataclasses import dataclass
from typing import Callable, Dict, Optional

from .channels import ChannelError, ChannelMedia, parse_section
from .login import DEFAULT_SERVER_UID, User, UserError, parse_users

# Code of the reply to a command the table does not know: the system's code
# for an unknown command.
DEFAULT_UNKNOWN_CODE = -5

_ENTRY_KEYS = {"reply", "delay_ms", "never_reply", "raw"}


class FixtureError(ValueError):
    pass


@dataclass
class Answer:
    payload: Optional[bytes]  # None: never reply
    delay: float = 0.0
    known: bool = True
    # Run right after the reply has been queued (a stream starts or changes
    # there, so that nothing of its old state follows the reply).
    after: Optional[Callable[[], None]] = None


def dump_json(value) -> bytes:
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def check_entry(command: str, entry) -> dict:
    if not isinstance(entry, dict):
        raise FixtureError("reply entry of %r is not an object" % command)
    unknown = set(entry) - _ENTRY_KEYS
    if unknown:
        raise FixtureError("reply entry of %r has unknown keys %s" % (command, sorted(unknown)))
    if "reply" in entry and not isinstance(entry["reply"], dict):
        raise FixtureError("\"reply\" of %r is not an object" % command)
    if "raw" in entry and not isinstance(entry["raw"], str):
        raise FixtureError("\"raw\" of %r is not a string" % command)
    delay = entry.get("delay_ms", 0)
    if not isinstance(delay, (int, float)) or isinstance(delay, bool) or delay < 0:
        raise FixtureError("\"delay_ms\" of %r is not a non-negative number" % command)
    return dict(entry)


def request_command(payload: bytes):
    """(Cmd, Version) of a JSON request body; Cmd is None when the body is
    not a JSON object with a text "Cmd"."""
    try:
        body = json.loads(payload.decode("utf-8"))
    except (UnicodeDecodeError, ValueError):
        return None, None
    if not isinstance(body, dict) or not isinstance(body.get("Cmd"), str):
        return None, None
    version = body.get("Version")
    return body["Cmd"], version if isinstance(version, str) else None


class Fixtures:
    def __init__(self, replies: Optional[Dict[str, dict]] = None,
                 unknown_code: int = DEFAULT_UNKNOWN_CODE,
                 users: Optional[Dict[str, User]] = None,
                 server_uid: str = DEFAULT_SERVER_UID,
                 media: Optional[Dict[str, ChannelMedia]] = None):
        self.replies: Dict[str, dict] = {}
        self.unknown_code = unknown_code
        self.users: Dict[str, User] = users or {}
        self.server_uid = server_uid
        self.media: Dict[str, ChannelMedia] = media or {}
        for command, entry in (replies or {}).items():
            self.set(command, entry)

    @classmethod
    def from_json(cls, doc, base_dir: Optional[str] = None) -> "Fixtures":
        """base_dir: where relative media file names start (the fixture
        file's folder)."""
        if not isinstance(doc, dict):
            raise FixtureError("fixture file is not a JSON object")
        replies = doc.get("replies", {})
        if not isinstance(replies, dict):
            raise FixtureError("\"replies\" is not an object")
        code = doc.get("unknown_code", DEFAULT_UNKNOWN_CODE)
        if not isinstance(code, int) or isinstance(code, bool):
            raise FixtureError("\"unknown_code\" is not an integer")
        try:
            users = parse_users(doc.get("users", []))
        except UserError as exc:
            raise FixtureError(str(exc)) from exc
        server_uid = doc.get("server_uid", DEFAULT_SERVER_UID)
        if not isinstance(server_uid, str) or not server_uid:
            raise FixtureError("\"server_uid\" is not a non-empty text")
        try:
            media = parse_section(doc.get("media", {}), base_dir)
        except ChannelError as exc:
            raise FixtureError(str(exc)) from exc
        return cls(replies, code, users, server_uid, media)

    @classmethod
    def load(cls, path: str) -> "Fixtures":
        try:
            with open(path, "r", encoding="utf-8") as handle:
                doc = json.load(handle)
        except (OSError, ValueError) as exc:
            raise FixtureError("cannot read fixture file %s: %s" % (path, exc)) from exc
        return cls.from_json(doc, os.path.dirname(os.path.abspath(path)))

    def set(self, command: str, entry: dict) -> None:
        if not isinstance(command, str) or not command:
            raise FixtureError("command name must be a non-empty string")
        self.replies[command] = check_entry(command, entry)

    def get(self, command: str) -> Optional[dict]:
        return self.replies.get(command)

    def remove(self, command: str) -> bool:
        return self.replies.pop(command, None) is not None

    def answer(self, payload: bytes) -> Answer:
        command, version = request_command(payload)
        entry = self.replies.get(command) if command is not None else None
        if entry is None:
            body = {"Version": version or "1.0", "Cmd": command or "", "Code": self.unknown_code}
            return Answer(dump_json(body), 0.0, known=False)
        delay = entry.get("delay_ms", 0) / 1000.0
        if entry.get("never_reply"):
            return Answer(None, delay)
        if "raw" in entry:
            return Answer(entry["raw"].encode("utf-8"), delay)
        reply = entry.get("reply", {})
        body = {"Version": reply.get("Version", version or "1.0"),
                "Cmd": reply.get("Cmd", command),
                "Code": reply.get("Code", 0)}
        for key, value in reply.items():
            if key not in body:
                body[key] = value
        return Answer(dump_json(body), delay)
