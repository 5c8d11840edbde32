#!/usr/bin/python3
"""FTP test server for the upload tests.

A real FTP server (pyftpdlib) on 127.0.0.1 that serves one folder to the users
given on the command line, optionally with explicit TLS (AUTH TLS), and that can
be told to break an upload on purpose. Its first line on standard output is its
address, ftp://127.0.0.1:PORT; it serves until SIGTERM or SIGINT and then exits
with status 0.

  ftpserver.py --root DIR [--user NAME:PASSWORD:PERMS ...] [--anonymous PERMS]
               [--tls CERT KEY] [--log FILE] [--cut-after BYTES] [--drop-partial]
               [--read-limit BYTES]

  --user         a login; PERMS are pyftpdlib's permission letters
                 ("elradfmwMT" for everything, "elr" for read only). The
                 password may hold ":"; the user name may not.
  --anonymous    allow anonymous logins with these permissions.
  --tls          offer TLS on the control and data connections (explicit FTPS);
                 plain connections stay allowed.
  --log FILE     append one line per command received ("STOR name", "PASS ***":
                 passwords are never written) and per upload finished
                 ("received NAME BYTES" or "incomplete NAME BYTES", NAME relative
                 to the root, BYTES the size of the file afterwards).
  --cut-after N  the first upload stops being stored after N bytes of data: what
                 came so far stays in the file, the data connection is closed
                 and the command answered 426. Later uploads are left alone.
  --drop-partial a broken upload leaves no file (the server deletes it).
  --read-limit N a slow link: uploads are read at most N bytes a second (plain
                 data connections only).
"""

import argparse
import logging
import os
import signal
import sys
import warnings

from OpenSSL import SSL
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


class CommandLog:
    """Appends lines to the log file, flushed at once so tests see them."""

    def __init__(self, path):
        self._file = open(path, "a", encoding="utf-8", buffering=1) if path else None

    def write(self, line):
        if self._file:
            self._file.write(line.replace("\n", "\\n").replace("\r", "\\r") + "\n")
            self._file.flush()


class CutState:
    """The --cut-after fault: armed until the first upload is cut."""

    limit = None
    armed = False


class CuttingFile:
    """A file opened for an upload that accepts only CutState.limit bytes."""

    def __init__(self, fileobj, limit):
        self._file = fileobj
        self._left = limit

    def write(self, data):
        if len(data) <= self._left:
            self._left -= len(data)
            return self._file.write(data)
        self._file.write(data[: self._left])
        self._left = 0
        self._file.flush()
        # The data handler turns this into "426 ...; transfer aborted." and
        # closes the data connection with the rest of the data unread.
        raise OSError(104, "Connection cut by the test server")

    def __getattr__(self, name):
        return getattr(self._file, name)


class TestFS(AbstractedFS):
    def open(self, filename, mode):
        fileobj = super().open(filename, mode)
        if CutState.armed and any(c in mode for c in "wa+"):
            CutState.armed = False
            return CuttingFile(fileobj, CutState.limit)
        return fileobj


class EarlyTLSDataHandler(TLS_DTPHandler):
    """A data connection that may be secured before its command arrives.

    Clients such as libcurl start the TLS handshake on the data connection as
    soon as it is open, before they send STOR; the stock handler closes a data
    connection that has something to read before a transfer was asked for.
    """

    def readable(self):
        if self._ssl_accepting:
            return True
        return super().readable()


def make_handler(base, log, root, drop_partial):
    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            log.write("PASS ***" if cmd == "PASS" else line)
            return super().pre_process_command(line, cmd, arg)

        def _log_file(self, what, path):
            try:
                size = os.path.getsize(path)
            except OSError:
                size = -1
            log.write("%s %s %d" % (what, os.path.relpath(path, root), size))

        def on_file_received(self, file):
            self._log_file("received", file)

        def on_incomplete_file_received(self, file):
            if drop_partial:
                try:
                    os.remove(file)
                except OSError:
                    pass
            self._log_file("incomplete", file)

    return Handler


def parse_user(text):
    name, sep, rest = text.partition(":")
    password, sep2, perms = rest.rpartition(":")
    if not name or not sep or not sep2:
        raise argparse.ArgumentTypeError("expected NAME:PASSWORD:PERMS, got %r" % text)
    return name, password, perms


def main():
    parser = argparse.ArgumentParser(description="FTP test server")
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", action="append", default=[], type=parse_user)
    parser.add_argument("--anonymous", metavar="PERMS")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--log")
    parser.add_argument("--cut-after", type=int, metavar="BYTES")
    parser.add_argument("--drop-partial", action="store_true")
    parser.add_argument("--read-limit", type=int, metavar="BYTES")
    args = parser.parse_args()

    root = os.path.realpath(args.root)
    if not os.path.isdir(root):
        parser.error("no folder %s" % root)

    # Broken transfers are this server's purpose: only real errors are shown.
    logging.basicConfig(level=logging.ERROR, stream=sys.stderr)
    warnings.filterwarnings("ignore", message="write permissions assigned to anonymous user")
    authorizer = DummyAuthorizer()
    for name, password, perms in args.user:
        authorizer.add_user(name, password, root, perm=perms)
    if args.anonymous is not None:
        authorizer.add_anonymous(root, perm=args.anonymous)

    if args.cut_after is not None:
        CutState.limit = args.cut_after
        CutState.armed = True

    log = CommandLog(args.log)
    base = FTPHandler
    if args.tls:
        base = TLS_FTPHandler
        context = SSL.Context(SSL.TLS_SERVER_METHOD)
        context.use_certificate_chain_file(args.tls[0])
        context.use_privatekey_file(args.tls[1])
        context.set_options(SSL.OP_NO_SSLv2 | SSL.OP_NO_SSLv3)
        # Clients resume the control connection's TLS session on the data
        # connection; OpenSSL refuses that unless a session id context is set.
        context.set_session_id(b"ftpserver.py")
        # TLS 1.2 at most: under TLS 1.3 the server sends session tickets after
        # the handshake, which a client that only sends on the data connection
        # never reads; its close then becomes a reset, and pyftpdlib takes a
        # reset data connection for a finished upload and stores a short file.
        context.set_max_proto_version(SSL.TLS1_2_VERSION)
        base.ssl_context = context
        base.dtp_handler = EarlyTLSDataHandler
        base.tls_control_required = False
        base.tls_data_required = False
    if args.read_limit is not None and not args.tls:
        ThrottledDTPHandler.read_limit = args.read_limit
        ThrottledDTPHandler.ac_in_buffer_size = max(1, min(65536, args.read_limit))
        base.dtp_handler = ThrottledDTPHandler
    handler = make_handler(base, log, root, args.drop_partial)
    handler.authorizer = authorizer
    handler.abstracted_fs = TestFS
    handler.banner = "ftpserver.py ready"
    # Failed logins are answered at once: the tests count attempts, not time.
    handler.auth_failed_timeout = 0

    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]

    def stop(signum, frame):
        raise SystemExit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print("ftp://127.0.0.1:%d" % port, flush=True)
    server.serve_forever(handle_exit=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
