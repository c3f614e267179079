#!/usr/bin/env python3
"""A content server that misbehaves on request, for the HTTP and exit panel tests. It
listens on 127.0.0.1 at a free port, prints that port as its first line, and serves:

  /text/N            tile text N of the sample tiles (HTML with a link)
  /html              a tile text with markup around its link
  /echo?body=TEXT    TEXT as a tile text
  /picture           a JPEG picture, its length announced
  /picture-50k       a JPEG picture of 50 x 1024 bytes, its length announced
  /picture-50k-bare  the same without a length (the body ends when the connection closes)
  /status/CODE       an error page with that status
  /not-jpeg          a text served as a picture
  /truncated         a picture that announces more bytes than it sends
  /big/N             N bytes, their length announced
  /endless           bytes without end and without a length
  /silent            accepts and never answers
  /drip              answers one byte at a time, slowly
  /trickle           a 50 KiB picture at 10,000 bytes a second, above the low-speed limit
  /trickle-200       a 50 KiB picture a byte at a time, 200 bytes a second: only a deadline ends it
  /huge-header       a JPEG whose header claims 20000 x 20000 pixels
  /redirect?to=URL   a redirect to URL
"""

import http.server
import os
import struct
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
DRIVE = os.path.join(HERE, "..", "..", "scripts", "promo", "drive")
STOP = threading.Event()


def read(name: str) -> bytes:
    with open(os.path.join(DRIVE, name), "rb") as f:
        return f.read()


def padded(jpeg: bytes, size: int) -> bytes:
    """The picture grown to `size` bytes by a comment segment after its start marker."""
    room = size - len(jpeg) - 4
    assert 0 <= room <= 65533
    return jpeg[:2] + b"\xff\xfe" + struct.pack(">H", room + 2) + b"\0" * room + jpeg[2:]


def huge_header(jpeg: bytes) -> bytes:
    """The picture with its frame header claiming 20000 x 20000 pixels."""
    at = 2
    while at + 4 <= len(jpeg):
        marker, length = jpeg[at + 1], struct.unpack(">H", jpeg[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            return jpeg[:at + 5] + struct.pack(">HH", 20000, 20000) + jpeg[at + 9:]
        at += 2 + length
    raise ValueError("no frame header")


PICTURE = read("1.jpg")
PICTURE_50K = padded(PICTURE, 50 * 1024)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args) -> None:
        pass

    def answer(self, body: bytes, status: int = 200, kind: str = "application/octet-stream",
               length: bool = True) -> None:
        self.send_response(status)
        self.send_header("Content-Type", kind)
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        if not length:
            self.close_connection = True

    def head_only(self, headers: dict) -> None:
        self.send_response(200)
        for key, value in headers.items():
            self.send_header(key, value)
        self.end_headers()
        self.close_connection = True

    def do_GET(self) -> None:
        url = urllib.parse.urlparse(self.path)
        parts = url.path.strip("/").split("/")
        route = parts[0]
        try:
            if route == "text":
                self.answer(read(f"{parts[1]}.txt"), kind="text/html; charset=utf-8")
            elif route == "html":
                self.answer(b'<p><b><font color="#FF0000">https://example.org/a?x=1&amp;y=2</font></b></p>',
                            kind="text/html")
            elif route == "echo":
                body = urllib.parse.parse_qs(url.query, keep_blank_values=True).get("body", [""])[0]
                self.answer(body.encode(), kind="text/html")
            elif route == "picture":
                self.answer(PICTURE, kind="image/jpeg")
            elif route == "picture-50k":
                self.answer(PICTURE_50K, kind="image/jpeg")
            elif route == "picture-50k-bare":
                self.answer(PICTURE_50K, kind="image/jpeg", length=False)
            elif route == "status":
                self.answer(b"<html>no such thing</html>" * 20, status=int(parts[1]), kind="text/html")
            elif route == "not-jpeg":
                self.answer(b"this is a text, not a picture\n" * 10, kind="image/jpeg")
            elif route == "truncated":
                self.head_only({"Content-Length": str(len(PICTURE)), "Content-Type": "image/jpeg"})
                self.wfile.write(PICTURE[:len(PICTURE) // 3])
            elif route == "big":
                self.answer(b"x" * int(parts[1]))
            elif route == "endless":
                self.head_only({"Content-Type": "image/jpeg", "Connection": "close"})
                chunk = b"\xff" * 16384
                while not STOP.is_set():
                    self.wfile.write(chunk)
            elif route == "silent":
                STOP.wait()
            elif route == "drip":
                self.head_only({"Content-Length": "100000", "Content-Type": "image/jpeg"})
                for byte in PICTURE:
                    if STOP.wait(0.25):
                        break
                    self.wfile.write(bytes([byte]))
                    self.wfile.flush()
            elif route == "trickle":
                self.head_only({"Content-Length": str(len(PICTURE_50K)), "Content-Type": "image/jpeg"})
                for at in range(0, len(PICTURE_50K), 1000):
                    if STOP.wait(0.1):
                        break
                    self.wfile.write(PICTURE_50K[at:at + 1000])
                    self.wfile.flush()
            elif route == "trickle-200":
                self.head_only({"Content-Length": str(len(PICTURE_50K)), "Content-Type": "image/jpeg"})
                for at in range(len(PICTURE_50K)):
                    if STOP.wait(0.005):
                        break
                    self.wfile.write(PICTURE_50K[at:at + 1])
                    self.wfile.flush()
            elif route == "huge-header":
                self.answer(huge_header(PICTURE), kind="image/jpeg")
            elif route == "redirect":
                target = urllib.parse.parse_qs(url.query)["to"][0]
                self.send_response(302)
                self.send_header("Location", target)
                self.send_header("Content-Length", "0")
                self.end_headers()
            else:
                self.answer(b"unknown route", status=404)
        except (BrokenPipeError, ConnectionResetError):
            pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main() -> None:
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    # Ends when the test closes our standard input (or dies).
    sys.stdin.read()
    STOP.set()
    server.shutdown()


if __name__ == "__main__":
    main()
