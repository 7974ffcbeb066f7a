"""The HTTP server on 127.0.0.1 that hands requests to a WebService."""

from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit

from .request import Request

HOST = "127.0.0.1"
MAX_BODY_BYTES = 1024 * 1024


def make_server(service, port):
    """A server bound to `port` on the loopback address (0 takes a free one)."""

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def _serve(self):
            length = self.headers.get("Content-Length", "0")
            if not (length.isascii() and length.isdigit()):
                self.send_error(400, "unreadable Content-Length")
                return
            if int(length) > MAX_BODY_BYTES:
                self.send_error(413)
                return
            target = urlsplit(self.path)
            headers = {}
            for name, value in self.headers.items():
                headers.setdefault(name.lower(), value)
            request = Request(self.command, target.path, parse_qsl(target.query, keep_blank_values=True),
                              headers, self.rfile.read(int(length)))
            answer = service.handle(request)
            self.send_response(answer.status)
            for name, value in answer.headers.items():
                self.send_header(name, value)
            if answer.status != 204:
                self.send_header("Content-Length", str(len(answer.body)))
            self.end_headers()
            self.wfile.write(answer.body)

        do_GET = do_POST = do_PATCH = do_PUT = do_DELETE = _serve

        def log_message(self, format, *args):
            # The default line would show the query, which carries the sign-in state; the service keeps its own log.
            pass

    server = ThreadingHTTPServer((HOST, port), Handler)
    server.daemon_threads = True
    return server


def origin_of(server):
    return f"http://{HOST}:{server.server_address[1]}"
