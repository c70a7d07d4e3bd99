#!/usr/bin/python3
"""The static web server every browser test serves the app folder with, on
127.0.0.1 with nothing cached on the way: the Python drivers start it in
their own process, the Firefox test runs this file, which serves FOLDER,
prints its address and serves until it is ended.

    serve.py FOLDER
"""
import gzip
import http.server
import io
import pathlib
import socket
import sys
import threading


class Listener(http.server.ThreadingHTTPServer):
    """Keeps every connection it accepts, so that stopping can close them."""

    def __init__(self, *args):
        self.connections = []
        super().__init__(*args)

    def get_request(self):
        connection, address = super().get_request()
        self.connections.append(connection)
        return connection, address


class Server:
    """A static web server on 127.0.0.1, always on the same port, so that
    the pages keep their origin and their stores. `start` takes one folder
    for the whole host, or a mapping of first path parts to folders (several
    releases on one host); nothing is cached on the way. `gzipped` sends
    every file gzipped (level 9), as a web server that compresses does."""

    def __init__(self):
        self.port = 0
        self.httpd = None

    def start(self, folders, gzipped=False):
        if not isinstance(folders, dict):
            folders = {"": folders}

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".webmanifest": "application/manifest+json"}
            timeout = 10

            def translate_path(self, path):
                # The first part of the path picks the release's folder,
                # unless one folder serves the whole host.
                first, _, rest = path.lstrip("/").partition("/")
                if "" in folders:
                    self.directory, rest = str(folders[""]), path
                elif first in folders:
                    self.directory = str(folders[first])
                else:
                    return "/nonexistent"
                return super().translate_path("/" + rest.lstrip("/"))

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def send_head(self):
                path = pathlib.Path(self.translate_path(self.path))
                if not gzipped or not path.is_file():
                    return super().send_head()
                body = gzip.compress(path.read_bytes(), 9, mtime=0)
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(str(path)))
                self.send_header("Content-Encoding", "gzip")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                return io.BytesIO(body)

            def log_message(self, *args):
                pass

        self.httpd = Listener(("127.0.0.1", self.port), Handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        return f"http://127.0.0.1:{self.port}/"

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            # The browser's idle connections go too, as when a server is gone.
            for connection in self.httpd.connections:
                try:
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
            self.httpd = None


if __name__ == "__main__":
    print(Server().start(pathlib.Path(sys.argv[1]).resolve()), flush=True)
    # Until ended: a signal's default action, which closes every connection.
    threading.Event().wait()
