"""Logging in and out: keys, the proof check, failure codes, the redirect to
the SSL port and forced logouts, over real loopback sockets.

The client side of the exchange (cipher, proof) is written here again, apart
from the platform's own helpers, so that a fault in one shows against the
other."""

import asyncio
import base64
import hashlib
import json
import unittest

from tqpplatform import login, wire
from tqpplatform.connection import Timing
from tqpplatform.control import ControlHandler
from tqpplatform.fixtures import FixtureError, Fixtures
from tqpplatform.server import Platform
from tqpplatform.wire import RouteHead, RouteInfo
from tests.platform_case import REPLIES, PlatformCase
from tests.tqp_client import body

SHARED_KEY = "Qm7#vR2!pL9@wT4$kZ8%hN3^cX6&bJ1*yF5("
USERS = [{"name": "admin", "password": "S3cret-pass", "id": 1},
         {"name": "operator", "password": "other one", "id": 42}]


def client_rc4(key: bytes, data: bytes) -> bytes:
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    i = j = 0
    out = []
    for byte in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


def client_encrypt(text: str, key: str = SHARED_KEY) -> str:
    """RC4 keyed with the key and its NUL over the text and its NUL, Base64,
    CR LF after every 72 characters."""
    if not text:
        return ""
    encoded = base64.b64encode(client_rc4(key.encode() + b"\0", text.encode() + b"\0")).decode()
    out = ""
    while len(encoded) >= 72:
        out += encoded[:72] + "\r\n"
        encoded = encoded[72:]
    return out + encoded


def client_proof(user: str, key: str, password: str, shared_key: str = SHARED_KEY) -> str:
    text = client_encrypt(user, shared_key) + key + client_encrypt(password, shared_key)
    return hashlib.md5(text.encode()).hexdigest()


def login_data(user, password, key, shared_key=SHARED_KEY, **extra):
    data = {"User": client_encrypt(user, shared_key), "Type": 1, "Token": "",
            "Value": client_proof(user, key, password, shared_key), "Key": key, "Forced": True,
            "IP": "127.0.0.1", "Port": 9000, "AuthenticationType": 0}
    data.update(extra)
    return data


def key_request_route(client):
    # The route head the key request travels with: one entry, route type 1.
    return RouteHead("", "", 0, 1, 0, [RouteInfo("CU_0000000000AB1", client.local_port)])


async def get_key(client) -> str:
    reply = await client.request("get_login_key", ctrl=wire.CTRL_NONE,
                                 route=key_request_route(client),
                                 body={"Version": "1.0", "Cmd": "get_login_key"})
    answer = body(reply)
    assert answer["Code"] == 0, answer
    assert reply.ext_mark == 1 and reply.route.route_type == 1
    return answer["Data"]["Key"]


async def log_in(client, user="admin", password="S3cret-pass", **extra) -> dict:
    key = await get_key(client)
    reply = await client.request("user_login", data=login_data(user, password, key, **extra))
    return body(reply)


class CipherTest(unittest.TestCase):
    def test_rc4_against_a_published_vector(self):
        for rc4 in (client_rc4, login.rc4):
            self.assertEqual(rc4(b"Key", b"Plaintext").hex(), "bbf316e8d940af0ad3")

    def test_cipher_text_shape_and_round_trip(self):
        cases = [("", ""), ("0123456789", None), ("x" * 53, None), ("admin", None),
                 ("y" * 107, None), ("\u00e9t\u00e9", None)]
        for text, expected in cases:
            with self.subTest(length=len(text)):
                mine = client_encrypt(text)
                self.assertEqual(login.encrypt_credential(text, SHARED_KEY), mine)
                if expected is not None:
                    self.assertEqual(mine, expected)
                    continue
                self.assertEqual(login.decrypt_credential(mine, SHARED_KEY), text)
        self.assertEqual(len(client_encrypt("0123456789")), 16)
        fifty_three = client_encrypt("z" * 53)
        self.assertEqual((len(fifty_three), fifty_three[-2:]), (74, "\r\n"))
        self.assertEqual(client_encrypt("z" * 107).count("\r\n"), 2)  # 108 bytes: 144 chars

    def test_other_shared_key_gives_other_text(self):
        other = "A" * 36
        self.assertNotEqual(client_encrypt("admin", other), client_encrypt("admin"))
        self.assertNotEqual(login.decrypt_credential(client_encrypt("admin", other), SHARED_KEY),
                            "admin")
        self.assertIsNone(login.decrypt_credential("not base64 !", SHARED_KEY))

    def test_users_section_is_checked(self):
        good = Fixtures.from_json({"users": USERS, "server_uid": "CMU_0000000000FF"})
        self.assertEqual((good.users["operator"].user_id, good.server_uid),
                         (42, "CMU_0000000000FF"))
        bad = [{"users": {}}, {"users": [{"name": "a", "password": "p"}]},
               {"users": [{"name": "", "password": "p", "id": 1}]},
               {"users": [{"name": "a", "password": "p", "id": 1, "pwd": "x"}]},
               {"users": [USERS[0], USERS[0]]}, {"server_uid": 5}]
        for doc in bad:
            with self.subTest(doc=doc):
                with self.assertRaises(FixtureError):
                    Fixtures.from_json(doc)


