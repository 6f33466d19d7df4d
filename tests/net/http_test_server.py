#!/usr/bin/env python3
"""Canned HTTP answers for the network tests, on 127.0.0.1 only.

Usage: http_test_server.py http | tls CERT KEY | close | silent
Prints "PORT <n>" once listening, then serves until it is terminated. Every connection is
bounded in time, so a test that forgets a client cannot keep the server busy for long.
"""
import gzip
import socket
import urllib.parse
import ssl
import sys
import threading
import time
import zlib

HOLD_SECONDS = 20  # longest time a connection is held open without an answer
LARGE_BODY = b"0123456789" * 40000  # well beyond what one read takes in


def answer(status, headers=(), body=b""):
    head = "HTTP/1.0 " + status + "\r\n" + "".join(name + ": " + value + "\r\n" for name, value in headers)
    return head.encode() + b"\r\n" + body


def with_length(status, body, headers=()):
    return answer(status, list(headers) + [("Content-Length", str(len(body)))], body)


def hold(connection):
    """Keeps the connection open until the client closes it or the hold time ends."""
    connection.settimeout(HOLD_SECONDS)
    try:
        while connection.recv(4096):
            pass
    except OSError:
        pass


CANNED = {
    "/ok": with_length("200 OK", b"1.0.1.3:update text", [("Content-Type", "text/plain")]),
    "/gzip": with_length("200 OK", gzip.compress(b"1.0.1.3:gzipped"), [("Content-Encoding", "gzip")]),
    "/zlib": with_length("200 OK", zlib.compress(b"1.0.1.3:zlib"), [("Content-Encoding", "compress")]),
    "/301": with_length("301 Moved Permanently", b"", [("Location", "http://127.0.0.1/elsewhere")]),
    "/404": with_length("404 Not Found", b"no such page"),
    "/twotoken": b"HTTP/1.0 200\r\nContent-Length: 2\r\n\r\nok",
    "/longheader": b"HTTP/1.0 200 OK\r\nX-Long: " + b"a" * 200000 + b"\r\nContent-Length: 2\r\n\r\nok",
    "/badlength": b"HTTP/1.0 200 OK\r\nContent-Length: 2x\r\n\r\nok",
    "/twolengths": b"HTTP/1.0 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok!",
    "/cookie": with_length("200 OK", b"ok", [("Set-Cookie", "session=abc; Path=/"), ("Set-Cookie", "lang=de")]),
    "/large": with_length("200 OK", LARGE_BODY),
    "/large-noclen": answer("200 OK", body=LARGE_BODY),
    "/folded": b"HTTP/1.0 200 OK\r\nDate: first\r\nX-Folded: one\r\n two\r\ndate: second\r\nContent-Length: 2\r\n\r\nok",
}


def serve(connection, request):
    target = request.split(b" ", 2)[1].decode("latin-1") if request.count(b" ") >= 2 else ""
    path, _, query = target.partition("?")
    if path.startswith("http://"):
        path = "/" + path.split("/", 3)[3] if path.count("/") >= 3 else "/"
    if path in CANNED:
        connection.sendall(CANNED[path])
    elif path == "/echo":
        connection.sendall(with_length("200 OK", request))
    elif path == "/noclen":
        connection.sendall(answer("200 OK", body=b"body until close"))
    elif path in ("/204", "/304"):
        # The header promises a body that never comes; the client must not wait for it.
        reason = "No Content" if path == "/204" else "Not Modified"
        connection.sendall(answer(path[1:] + " " + reason, [("Content-Length", "10")]))
        hold(connection)
    elif path == "/short":
        connection.sendall(answer("200 OK", [("Content-Length", "100")], b"0123456789"))
    elif path == "/drip":
        connection.sendall(answer("200 OK", [("Content-Length", "1000")]))
        for _ in range(HOLD_SECONDS * 5):
            connection.sendall(b"x")
            time.sleep(0.2)
    elif path == "/delayed":
        # An update answer after "delay" milliseconds, its text taken from "text".
        parameters = urllib.parse.parse_qs(query)
        time.sleep(int(parameters.get("delay", ["0"])[0]) / 1000)
        connection.sendall(with_length("200 OK", ("1.0.1.3:" + parameters.get("text", [""])[0]).encode()))
    elif path == "/silent":
        hold(connection)
    # "/early" and anything else: close without a word


def read_request(connection):
    connection.settimeout(HOLD_SECONDS)
    data = b""
    while b"\r\n\r\n" not in data and len(data) < 65536:
        chunk = connection.recv(4096)
        if not chunk:
            break
        data += chunk
    return data.split(b"\r\n\r\n", 1)[0] + b"\r\n\r\n"


def handle(connection, mode, context):
    try:
        if mode == "close":
            # End our side at once but read what the client sends, so the close is a clean
            # one and never a reset.
            connection.shutdown(socket.SHUT_WR)
            hold(connection)
            return
        if mode == "silent":
            hold(connection)
            return
        if context is not None:
            connection.settimeout(HOLD_SECONDS)
            connection = context.wrap_socket(connection, server_side=True)
        serve(connection, read_request(connection))
    except (OSError, ssl.SSLError):
        pass
    finally:
        try:
            connection.close()
        except OSError:
            pass


def main():
    mode = sys.argv[1]
    context = None
    if mode == "tls":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print("PORT", listener.getsockname()[1], flush=True)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=handle, args=(connection, mode, context), daemon=True).start()


if __name__ == "__main__":
    main()
