#!/usr/bin/python3
"""`make serve-web`: serves the web build (build/web) on loopback for a browser on this machine.

The game runs on the page's own thread (no threads, no SharedArrayBuffer), so the page needs no
cross-origin isolation headers: any static file server serves it. This one binds 127.0.0.1 only,
names the wasm's media type and asks the browser not to keep stale copies of a rebuilt game.

usage: scripts/serve_web.py [--port N] [FOLDER]   (default port 8080, folder build/web)
"""
import argparse
import functools
import http.server
import os
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                      '.js': 'text/javascript'}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get('ULVO_SERVE_QUIET') != '1':
            super().log_message(format, *args)


def start(folder, port=0):
    """Serves folder on 127.0.0.1:port (0 picks one) from a background thread; returns the server."""
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('folder', nargs='?', default='build/web')
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, 'index.html')):
        sys.exit(f'serve-web: {args.folder}/index.html is missing; build it with `make web`')
    server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port),
                                             functools.partial(Handler, directory=args.folder))
    print(f'serve-web: http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