class LoginCase(PlatformCase):
    shared_key = SHARED_KEY

    async def asyncSetUp(self):
        fixtures = Fixtures.from_json({"replies": REPLIES, "users": USERS})
        self.platform = Platform(fixtures, Timing(second=self.second), self.shared_key)
        await self.platform.start(0, redirect_port=0)
        self.control = ControlHandler(self.platform, lambda: None)
        self.clients = []

    def user_of(self, client):
        return self.conn_of(client).login.user

    def login_events(self, event="login"):
        return [(e["user"], e["code"]) + ((e["outcome"],) if event == "login" else ())
                for e in self.log_entries(event)]


class LoginTest(LoginCase):
    async def test_full_exchange(self):
        client = await self.client()
        key = await get_key(client)
        self.assertRegex(key, "^[0-9a-f]{32}$")
        reply = await client.request("user_login", data=login_data("operator", "other one", key))
        self.assertEqual(reply.payload.decode(),
                         '{"Version":"1.0","Cmd":"user_login","Code":0,"Data":{"UserID":42,'
                         '"ServerUid":"CMU_000000000001","SSLPort":-99999}}')
        self.assertEqual(self.user_of(client).name, "operator")
        self.assertEqual(self.ctl(cmd="connections")["connections"][0]["user"], "operator")
        self.assertEqual(self.login_events(), [("operator", 0, "ok")])
        # Requests after the login are answered from the table as before.
        self.assertEqual(body(await client.request("get_device"))["Code"], 0)

    async def test_repeated_login_after_a_reconnection(self):
        # The repeated login may leave out the address and port and send the
        # authentication type unset; the platform checks the proof alone.
        first = await self.client()
        self.assertEqual((await log_in(first))["Code"], 0)
        self.ctl(cmd="close", peer_port=first.local_port)
        await first.wait_closed()
        again = await self.client()
        key = await get_key(again)
        data = login_data("admin", "S3cret-pass", key, AuthenticationType=-99999)
        del data["IP"], data["Port"]
        reply = await again.request("user_login", data=data)
        self.assertEqual(body(reply)["Data"]["UserID"], 1)

    async def test_every_key_is_new(self):
        client = await self.client()
        keys = {await get_key(client) for _ in range(5)}
        self.assertEqual(len(keys), 5)

    async def test_refusals(self):
        one, two = await self.client(), await self.client()
        other_key = await get_key(two)
        cases = [
            ("wrong password", "admin", "S3cret-Pass", None, -7002, "wrong_password"),
            ("unknown user", "nobody", "S3cret-pass", None, -7001, "unknown_user"),
            ("user name in another case", "Admin", "S3cret-pass", None, -7001, "unknown_user"),
            ("key of another connection", "admin", "S3cret-pass", other_key, -7002,
             "unknown_key"),
            ("key never handed out", "admin", "S3cret-pass", "0" * 32, -7002, "unknown_key"),
        ]
        for what, user, password, key, code, outcome in cases:
            with self.subTest(what):
                start = self.ctl(cmd="log")["next"]
                key = key or await get_key(one)
                answer = body(await one.request("user_login",
                                                data=login_data(user, password, key)))
                self.assertEqual(answer["Code"], code)
                self.assertEqual(answer["Data"], {"UserID": -99999, "ServerUid": "",
                                                  "SSLPort": -99999})
                event = [e for e in self.ctl(cmd="log", since=start)["entries"]
                         if e["event"] == "login"]
                self.assertEqual([(e["code"], e["outcome"]) for e in event], [(code, outcome)])
                self.assertIsNone(self.user_of(one))

    async def test_key_is_used_up_by_any_login(self):
        client = await self.client()
        key = await get_key(client)
        good = login_data("admin", "S3cret-pass", key)
        wrong = login_data("admin", "nope", key)
        self.assertEqual(body(await client.request("user_login", data=wrong))["Code"], -7002)
        self.assertEqual(body(await client.request("user_login", data=good))["Code"], -7002)
        key = await get_key(client)
        good = login_data("admin", "S3cret-pass", key)
        self.assertEqual(body(await client.request("user_login", data=good))["Code"], 0)
        self.assertEqual(body(await client.request("user_login", data=good))["Code"], -7002)
        self.assertEqual([e[2] for e in self.login_events()],
                         ["wrong_password", "unknown_key", "ok", "unknown_key"])

    async def test_proof_must_cover_the_exact_cipher_text(self):
        client = await self.client()
        long_name = "u" * 60  # its cipher text has a line break
        self.platform.fixtures.users[long_name] = login.User(long_name, "pw", 7)
        key = await get_key(client)
        # The same user name without the line break still deciphers, but the
        # proof no longer matches the platform's own cipher text.
        compact = client_encrypt(long_name).replace("\r\n", "")
        proof = hashlib.md5((compact + key + client_encrypt("pw")).encode()).hexdigest()
        data = login_data(long_name, "pw", key, User=compact, Value=proof)
        self.assertEqual(body(await client.request("user_login", data=data))["Code"], -7002)
        self.assertEqual((await log_in(client, long_name, "pw"))["Code"], 0)
        self.assertEqual(self.user_of(client).user_id, 7)

    async def test_malformed_login_requests(self):
        client = await self.client()
        key = await get_key(client)
        cases = [{"User": client_encrypt("admin"), "Key": key},
                 {"User": client_encrypt("admin"), "Value": 5, "Key": key}, None]
        for data in cases:
            with self.subTest(data=data):
                payload = {"Version": "1.0", "Cmd": "user_login"}
                if data is not None:
                    payload["Data"] = data
                answer = body(await client.request("user_login", body=payload))
                self.assertEqual(answer["Code"], -1103)

    async def test_login_on_a_second_connection_keeps_the_first(self):
        one, two = await self.client(), await self.client()
        self.assertEqual((await log_in(one))["Code"], 0)
        self.assertEqual((await log_in(two))["Code"], 0)
        await self.assert_nothing_arrives(one, 0.1)
        self.assertEqual((self.user_of(one).name, self.user_of(two).name), ("admin", "admin"))

    async def test_version_of_the_request_is_echoed(self):
        client = await self.client()
        reply = await client.request("get_login_key", body={"Version": "2.1",
                                                             "Cmd": "get_login_key"})
        self.assertEqual(body(reply)["Version"], "2.1")


