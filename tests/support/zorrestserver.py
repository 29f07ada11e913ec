#!/usr/bin/env python3
"""An in-memory server of the uiserver protocol (platform/uiserver/PROTOCOL.md), for tests and
the example host. It listens only on 127.0.0.1, prints "PORT <n>" once it listens, and stops by
itself after --lifetime seconds.

Users: admin/secret-pass logs in; viewer/viewer-pass is refused for rights (403); expired/any
gets code 12 with the server's own words; anyone else is refused (401).

Test hooks (no session needed):
  GET  /_test/requests   every request so far: [{"method", "path", "query", "body"}]
  POST /_test/reset      forgets the requests and the scripted answers
  POST /_test/hub       {"name", "content": base64}: serves that content as GET /hub/<name>
  POST /_test/script     {"method", "path", "status", "body", "behaviour"}: the next request of that
                         method and API path gets this answer once. behaviour: "garbage" (a body
                         that is not JSON), "redirect" (to another host), "huge" (claims 1 GB),
                         "silent" (answers nothing for 3 s, then closes).
Hub resources (no session): GET /hub/<resource>; /hub/image-<n>.png is an n x n PNG.
Usage statistics (no session): POST /tracking/statistician.php with "str=" and the Lizard form of a
list; answers the Lizard form of "status=ok,thread_id=T-42" and records the decoded items. A script
for that path and method answers the next such request instead.
OAuth token endpoints: POST /oauth2/token (code "good-code", or refresh token "rt-0815"), POST /oauth1/access_token
(verifier "good-verifier").
"""
import argparse
import base64
import json
import os
import re
import secrets
import struct
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

USERS = {"admin": "secret-pass", "viewer": "viewer-pass"}
LOCK = threading.Lock()
HUB_DIR = ""


def fresh_state():
    return {
        "requests": [],
        "scripts": [],
        "tokens": {},
        "repositories": {"Samples": ["Report.zrw"], "Training": []},
        "topics": ["JOB_SUCCESS", "JOB_FAILURE"],
        "subscriptions": {},
        "connections": {},
        "webservices": [],
        "hub": {"listing.json": b'{"categories": ["Filters", "Web"]}'},
        "mountpoints": [("Data", "Data Files"), ("Logs", "Log Files")],
        "files": {
            "Data": {"/a": None, "/a/b": None, "/a/file10.txt": b"ten", "/a/file2.txt": b"two",
                     "/readme.txt": b"hello", "/empty": None},
            "Logs": {},
        },
    }


STATE = fresh_state()


