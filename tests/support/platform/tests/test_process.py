"""The platform as the C++ tests run it: a separate process started from the
command line."""

import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from tqpplatform import wire
from tqpplatform.wire import Message
from tests.test_login import client_encrypt, client_proof

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                      "tqp_platform.py")
WAIT = 10.0


def wait_for_file(path, process):
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        if os.path.exists(path):
            with open(path) as handle:
                return int(handle.read())
        if process.poll() is not None:
            raise AssertionError("platform ended early: %s" % process.stderr.read())
        time.sleep(0.02)
    raise AssertionError("no port file")


def read_message(sock, decoder):
    # One read can bring several messages: the ones after the first wait on
    # the decoder for the next call.
    pending = decoder.__dict__.setdefault("_pending", [])
    while True:
        while pending:
            item = pending.pop(0)
            if isinstance(item, wire.Message) and not item.is_heartbeat():
                return item
        data = sock.recv(65536)
        if not data:
            raise AssertionError("connection closed")
        pending.extend(decoder.feed(data))


class ProcessTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def start(self, *extra, stdin=subprocess.DEVNULL):
        process = subprocess.Popen([sys.executable, SCRIPT, *extra], stdin=stdin,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(self.stop, process)
        return process

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.kill()
        process.wait()
        for stream in (process.stdin, process.stdout, process.stderr):
            if stream is not None and not stream.closed:
                stream.close()

    def test_ports_fixtures_control_and_sigterm(self):
        with open(self.path("fixtures.json"), "w") as handle:
            json.dump({"unknown_code": -42,
                       "replies": {"get_user": {"reply": {"Code": 0, "Data": {"Name": "a"}}}}},
                      handle)
        process = self.start("--port-file", self.path("port"), "--control-port-file",
                             self.path("control"), "--fixtures", self.path("fixtures.json"))
        port = wait_for_file(self.path("port"), process)
        control_port = wait_for_file(self.path("control"), process)

        sock = socket.create_connection(("127.0.0.1", port), timeout=WAIT)
        decoder = wire.StreamDecoder()
        for cseq, cmd, code in [(1, "get_user", 0), (2, "other", -42)]:
            sock.sendall(Message(msg_type=wire.REQUEST, session_ctrl=2, cseq=cseq,
                                 payload=json.dumps({"Cmd": cmd}).encode()).encode())
            reply = read_message(sock, decoder)
            self.assertEqual((reply.cseq, json.loads(reply.payload)["Code"]), (cseq, code))

        control = socket.create_connection(("127.0.0.1", control_port), timeout=WAIT)
        lines = control.makefile("rw")
        lines.write('{"cmd":"post","text":"{\\"Cmd\\":\\"x\\"}"}\n')
        lines.flush()
        self.assertTrue(json.loads(lines.readline())["ok"])
        self.assertEqual(read_message(sock, decoder).payload, b'{"Cmd":"x"}')

        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(WAIT), 0)
        self.assertEqual(sock.recv(100), b"")  # the platform closed the connection
        sock.close()
        control.close()

    def test_stdin_control_and_end_of_input(self):
        process = self.start("--stdin-control", "--port-file", self.path("port"),
                             stdin=subprocess.PIPE)
        port = wait_for_file(self.path("port"), process)
        process.stdin.write('{"cmd":"ping"}\n')
        process.stdin.flush()
        self.assertEqual(json.loads(process.stdout.readline()), {"ok": True, "port": port})
        process.stdin.close()
        self.assertEqual(process.wait(WAIT), 0)

    def test_bad_fixture_file_is_refused(self):
        with open(self.path("bad.json"), "w") as handle:
            handle.write('{"replies": {"x": {"reply": 3}}}')
        process = self.start("--fixtures", self.path("bad.json"))
        self.assertEqual(process.wait(WAIT), 2)
        self.assertIn("not an object", process.stderr.read())

    def test_login_with_users_shared_key_and_redirect_port(self):
        shared_key = "Zz9!" * 9
        with open(self.path("fixtures.json"), "w") as handle:
            json.dump({"users": [{"name": "viewer", "password": "pa55-word", "id": 9}],
                       "server_uid": "CMU_00000000000A"}, handle)
        process = self.start("--port-file", self.path("port"), "--control-port-file",
                             self.path("control"), "--redirect-port-file", self.path("ssl"),
                             "--fixtures", self.path("fixtures.json"), "--shared-key",
                             shared_key, "--log-level", "debug")
        port = wait_for_file(self.path("port"), process)
        ssl_port = wait_for_file(self.path("ssl"), process)
        self.assertNotEqual(port, ssl_port)
        control = socket.create_connection(("127.0.0.1", wait_for_file(self.path("control"),
                                                                        process)), timeout=WAIT)
        lines = control.makefile("rw")
        lines.write('{"cmd":"redirect"}\n{"cmd":"ping"}\n')
        lines.flush()
        self.assertEqual(json.loads(lines.readline())["ssl_port"], ssl_port)
        self.assertEqual(json.loads(lines.readline())["redirect_port"], ssl_port)

        def exchange(sock, decoder, cseq, cmd, data=None):
            payload = {"Version": "1.0", "Cmd": cmd}
            if data is not None:
                payload["Data"] = data
            sock.sendall(Message(msg_type=wire.REQUEST, session_ctrl=2, cseq=cseq,
                                 payload=json.dumps(payload).encode()).encode())
            return json.loads(read_message(sock, decoder).payload)

        results, secrets_sent = [], [shared_key, "pa55-word"]
        for target in (port, ssl_port):
            sock = socket.create_connection(("127.0.0.1", target), timeout=WAIT)
            decoder = wire.StreamDecoder()
            key = exchange(sock, decoder, 1, "get_login_key")["Data"]["Key"]
            proof = client_proof("viewer", key, "pa55-word", shared_key)
            reply = exchange(sock, decoder, 2, "user_login",
                             {"User": client_encrypt("viewer", shared_key), "Type": 1,
                              "Token": "", "Value": proof, "Key": key, "Forced": True,
                              "AuthenticationType": 0})
            results.append((reply["Code"], reply["Data"]))
            secrets_sent += [key, proof]
            sock.close()
        self.assertEqual(results, [(-4012, {"UserID": -99999, "ServerUid": "",
                                            "SSLPort": ssl_port}),
                                   (0, {"UserID": 9, "ServerUid": "CMU_00000000000A",
                                        "SSLPort": -99999})])
        lines.write('{"cmd":"shutdown"}\n')
        lines.flush()
        self.assertEqual(process.wait(WAIT), 0)
        control.close()
        stderr = process.stderr.read()
        self.assertIn("user viewer logged in", stderr)
        for secret in secrets_sent:
            self.assertNotIn(secret, stderr)

    def test_bad_shared_key_is_refused_without_showing_it(self):
        process = self.start("--shared-key", "Qx7\tWv9")
        self.assertEqual(process.wait(WAIT), 2)
        stderr = process.stderr.read()
        self.assertIn("--shared-key", stderr)
        self.assertNotIn("Qx7", stderr)


if __name__ == "__main__":
    unittest.main()
