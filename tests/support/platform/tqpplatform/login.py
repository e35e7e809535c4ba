"""Logging users in and out: one-time login keys, the credential cipher, the
check of the login proof, the redirect to the SSL port (-4012) and forced
logouts.

Nothing here writes a password, a key or a proof to the log; the receive log
gets user names and result codes only.
"""

import base64
import binascii
import collections
import hashlib
import json
import logging
import secrets
from dataclasses import dataclass, field
from typing import Dict, Optional

log = logging.getLogger("platform")

DEFAULT_SHARED_KEY = "Qm7#vR2!pL9@wT4$kZ8%hN3^cX6&bJ1*yF5("
DEFAULT_SERVER_UID = "CMU_000000000001"

# What the message classes write for a number that was never set.
UNSET = -99999

CODE_OK = 0
CODE_MISSING_KEY = -1103
CODE_SSL_PORT = -4012
CODE_WRONG_USER = -7001
CODE_WRONG_PASSWORD = -7002
# "The user logged in again elsewhere": the reason of a forced logout when the
# command names none.
REASON_LOGGED_IN_ELSEWHERE = -6200

GET_KEY = "get_login_key"
LOGIN = "user_login"
LOGOUT = "user_logout"
LOGOUT_NOTICE = "notify_user_logout"
COMMANDS = (GET_KEY, LOGIN, LOGOUT)

# Keys a connection may hold at once; a client that keeps asking without
# logging in loses its oldest ones.
MAX_KEYS_PER_CONNECTION = 16
# The encoder breaks its Base64 text into lines of this many characters.
LINE_LENGTH = 72


# ---- the credential cipher ------------------------------------------------

def rc4(key: bytes, data: bytes) -> bytes:
    state = list(range(256))
    j = 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) & 0xFF
        state[i], state[j] = state[j], state[i]
    out = bytearray(len(data))
    i = j = 0
    for n, byte in enumerate(data):
        i = (i + 1) & 0xFF
        j = (j + state[i]) & 0xFF
        state[i], state[j] = state[j], state[i]
        out[n] = byte ^ state[(state[i] + state[j]) & 0xFF]
    return bytes(out)


def _cipher_key(shared_key: str) -> bytes:
    # The key's terminating NUL is part of the key schedule.
    return shared_key.encode("utf-8") + b"\0"


def encrypt_credential(text: str, shared_key: str) -> str:
    """RC4 over the text and one NUL byte, then Base64 with CR LF after every
    full line of 72 characters (the last one included)."""
    if not text:
        return ""
    cipher = rc4(_cipher_key(shared_key), text.encode("utf-8") + b"\0")
    encoded = base64.b64encode(cipher).decode("ascii")
    lines = [encoded[i:i + LINE_LENGTH] for i in range(0, len(encoded), LINE_LENGTH)]
    return "".join(line + "\r\n" if len(line) == LINE_LENGTH else line for line in lines)


def decrypt_credential(text: str, shared_key: str) -> Optional[str]:
    """The plain text of an enciphered credential, or None when it is not
    one.  Line breaks anywhere are ignored."""
    compact = "".join(text.split())
    if not compact:
        return None
    try:
        cipher = base64.b64decode(compact, validate=True)
    except (binascii.Error, ValueError):
        return None
    plain = rc4(_cipher_key(shared_key), cipher)
    plain = plain.split(b"\0", 1)[0]
    try:
        return plain.decode("utf-8")
    except UnicodeDecodeError:
        return None


def login_proof(enciphered_user: str, key: str, enciphered_password: str) -> str:
    digest = hashlib.md5()
    digest.update((enciphered_user + key + enciphered_password).encode("utf-8"))
    return digest.hexdigest()


# ---- users ----------------------------------------------------------------

class UserError(ValueError):
    pass


@dataclass(frozen=True)
class User:
    name: str
    password: str
    user_id: int


_USER_KEYS = {"name", "password", "id"}


