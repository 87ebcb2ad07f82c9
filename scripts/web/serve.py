#!/usr/bin/python3
"""Serves the browser build's site on 127.0.0.1 and prints its address.

    serve.py SITE_FOLDER [--port N] [--print-port-to FILE]

A file with a precompressed copy beside it (NAME.br, NAME.gz) is sent as that copy to a browser that
accepts its encoding, as a school's own server can be set to do. Port 0 (the default: 8000 when free)
lets the system choose one."""

import argparse
import http.server
import os
import socket
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".svg": "image/svg+xml", ".zip": "application/zip"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        for suffix, encoding in ((".br", "br"), (".gz", "gzip")):
            if encoding in accepted and os.path.isfile(path + suffix):
                try:
                    f = open(path + suffix, "rb")
                except OSError:
                    break
                self.send_response(200)
                self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
                self.send_header("Cache-Control", "no-cache")
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return f
        return super().send_head()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1]) or super().guess_type(path)

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=None)
    parser.add_argument("--print-port-to")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve.py: {args.site} has no index.html: build it with make web")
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
