#!/usr/bin/python3
"""Serves the browser build's site on 127.0.0.1 and prints its address.

    serve.py SITE_FOLDER [--port N] [--print-port-to FILE] [--log-to FILE]

A file with a precompressed copy beside it (NAME.br, NAME.gz) is sent as that copy to a browser that
accepts its encoding, as a school's own server can be set to do. Every answer carries validators (ETag,
Last-Modified), and a request that names them is answered 304 while the file is as it was; a file whose
name carries its content's hash (NAME.0123456789ab.EXT) may be kept by the browser for a year, the rest
(the page, its service worker) is asked again each time. Port 0 (the default: 8000 when free) lets the
system choose one. --log-to writes a line for each answer: the path, the status and the bytes of its body."""

import argparse
import email.utils
import http.server
import os
import re
import sys
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".svg": "image/svg+xml", ".zip": "application/zip", ".png": "image/png"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[A-Za-z0-9]+$")
KEPT_FOR_GOOD = "public, max-age=31536000, immutable"
ASKED_EACH_TIME = "no-cache"


def accepted_encodings(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    allowed = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            allowed.add(name.lower())
    return allowed


class Handler(http.server.SimpleHTTPRequestHandler):
    log_file = None
    log_lock = threading.Lock()

    def record(self, status, size):
        if self.log_file:
            with self.log_lock, open(self.log_file, "a") as log:
                log.write(f"{self.path} {status} {size}\n")

    def unchanged(self, etag, mtime):
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            return tags.strip() == "*" or etag in [t.strip() for t in tags.split(",")]
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                return int(mtime) <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError, OverflowError):
                return False
        return False

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            self.record(404, 0)
            return None
        allowed = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        sent, encoding = path, None
        for suffix, name in ((".br", "br"), (".gz", "gzip")):
            if name in allowed and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        try:
            f = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            self.record(404, 0)
            return None
        status = os.fstat(f.fileno())
        etag = f'"{status.st_mtime_ns:x}-{status.st_size:x}{"-" + encoding if encoding else ""}"'
        cache = KEPT_FOR_GOOD if HASHED.search(os.path.basename(path)) else ASKED_EACH_TIME
        unchanged = self.unchanged(etag, status.st_mtime)
        self.send_response(304 if unchanged else 200)
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", self.date_time_string(int(status.st_mtime)))
        self.send_header("Cache-Control", cache)
        self.send_header("Vary", "Accept-Encoding")
        if unchanged:
            self.end_headers()
            f.close()
            self.record(304, 0)
            return None
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(status.st_size))
        self.end_headers()
        self.record(200, status.st_size if self.command != "HEAD" else 0)
        return f

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1]) or super().guess_type(path)

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=None)
    parser.add_argument("--print-port-to")
    parser.add_argument("--log-to")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve.py: {args.site} has no index.html: build it with make web")
    Handler.log_file = args.log_to
    handler = lambda *a, **k: Handler(*a, directory=args.site, **k)
    ports = [args.port] if args.port is not None else [8000, 0]
    for port in ports:
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
            break
        except OSError:
            if port == ports[-1]:
                raise
    port = server.server_address[1]
    if args.print_port_to:
        with open(args.print_port_to, "w") as f:
            f.write(f"{port}\n")
    print(f"labwork: the work is served at http://127.0.0.1:{port}/ (Ctrl+C ends it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