def parse_users(doc) -> Dict[str, User]:
    """The "users" section of the fixture file: a list of
    {"name": text, "password": text, "id": integer}."""
    if not isinstance(doc, list):
        raise UserError("\"users\" is not a list")
    users: Dict[str, User] = {}
    for n, entry in enumerate(doc):
        if not isinstance(entry, dict):
            raise UserError("user %d is not an object" % n)
        unknown = set(entry) - _USER_KEYS
        if unknown:
            raise UserError("user %d has unknown keys %s" % (n, sorted(unknown)))
        name, password, user_id = entry.get("name"), entry.get("password"), entry.get("id")
        if not isinstance(name, str) or not name:
            raise UserError("user %d: \"name\" must be a non-empty text" % n)
        if not isinstance(password, str) or not password:
            raise UserError("user %r: \"password\" must be a non-empty text" % name)
        if not isinstance(user_id, int) or isinstance(user_id, bool):
            raise UserError("user %r: \"id\" must be an integer" % name)
        if name in users:
            raise UserError("user %r is listed twice" % name)
        users[name] = User(name, password, user_id)
    return users


# ---- per-connection state -------------------------------------------------

@dataclass
class LoginState:
    # Keys handed out on this connection and not used yet, oldest first.
    keys: "collections.OrderedDict[str, None]" = field(default_factory=collections.OrderedDict)
    user: Optional[User] = None

    def issue_key(self) -> str:
        key = secrets.token_hex(16)
        self.keys[key] = None
        while len(self.keys) > MAX_KEYS_PER_CONNECTION:
            self.keys.popitem(last=False)
        return key

    def take_key(self, key: str) -> bool:
        """True when the key was handed out here and not used before; it is
        used up either way."""
        return self.keys.pop(key, 0) is None


# ---- the service ----------------------------------------------------------

@dataclass
class Redirect:
    ssl_port: int
    # Logins still to be sent away; None: every one until switched off.
    remaining: Optional[int] = None


