"""HTTPS server on 127.0.0.1 for the updater's end-to-end test.

Usage: feed_server.py CERT KEY ROOT. Prints its port on the first line of standard output,
serves the routes below and exits by itself after 120 seconds at the latest.
  /files/NAME            ROOT/NAME; "{PORT}" in a .json file becomes the port; 406 unless the
                         request accepts exactly application/octet-stream (not for .json)
  /status/CODE           an empty answer with that status
  /unsized/NAME          ROOT/NAME without a Content-Length: the body ends when the connection does
  /redirect/https/NAME   302 to https://127.0.0.1:PORT/files/NAME, with a short body of its own
  /redirect/http/NAME    302 to http://127.0.0.1:PORT/files/NAME, with a short body of its own
  /stall                 headers and one byte, then silence for 20 seconds
  /echo/...              a release document whose notes are the request path
"""
import http.server
import json
import os
import ssl
import sys
import threading
import time

CERT, KEY, ROOT = sys.argv[1], sys.argv[2], sys.argv[3]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", content_type="application/json", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if status != 204:
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if status != 204:
            self.wfile.write(body)

    def do_GET(self):
        port = self.server.server_address[1]
        parts = self.path.split("/")
        if self.path.startswith("/files/"):
            name = os.path.basename(self.path[len("/files/"):])
            path = os.path.join(ROOT, name)
            if not os.path.isfile(path):
                return self.answer(404)
            with open(path, "rb") as f:
                body = f.read()
            if name.endswith(".json"):
                return self.answer(200, body.replace(b"{PORT}", str(port).encode()))
            if self.headers.get("Accept") != "application/octet-stream":
                return self.answer(406)
            return self.answer(200, body, "application/octet-stream")
        if len(parts) == 3 and parts[1] == "status":
            return self.answer(int(parts[2]))
        if len(parts) == 3 and parts[1] == "unsized":
            path = os.path.join(ROOT, os.path.basename(parts[2]))
            if not os.path.isfile(path):
                return self.answer(404)
            with open(path, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)
            self.close_connection = True
            return
        if len(parts) == 4 and parts[1] == "redirect":
            target = f"{parts[2]}://127.0.0.1:{port}/files/{parts[3]}"
            return self.answer(302, b"Moved.\n", "text/plain", headers=[("Location", target)])
        if self.path == "/stall":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"{")
            self.wfile.flush()
            time.sleep(20)
            return
        if self.path.startswith("/echo/"):
            doc = {"version": "9.9.9", "notes": self.path, "url": "https://127.0.0.1/x",
                   "signature": "s", "format": "appimage"}
            return self.answer(200, json.dumps(doc).encode())
        return self.answer(404)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(CERT, KEY)
server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Timer(120, server.shutdown).start()
print(server.server_address[1], flush=True)
server.serve_forever()
