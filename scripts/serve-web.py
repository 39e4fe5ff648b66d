#!/usr/bin/env python3
"""Serves a folder (the browser build) over http. A file with a pre-compressed copy beside it
(NAME.br, NAME.gz) is sent as that copy when the browser accepts it, with Content-Encoding and
Vary: Accept-Encoding; the page and its worker are marked to be checked on every load.
Usage: serve-web.py FOLDER PORT HOST"""
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".js": "text/javascript",
         ".data": "application/octet-stream", ".png": "image/png", ".ico": "image/x-icon", ".html": "text/html; charset=utf-8"}
# Checked on every load, so that a new build is seen at once; the rest may be kept a while,
# the worker's copy being what matters offline.
ALWAYS_CHECK = {"/", "/index.html", "/sw.js", "/page.js", "/manifest.webmanifest"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        path = self.path.split("?", 1)[0]
        self.send_header("Cache-Control", "no-cache" if path in ALWAYS_CHECK else "max-age=60")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], None) or super().guess_type(path)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            packed = path + suffix
            if encoding in accepted and os.path.isfile(packed) and os.path.isfile(path):
                try:
                    f = open(packed, "rb")
                except OSError:
                    continue
                st = os.fstat(f.fileno())
                if self.headers.get("If-Modified-Since") == self.date_time_string(int(os.stat(path).st_mtime)):
                    f.close()
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(st.st_size))
                self.send_header("Last-Modified", self.date_time_string(int(os.stat(path).st_mtime)))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return f
        return super().send_head()

    def log_message(self, fmt, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip())
    folder, port, host = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
