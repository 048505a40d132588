#!/usr/bin/env python3
"""Serves the built web page on the loopback address only.

    python3 serve.py [--check] DIR PORT

Python's own static file server (http.server) does the serving. This binds it
to 127.0.0.1, adds the page's headers, and says in one line where it serves
once it listens, or why it cannot; it prints no address it does not serve.
PORT 0 picks a free port. --check only tries whether PORT can be listened on,
so that a build can be skipped when the server could not start after it.

The headers: nothing is cached, because a browser may otherwise reuse a
stale vimo.wasm beside a rebuilt vimo.js (heuristic freshness); the page is
isolated (same-origin opener and embedder policies), as a page that may one
day run the program in a worker with shared memory must be. Folders are not
listed, and every request but a failed one goes unlogged.
"""
import http.server
import os
import re
import sys

PAGE_HEADERS = {
    "Cache-Control": "no-store",
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
    "X-Content-Type-Options": "nosniff",
}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # One connection carries all of the page's files, and a reply's headers
    # and body go out at once rather than wait for the headers' ACK.
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".mjs": "text/javascript; charset=utf-8",
        ".wasm": "application/wasm",
    }

    def end_headers(self):
        for name, value in PAGE_HEADERS.items():
            self.send_header(name, value)
        super().end_headers()

    def translate_path(self, path):
        # A NUL in the path names no file; the file system would refuse it
        # with an error the server does not expect.
        translated = super().translate_path(path)
        return os.devnull + "/none" if "\0" in translated else translated

    def list_directory(self, path):
        self.send_error(404, "Not found")
        return None

    def log_request(self, code="-", size="-"):
        pass


def fail(message, code):
    print(f"serve.py: {message}", file=sys.stderr)
    sys.exit(code)


def main(argv):
    check = argv[:1] == ["--check"]
    args = argv[1:] if check else argv
    if len(args) != 2 or not re.fullmatch(r"[0-9]{1,5}", args[1]) or int(args[1]) > 65535:
        fail("usage: serve.py [--check] DIR PORT (PORT 0 to 65535)", 2)
    folder, port = args[0], int(args[1])
    if not check and not os.path.isfile(os.path.join(folder, "index.html")):
        fail(f"{folder} holds no index.html; build the page first (make web).", 2)

    def handler(*a, **kw):
        return PageHandler(*a, directory=folder, **kw)

    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as e:
        fail(f"cannot listen on 127.0.0.1:{port}: {e.strerror or e}", 1)
    if check:
        server.server_close()
        return
    with server:
        where = os.path.abspath(folder)
        print(f"Serving {where} at http://127.0.0.1:{server.server_address[1]}/ "
              "(Ctrl-C stops it).", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main(sys.argv[1:])
