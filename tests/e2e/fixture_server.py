#!/usr/bin/env python3
"""A loopback HTTP server for the end-to-end checks.

Serves files of a folder at the paths given by a routes file (one "PATH FILE" per line; "PATH?format=F FILE"
serves that file only when the query asks for format F, as an event service does), answers the
community-service commands of /control.pl like a small peer, and writes every request target to a log.
Prints its port on the first line of standard output, then serves until killed.
"""
import http.server
import os
import sys
import urllib.parse


def main():
    folder, routes_file, log_file = sys.argv[1:4]
    routes = {}
    with open(routes_file, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2:
                routes[parts[0]] = os.path.join(folder, parts[1])
    online = set()

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def answer(self, status, body, ctype="text/html; charset=utf-8"):
            self.send_response(status)
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            with open(log_file, "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
            url = urllib.parse.urlsplit(self.path)
            if url.path.endswith("/control.pl"):
                query = urllib.parse.parse_qs(url.query)
                cmd = query.get("cmd", [""])[0]
                if cmd == "setonline":
                    online.add(query.get("macid", [""])[0])
                    return self.answer(200, b"ok")
                if cmd == "whoson":
                    return self.answer(200, ("%d|%d|0|0" % (len(online), len(online))).encode())
                return self.answer(200, b"ok")
            fmt = urllib.parse.parse_qs(url.query).get("format", [""])[0]
            path = routes.get(url.path + "?format=" + fmt) or routes.get(url.path)
            if path is None:
                return self.answer(404, b"<html><body>Not Found</body></html>")
            with open(path, "rb") as f:
                body = f.read()
            ctype = "application/json" if path.endswith(".geojson") else "text/html; charset=utf-8"
            self.answer(200, body, ctype)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