class ReceiveLogMaskTest(LoginCase):
    async def test_proof_key_and_passwords_are_masked(self):
        client = await self.client()
        await log_in(client)
        await client.request("modify_user_password",
                             data={"UserID": 1, "OldPassword": "a", "NewPwd": "b",
                                   "List": [{"AuthPwd": "c", "Name": "n"}], "Value": "kept"})
        messages = {e["cmd"]: e["body"] for e in self.log_entries("message")}
        data = messages["user_login"]["Data"]
        self.assertEqual((data["Value"], data["Key"]), ("***", "***"))
        self.assertEqual(data["User"], client_encrypt("admin"))
        self.assertEqual((data["IP"], data["Port"], data["AuthenticationType"]),
                         ("127.0.0.1", 9000, 0))
        other = messages["modify_user_password"]["Data"]
        self.assertEqual(other, {"UserID": 1, "OldPassword": "***", "NewPwd": "***",
                                 "List": [{"AuthPwd": "***", "Name": "n"}], "Value": "kept"})
        text = json.dumps(self.log_entries())
        self.assertNotIn("S3cret-pass", text)


class TableOverLoginTest(LoginCase):
    async def test_table_entries_delay_drop_or_replace_the_login_replies(self):
        client = await self.client()
        self.ctl(cmd="set_reply", command="get_login_key", never_reply=True)
        client.send_request("get_login_key")
        await self.assert_nothing_arrives(client, 0.2)

        self.ctl(cmd="set_reply", command="get_login_key", delay_ms=150)
        started = asyncio.get_running_loop().time()
        key = await get_key(client)
        self.assertGreaterEqual(asyncio.get_running_loop().time() - started, 0.14)
        self.ctl(cmd="remove_reply", command="get_login_key")

        canned = {"Code": -7006, "Data": {"UserID": -99999, "ServerUid": "", "SSLPort": -99999}}
        self.ctl(cmd="set_reply", command="user_login", reply=canned)
        answer = body(await client.request("user_login",
                                           data=login_data("admin", "S3cret-pass", key)))
        self.assertEqual(answer["Code"], -7006)
        self.assertIsNone(self.user_of(client))
        self.ctl(cmd="remove_reply", command="user_login")
        # The canned reply did not use the key up.
        answer = body(await client.request("user_login",
                                           data=login_data("admin", "S3cret-pass", key)))
        self.assertEqual(answer["Code"], 0)

    async def test_requests_before_login_are_answered_from_the_table(self):
        client = await self.client()
        self.assertEqual(body(await client.request("get_device"))["Code"], 0)
        self.assertEqual(body(await client.request("fails"))["Code"], -7002)


