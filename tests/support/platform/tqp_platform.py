#!/usr/bin/env python3
"""Starts the test platform.  See README.md in this folder."""

import argparse
import asyncio
import logging
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tqpplatform.channels import MEDIA_SESSION_DEFAULT, MEDIA_SESSIONS  # noqa: E402
from tqpplatform.connection import Timing  # noqa: E402
from tqpplatform.control import ControlHandler, ControlServer, serve_stdin  # noqa: E402
from tqpplatform.fixtures import FixtureError, Fixtures  # noqa: E402
from tqpplatform.login import DEFAULT_SHARED_KEY  # noqa: E402
from tqpplatform.server import Platform  # noqa: E402

log = logging.getLogger("platform")


def positive(text: str) -> float:
    value = float(text)
    if value <= 0:
        raise argparse.ArgumentTypeError("must be greater than 0")
    return value


def non_negative(text: str) -> float:
    value = float(text)
    if value < 0:
        raise argparse.ArgumentTypeError("must not be negative")
    return value


def shared_key(text: str) -> str:
    if not text or not all(" " <= c <= "~" for c in text):
        raise argparse.ArgumentTypeError("must be printable ASCII, not empty")
    return text


def port_number(text: str) -> int:
    value = int(text)
    if not 0 <= value <= 65535:
        raise argparse.ArgumentTypeError("must be 0 to 65535")
    return value


def parse_args(argv):
    parser = argparse.ArgumentParser(description="TQP test platform on 127.0.0.1")
    parser.add_argument("--port", type=int, default=0, help="TQP port (0: a free one)")
    parser.add_argument("--port-file", help="file that receives the bound TQP port")
    parser.add_argument("--control-port", type=int, default=0,
                        help="control port (0: a free one)")
    parser.add_argument("--control-port-file", help="file that receives the bound control port")
    parser.add_argument("--stdin-control", action="store_true",
                        help="also read control commands from stdin; end of stdin stops")
    parser.add_argument("--redirect-port", type=port_number,
                        help="also listen here for logins redirected with -4012 (0: a free port)")
    parser.add_argument("--redirect-port-file",
                        help="file that receives the bound redirect port (alone: a free one)")
    parser.add_argument("--shared-key", type=shared_key, default=DEFAULT_SHARED_KEY,
                        help="key of the credential cipher (default: the system's)")
    parser.add_argument("--fixtures", help="JSON reply table and users")
    parser.add_argument("--second", type=positive, default=0.6,
                        help="real seconds per protocol second (default 0.6)")
    parser.add_argument("--heartbeat-interval", type=positive, default=20,
                        help="protocol seconds between heartbeat requests (default 20)")
    parser.add_argument("--heartbeat-timeout", type=positive, default=120,
                        help="protocol seconds of silence before a time-out (default 120)")
    parser.add_argument("--media-dir",
                        help="folder of media files named after channel UIDs (<uid>.h264 ...)")
    parser.add_argument("--media-rate", type=non_negative, default=1.0,
                        help="pace of the streams: 1 real time, 0 as fast as the connection takes")
    parser.add_argument("--media-session", choices=MEDIA_SESSIONS, default=MEDIA_SESSION_DEFAULT,
                        help="session id of sent media: default (0) or stream (the stream's own)")
    parser.add_argument("--log-level", default="warning",
                        choices=["debug", "info", "warning", "error"])
    return parser.parse_args(argv)


def write_port_file(path: str, port: int) -> None:
    # Written whole and renamed, so a reader never sees half a number.
    temp = "%s.%d.tmp" % (path, os.getpid())
    with open(temp, "w", encoding="ascii") as handle:
        handle.write("%d\n" % port)
    os.replace(temp, path)


async def run(args) -> int:
    try:
        fixtures = Fixtures.load(args.fixtures) if args.fixtures else Fixtures()
    except FixtureError as exc:
        log.error("%s", exc)
        return 2
    timing = Timing(second=args.second, heartbeat_interval=args.heartbeat_interval,
                    heartbeat_timeout=args.heartbeat_timeout)
    if args.media_dir and not os.path.isdir(args.media_dir):
        log.error("--media-dir %s is not a folder", args.media_dir)
        return 2
    platform = Platform(fixtures, timing, args.shared_key, media_dir=args.media_dir,
                        media_rate=args.media_rate, media_session=args.media_session)
    stopped = asyncio.Event()
    handler = ControlHandler(platform, stopped.set)
    control = ControlServer(handler)
    try:
        redirect_port = args.redirect_port
        if redirect_port is None and args.redirect_port_file:
            redirect_port = 0
        await platform.start(args.port, redirect_port)
        await control.start(args.control_port)
    except OSError as exc:
        log.error("cannot listen: %s", exc)
        await control.stop()
        await platform.stop()
        return 1
    loop = asyncio.get_running_loop()
    for signum in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(signum, stopped.set)
    stdin_task = None
    if args.stdin_control:
        stdin_task = asyncio.ensure_future(serve_stdin(handler, stopped.set))
    if args.control_port_file:
        write_port_file(args.control_port_file, control.port)
    if args.redirect_port_file and platform.redirect_port is not None:
        write_port_file(args.redirect_port_file, platform.redirect_port)
    if args.port_file:
        write_port_file(args.port_file, platform.port)
    log.info("platform on port %d, control on port %d", platform.port, control.port)
    await stopped.wait()
    if stdin_task is not None:
        stdin_task.cancel()
    await control.stop()
    await platform.stop()
    log.info("platform stopped")
    return 0


def main(argv=None) -> int:
    args = parse_args(argv)
    logging.basicConfig(level=getattr(logging, args.log_level.upper()), stream=sys.stderr,
                        format="%(asctime)s platform %(levelname)s: %(message)s")
    return asyncio.run(run(args))


if __name__ == "__main__":
    sys.exit(main())