class LoginService:
    def __init__(self, fixtures, shared_key: str = DEFAULT_SHARED_KEY):
        """fixtures: where the users and the server UID are read, at each
        login (the reply table's Fixtures)."""
        self.fixtures = fixtures
        self.shared_key = shared_key
        self.redirect: Optional[Redirect] = None

    def answer(self, conn, command: str, version: Optional[str], payload: bytes) -> dict:
        """The reply body to one of COMMANDS on this connection."""
        data = _request_data(payload)
        if command == GET_KEY:
            code, extra = CODE_OK, {"Data": {"Key": conn.login.issue_key()}}
        elif command == LOGIN:
            code, extra = self._login(conn, data)
        else:
            code, extra = self._logout(conn, data), {}
        reply = {"Version": version or "1.0", "Cmd": command, "Code": code}
        reply.update(extra)
        return reply

    # ---- user_login -------------------------------------------------------

    def _login(self, conn, data):
        user, code, outcome, ssl_port = self._check_login(conn, data)
        if code == CODE_OK:
            conn.login.user = user
            log.info("connection %d: user %s logged in", conn.conn_id, user.name)
        else:
            log.info("connection %d: login refused with %d (%s)", conn.conn_id, code, outcome)
        details = {"user": user.name if user else None, "code": code, "outcome": outcome}
        if ssl_port is not None:
            details["ssl_port"] = ssl_port
        conn.platform.record(conn.conn_id, "login", **details)
        # Written as the reply class writes itself: all three keys always,
        # whatever the code, so that a client reading "UserID" as required
        # still sees the code.
        return code, {"Data": {"UserID": user.user_id if code == CODE_OK else UNSET,
                               "ServerUid": self.fixtures.server_uid if code == CODE_OK else "",
                               "SSLPort": ssl_port if ssl_port is not None else UNSET}}

    def _check_login(self, conn, data):
        """(user or None, code, outcome, SSL port or None)."""
        fields = _texts(data, ("User", "Value", "Key"))
        if fields is None:
            return None, CODE_MISSING_KEY, "bad_request", None
        enciphered_user, proof, key = fields
        key_known = conn.login.take_key(key)
        name = decrypt_credential(enciphered_user, self.shared_key)
        user = self.fixtures.users.get(name) if name is not None else None
        if self.redirect is not None and not conn.on_ssl_port:
            return user, CODE_SSL_PORT, "redirected", self._use_redirect()
        if user is None:
            return None, CODE_WRONG_USER, "unknown_user", None
        if not key_known:
            return user, CODE_WRONG_PASSWORD, "unknown_key", None
        expected = login_proof(encrypt_credential(user.name, self.shared_key), key,
                               encrypt_credential(user.password, self.shared_key))
        if not secrets.compare_digest(expected, proof):
            return user, CODE_WRONG_PASSWORD, "wrong_password", None
        return user, CODE_OK, "ok", None

    def _use_redirect(self) -> int:
        redirect = self.redirect
        if redirect.remaining is not None:
            redirect.remaining -= 1
            if redirect.remaining <= 0:
                self.redirect = None
        return redirect.ssl_port

    # ---- user_logout ------------------------------------------------------

    def _logout(self, conn, data) -> int:
        fields = _texts(data, ("User",))
        user = conn.login.user
        if fields is None:
            code = CODE_MISSING_KEY
        elif user is None or fields[0] != encrypt_credential(user.name, self.shared_key):
            code = CODE_WRONG_USER
        else:
            code = CODE_OK
            conn.login.user = None
            log.info("connection %d: user %s logged out", conn.conn_id, user.name)
        conn.platform.record(conn.conn_id, "logout", user=user.name if user else None, code=code)
        return code

    # ---- forced logout ----------------------------------------------------

    def force_logout(self, conn, reason: int) -> bool:
        """Tells a logged-in connection that its session is over; False when
        nobody is logged in on it."""
        user = conn.login.user
        if user is None or not conn.send_post(self.notice(user.name, reason)):
            return False
        conn.login.user = None
        log.info("connection %d: user %s logged out by the platform (%d)", conn.conn_id,
                 user.name, reason)
        conn.platform.record(conn.conn_id, "forced_logout", user=user.name, reason=reason)
        return True

    @staticmethod
    def notice(name: str, reason: int) -> bytes:
        # A push without "Code": the client reads it as the notice class, not
        # as a reply.
        body = {"Version": "1.0", "Cmd": LOGOUT_NOTICE, "Data": {"User": name, "Reason": reason}}
        return json.dumps(body, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def _request_data(payload: bytes):
    try:
        body = json.loads(payload.decode("utf-8"))
    except (UnicodeDecodeError, ValueError):
        return None
    return body.get("Data") if isinstance(body, dict) else None


def _texts(data, keys):
    """The text values of these keys of "Data", or None when one is missing
    or not a text."""
    if not isinstance(data, dict):
        return None
    values = tuple(data.get(key) for key in keys)
    return values if all(isinstance(v, str) for v in values) else None


# ---- the receive log ------------------------------------------------------

MASK = "***"


def mask_secrets(body):
    """The body with passwords, and the proof and key of a login request,
    replaced by MASK."""
    if isinstance(body, dict) and body.get("Cmd") == LOGIN and isinstance(body.get("Data"), dict):
        body = dict(body)
        body["Data"] = {k: _masked(v) if k in ("Value", "Key") else v
                        for k, v in body["Data"].items()}
    return _mask_passwords(body)


def _masked(value):
    return MASK if value not in ("", None) else value


def _mask_passwords(value):
    if isinstance(value, dict):
        return {k: _masked(v) if _is_password_key(k) else _mask_passwords(v)
                for k, v in value.items()}
    if isinstance(value, list):
        return [_mask_passwords(v) for v in value]
    return value


def _is_password_key(key: str) -> bool:
    lowered = key.lower()
    return "password" in lowered or "pwd" in lowered