class RedirectTest(LoginCase):
    async def ssl_client(self):
        return await self.client_on(self.platform.redirect_port)

    async def client_on(self, port):
        from tests.tqp_client import TqpClient
        client = await TqpClient().connect(port)
        self.clients.append(client)
        await self.until(lambda: self.platform.select(peer_port=client.local_port))
        return client

    async def test_redirect_and_login_on_the_ssl_port(self):
        ssl_port = self.platform.redirect_port
        self.assertEqual(self.ctl(cmd="ping")["redirect_port"], ssl_port)
        self.assertEqual(self.ctl(cmd="redirect")["ssl_port"], ssl_port)
        plain = await self.client()
        answer = await log_in(plain)
        self.assertEqual(answer["Code"], -4012)
        self.assertEqual(answer["Data"], {"UserID": -99999, "ServerUid": "",
                                          "SSLPort": ssl_port})
        self.assertIsNone(self.user_of(plain))
        # Even a wrong password is sent away first.
        self.assertEqual((await log_in(plain, password="wrong"))["Code"], -4012)

        secure = await self.ssl_client()
        self.assertEqual((await log_in(secure))["Code"], 0)
        self.assertEqual((await log_in(secure, password="wrong"))["Code"], -7002)
        described = {c["conn"]: c for c in self.ctl(cmd="connections")["connections"]}
        self.assertTrue(described[self.conn_of(secure).conn_id]["redirect_port"])
        self.assertFalse(described[self.conn_of(plain).conn_id]["redirect_port"])
        outcomes = [e["outcome"] for e in self.log_entries("login")]
        self.assertEqual(outcomes, ["redirected", "redirected", "ok", "wrong_password"])

        self.ctl(cmd="redirect", on=False)
        self.assertEqual((await log_in(plain))["Code"], 0)

    async def test_counted_redirect_to_another_port(self):
        self.ctl(cmd="redirect", ssl_port=1, count=2)
        client = await self.client()
        codes = [(await log_in(client))["Code"] for _ in range(3)]
        self.assertEqual(codes, [-4012, -4012, 0])
        self.assertEqual(self.log_entries("login")[0]["ssl_port"], 1)

    async def test_redirect_port_closes_and_opens_again(self):
        port = self.platform.redirect_port
        reply = self.ctl(cmd="redirect_port", open=False)
        self.assertEqual((reply["redirect_port"], reply["open"]), (port, False))
        with self.assertRaises(ConnectionRefusedError):
            await asyncio.open_connection("127.0.0.1", port)
        self.assertTrue(self.ctl(cmd="redirect_port")["open"])
        secure = await self.ssl_client()
        self.assertEqual((await log_in(secure))["Code"], 0)

    async def test_bad_redirect_commands(self):
        for request in ({"ssl_port": 0}, {"ssl_port": "x"}, {"count": 0}, {"on": 1}):
            with self.subTest(request=request):
                self.ctl_error(cmd="redirect", **request)