def png(size):
    """A size x size opaque grey PNG."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    rows = b"".join(b"\x00" + b"\x80\x80\x80" * size for _ in range(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def rot13(data):
    return bytes(c + 13 if (97 <= c <= 109 or 65 <= c <= 77) else c - 13 if (110 <= c <= 122 or 78 <= c <= 90)
                 else c for c in data)


def lizard_encode(text):
    return base64.b64encode(rot13(base64.b64encode(text.encode("latin-1"))))


def lizard_decode(data):
    try:
        return base64.b64decode(rot13(base64.b64decode(data))).decode("utf-8")
    except ValueError:
        return ""


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, obj=None, raw=None, headers=None):
        body = raw if raw is not None else json.dumps(obj if obj is not None else {}).encode()
        self.send_response(status)
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def fail(self, status, code=None, message=""):
        error = {"message": message}
        if code is not None:
            error["code"] = code
        self.answer(status, {"error": error})

    def handle_any(self, method):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        length = int(self.headers.get("Content-Length") or 0)
        raw = self.rfile.read(length) if length else b""
        path = urllib.parse.unquote(url.path)
        if path.startswith("/_test/"):
            return self.test_hook(method, path, raw)
        if path.startswith("/oauth"):
            return self.oauth(path, raw, query)
        if path.startswith("/hub/"):
            return self.hub(method, path[5:])
        if path == "/tracking/statistician.php":
            return self.statistics(method, raw)
        if not path.startswith("/api/"):
            return self.fail(404)
        api = path[4:]
        try:
            body = json.loads(raw) if raw and self.headers.get("Content-Type") == "application/json" else {}
        except ValueError:
            body = {}
        with LOCK:
            STATE["requests"].append({"method": method, "path": api, "query": query,
                                      "body": body if isinstance(body, dict) else {},
                                      "bytes": len(raw)})
            script = next((s for s in STATE["scripts"] if s["method"] == method and s["path"] == api), None)
            if script:
                STATE["scripts"].remove(script)
        if script:
            return self.scripted(script)
        if api == "/login":
            return self.login(body)
        auth = self.headers.get("Authorization", "")
        with LOCK:
            user = STATE["tokens"].get(auth[7:]) if auth.startswith("Bearer ") else None
        if user is None:
            return self.fail(401, message="No session.")
        with LOCK:
            return self.api(method, api, query, body, raw, auth[7:])

    def scripted(self, s):
        behaviour = s.get("behaviour", "")
        if behaviour == "garbage":
            return self.answer(200, raw=b"{not json")
        if behaviour == "redirect":
            port = self.server.server_address[1]
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.2:%d%s" % (port, self.path))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if behaviour == "huge":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(1 << 30))
            self.end_headers()
            self.wfile.write(b"{" + b" " * 65536)
            self.close_connection = True
            return
        if behaviour == "silent":
            time.sleep(3)
            self.close_connection = True
            return
        self.answer(s.get("status", 200), s.get("body", {}))

    def login(self, body):
        user, password = body.get("user", ""), body.get("password", "")
        if user == "expired":
            return self.fail(401, 12, "Your password has expired; change it in the web interface.")
        if USERS.get(user) != password:
            return self.fail(401)
        if user == "viewer":
            return self.fail(403)
        token = secrets.token_hex(16)
        with LOCK:
            STATE["tokens"][token] = user
        self.answer(200, {"token": token, "build": 21607, "product": "ZOR Server",
                          "webConnectionKinds": 2 | 4 | 8, "flags": [True, False, True]})

    def api(self, method, api, query, body, raw, token):
        parts = [urllib.parse.unquote(p) for p in api.strip("/").split("/")]
        if api == "/logout":
            STATE["tokens"].pop(token, None)
            return self.answer(200)
        if parts[0] == "repositories":
            if len(parts) == 1 and method == "GET":
                return self.answer(200, {"repositories": sorted(STATE["repositories"])})
            if len(parts) == 1 and method == "POST":
                if body.get("name") in STATE["repositories"]:
                    return self.fail(409, 17, "The repository exists.")
                STATE["repositories"][body.get("name")] = []
                return self.answer(200)
            if parts[1] not in STATE["repositories"]:
                return self.fail(404, 6)
            if len(parts) == 3:
                return self.answer(200, {"items": STATE["repositories"][parts[1]]})
            if len(parts) == 5 and parts[4] != "publish" and parts[3] not in STATE["repositories"][parts[1]]:
                return self.fail(404, 1, "No such item.")
            if len(parts) == 5 and parts[4] == "parameters":
                return self.answer(200, {"parameters": [
                    {"name": "SourceDataset", "type": 4, "prompt": "Source data", "defaultValue": "in.csv",
                     "choices": [], "optional": False},
                    {"name": "Format", "type": 3, "prompt": "Output format", "defaultValue": "CSV",
                     "choices": ["CSV", "GEOJSON"], "optional": True}]})
            if len(parts) == 5 and parts[4] == "serviceproperties":
                return self.answer(200, {"services": [
                    {"name": "Data Download", "properties": [["FORMAT", "zip"]]},
                    {"name": "Job Submitter", "properties": []}]})
            if len(parts) == 5 and parts[4] == "services":
                return self.answer(200, {"categories": [
                    {"name": "Data Download", "properties": [["ENABLED", "true"], ["ZIP", "yes"]]}]})
            if len(parts) == 5 and parts[4] == "download":
                content = ("item %s of %s version %s" % (parts[3], parts[1], query.get("version", ""))).encode()
                resources = [{"name": "lookup.csv", "content": base64.b64encode(b"a,b\n").decode()}]
                if query.get("version") == "evil":
                    resources.append({"name": "../escape.txt", "content": base64.b64encode(b"no").decode()})
                return self.answer(200, {"content": base64.b64encode(content).decode(),
                                         "resources": resources if query.get("resources") == "1" else []})
            if len(parts) == 5 and parts[4] == "publish":
                if parts[3] not in STATE["repositories"][parts[1]]:
                    STATE["repositories"][parts[1]].append(parts[3])
                return self.answer(200)
        if api == "/services":
            return self.answer(200, {"services": ["Data Download"] if query.get("type") == "WORKSPACE" else []})
        if api == "/jobqueues":
            return self.answer(200, {"queues": ["Default"]})
        if api == "/topics":
            if method == "POST":
                if body.get("name") in STATE["topics"]:
                    return self.fail(409, 17)
                STATE["topics"].append(body.get("name"))
                return self.answer(200)
            return self.answer(200, {"topics": STATE["topics"]})
        if parts[0] == "subscriptions":
            if method == "POST":
                if body.get("name") in STATE["subscriptions"]:
                    return self.fail(409, 17)
                STATE["subscriptions"][body.get("name")] = body
                return self.answer(200)
            STATE["subscriptions"].pop(parts[1] if len(parts) > 1 else "", None)
            return self.answer(200)
        if api == "/connections":
            name = body.get("name")
            if name in STATE["connections"] and not body.get("overwrite"):
                return self.fail(409, 17)
            STATE["connections"][name] = body
            return self.answer(200)
        if api == "/connections/web":
            return self.answer(200, {"connections": sorted(n for n, c in STATE["connections"].items()
                                                           if c.get("category") == "WEB")})
        if api == "/connections/database":
            result = {}
            for n, c in STATE["connections"].items():
                if c.get("category") == "DATABASE":
                    result.setdefault(c.get("type"), []).append(n)
            return self.answer(200, {"connections": result})
        if api == "/webservices":
            if method == "POST":
                STATE["webservices"].append(body.get("name"))
                return self.answer(200)
            return self.answer(200, {"webServices": STATE["webservices"]})
        if api == "/packages":
            return self.answer(200)
        if parts[0] == "mountpoints":
            if len(parts) == 1:
                return self.answer(200, {"mountpoints": [{"name": n, "displayName": d}
                                                         for n, d in STATE["mountpoints"]]})
            files = STATE["files"].get(parts[1])
            if files is None:
                return self.fail(404)
            if parts[2] == "contents":
                base = query.get("path", "").rstrip("/")
                if base and files.get(base, b"") is not None:
                    return self.fail(404, message="No such folder.")
                entries = []
                for p, content in sorted(files.items()):
                    if p.rsplit("/", 1)[0] == base:
                        entries.append({"name": p.rsplit("/", 1)[1], "path": p,
                                        "type": 1 if content is None else 0,
                                        "size": 0 if content is None else len(content), "modified": ""})
                return self.answer(200, {"entries": entries})
            if parts[2] == "folders":
                target = body.get("path", "").rstrip("/") + "/" + body.get("name", "")
                if target in files:
                    return self.fail(409, 17)
                files[target] = None
                return self.answer(200)
            if parts[2] == "files":
                target = query.get("path", "")
                folder = target.rsplit("/", 1)[0]
                while folder:
                    files.setdefault(folder, None)
                    folder = folder.rsplit("/", 1)[0]
                files[target] = raw
                return self.answer(200)
        self.fail(404)

    def statistics(self, method, raw):
        text = lizard_decode(raw[4:]) if raw.startswith(b"str=") else ""
        with LOCK:
            STATE["requests"].append({"method": method, "path": "/tracking/statistician.php", "query": {},
                                      "body": {"items": text.split(",") if text else [],
                                               "contentType": self.headers.get("Content-Type", "")},
                                      "bytes": len(raw)})
            script = next((s for s in STATE["scripts"] if s["path"] == "/tracking/statistician.php"
                           and s.get("method", method) == method), None)
            if script:
                STATE["scripts"].remove(script)
        if script:
            return self.scripted(script)
        self.send_response(200)
        body = lizard_encode("status=ok,thread_id=T-42")
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def hub(self, method, resource):
        with LOCK:
            STATE["requests"].append({"method": method, "path": "/hub/" + resource, "query": {}, "body": {},
                                      "bytes": 0})
            content = STATE["hub"].get(resource)
            if content is None and HUB_DIR and re.fullmatch(r"[A-Za-z0-9._-]+", resource) and resource[0] != ".":
                try:
                    with open(os.path.join(HUB_DIR, resource), "rb") as served:
                        content = served.read()
                except OSError:
                    content = None
            match = re.fullmatch(r"image-(\d{1,4})\.png", resource)
            if content is None and match:
                content = png(int(match.group(1)))
        if content is None:
            return self.fail(404)
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(content)))
        self.end_headers()
        self.wfile.write(content)

    def oauth(self, path, raw, query):
        form = dict(urllib.parse.parse_qsl(raw.decode()))
        form.update(query)
        with LOCK:
            STATE["requests"].append({"method": "POST", "path": path, "query": {}, "body": form, "bytes": len(raw)})
        if path == "/oauth2/token" and form.get("code") == "good-code":
            return self.answer(200, {"access_token": "at-4711", "refresh_token": "rt-0815", "expires_in": 3600})
        if (path == "/oauth2/token" and form.get("grant_type") == "refresh_token"
                and form.get("refresh_token") == "rt-0815"):
            return self.answer(200, {"access_token": "at-4712", "refresh_token": "rt-0816", "expires_in": 3600})
        if path == "/oauth1/access_token" and form.get("oauth_verifier") == "good-verifier":
            return self.answer(200, raw=b"oauth_token=tok-1%262&oauth_token_secret=sec-3")
        self.fail(400)

    def test_hook(self, method, path, raw):
        global STATE
        with LOCK:
            if path == "/_test/requests":
                return self.answer(200, {"requests": STATE["requests"]})
            if path == "/_test/reset":
                STATE = fresh_state()
                return self.answer(200)
            if path == "/_test/script":
                STATE["scripts"].append(json.loads(raw))
                return self.answer(200)
            if path == "/_test/hub":
                item = json.loads(raw)
                STATE["hub"][item["name"]] = base64.b64decode(item["content"])
                return self.answer(200)
        self.fail(404)

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")

    def do_PUT(self):
        self.handle_any("PUT")

    def do_DELETE(self):
        self.handle_any("DELETE")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--lifetime", type=float, default=600.0)
    parser.add_argument("--hub-dir", default="", help="also serve the files of this folder as /hub/<name>")
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    global HUB_DIR
    HUB_DIR = args.hub_dir
    timer = threading.Timer(args.lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