class NoRedirectPortTest(PlatformCase):
    def test_redirect_needs_a_port(self):
        self.assertNotIn("redirect_port", self.ctl(cmd="ping"))
        self.assertIn("ssl_port", self.ctl_error(cmd="redirect"))
        self.assertIn("--redirect-port", self.ctl_error(cmd="redirect_port", open=False))
        self.assertEqual(self.ctl(cmd="redirect", ssl_port=5000)["ssl_port"], 5000)


class LogoutTest(LoginCase):
    async def test_logout(self):
        client = await self.client()
        self.assertEqual((await log_in(client))["Code"], 0)
        wrong = await client.request("user_logout", data={"User": client_encrypt("operator")})
        self.assertEqual(body(wrong)["Code"], -7001)
        self.assertEqual(self.user_of(client).name, "admin")
        reply = await client.request("user_logout", data={"User": client_encrypt("admin")})
        self.assertEqual(reply.payload.decode(),
                         '{"Version":"1.0","Cmd":"user_logout","Code":0}')
        self.assertIsNone(self.user_of(client))
        again = await client.request("user_logout", data={"User": client_encrypt("admin")})
        self.assertEqual(body(again)["Code"], -7001)
        missing = await client.request("user_logout", data={})
        self.assertEqual(body(missing)["Code"], -1103)
        self.assertEqual(self.login_events("logout"),
                         [("admin", -7001), ("admin", 0), (None, -7001), (None, -1103)])
        # The connection stays and can log in again.
        self.assertEqual((await log_in(client, "operator", "other one"))["Code"], 0)

    async def test_logout_request_as_the_sdk_sends_it(self):
        client = await self.client()
        await log_in(client)
        route = RouteHead("", "", 0, 2, 0, [RouteInfo("CU_0000000000AB1", client.local_port)])
        reply = await client.request("user_logout", ctrl=wire.CTRL_NONE, route=route,
                                     data={"User": client_encrypt("admin")})
        self.assertEqual((body(reply)["Code"], reply.route.route_type), (0, 2))


class ForcedLogoutTest(LoginCase):
    async def test_forced_logout_push(self):
        one, two, idle = await self.client(), await self.client(), await self.client()
        await log_in(one)
        await log_in(two, "operator", "other one")
        sent = self.ctl(cmd="force_logout", user="admin", reason=-6206)["connections"]
        self.assertEqual(sent, [self.conn_of(one).conn_id])
        post = await one.next_message()
        self.assertEqual((post.msg_type, post.session_ctrl, post.session_id),
                         (wire.POST, wire.CTRL_IN_SESSION, 0))
        self.assertEqual(post.payload.decode(),
                         '{"Version":"1.0","Cmd":"notify_user_logout",'
                         '"Data":{"User":"admin","Reason":-6206}}')
        self.assertIsNone(self.user_of(one))
        await self.assert_nothing_arrives(two, 0.1)
        await self.assert_nothing_arrives(idle, 0.1)

        # Nobody left under that name; the default reason; everyone else.
        self.assertEqual(self.ctl(cmd="force_logout", user="admin")["connections"], [])
        self.assertEqual(self.ctl(cmd="force_logout")["connections"],
                         [self.conn_of(two).conn_id])
        self.assertEqual(json.loads((await two.next_message()).payload)["Data"]["Reason"], -6200)
        self.assertEqual([(e["user"], e["reason"]) for e in self.log_entries("forced_logout")],
                         [("admin", -6206), ("operator", -6200)])

    async def test_forced_logout_then_close(self):
        client = await self.client()
        await log_in(client)
        self.ctl(cmd="force_logout", peer_port=client.local_port, close=True)
        post = await client.next_message()
        self.assertEqual(json.loads(post.payload)["Cmd"], "notify_user_logout")
        await client.wait_closed()


if __name__ == "__main__":
    unittest.main()
