"""Runs the service in a child process and talks to it the way the desktop program does.

The PKCE values, credentials and headers are made here from their published
forms, not with the service's own code.
"""

import base64
import hashlib
import http.client
import json
import os
import secrets
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path
from urllib.parse import parse_qs, urlencode, urlsplit

SERVICE_FOLDER = Path(__file__).resolve().parent.parent
DEVICE_ID = "0F8FAD5B-D9CB-469F-A165-70867728950E"
OTHER_DEVICE_ID = "7C9E6679-7425-40DE-944B-E07FC1F90AE7"
IDENTITY_HEADERS = {
    "X-Tovix-Desktop-Version": "1.4.0",
    "X-Tovix-Desktop-Build": "140",
    "X-Tovix-Desktop-Capabilities": "desktop_authorization_v1,mascot_delivery_v1,owned_mascots_v1",
    "X-Tovix-Analytics-Enabled": "false",
}


def base64url(data):
    return base64.urlsafe_b64encode(data).decode("ascii").rstrip("=")


def new_credential():
    return "tovix_" + secrets.token_hex(32)


@dataclass
class Reply:
    status: int
    headers: dict
    body: bytes

    def json(self):
        return json.loads(self.body)


@dataclass
class PendingSignIn:
    """What the desktop program keeps between opening the browser and the callback."""

    state: str
    verifier: str
    device_id: str = DEVICE_ID

    @staticmethod
    def fresh():
        return PendingSignIn(base64url(secrets.token_bytes(16)), base64url(secrets.token_bytes(32)))

    def query(self):
        challenge = base64url(hashlib.sha256(self.verifier.encode("ascii")).digest())
        return {"device": self.device_id, "state": self.state, "code_challenge": challenge,
                "callback_scheme": "tovix", "app_version": "1.4.0", "app_build": "140"}


class RunningService:
    """The service on a free port, in `state_folder`, until stop()."""

    def __init__(self, state_folder, *flags):
        environment = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
        self.process = subprocess.Popen(
            [sys.executable, str(SERVICE_FOLDER), "--port", "0", "--state", str(state_folder), *flags],
            stdout=subprocess.PIPE, text=True, env=environment)
        self.origin = self.process.stdout.readline().strip()
        if not self.origin:
            self.stop()
            raise RuntimeError("the service printed no origin")
        self.port = urlsplit(self.origin).port

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()

    def call(self, method, path, body=None, headers=None, query=None):
        """One request; a dict or list body goes as JSON, bytes as they are."""
        headers = dict(headers or {})
        if isinstance(body, (dict, list)):
            body = json.dumps(body).encode("utf-8")
            headers.setdefault("Content-Type", "application/json")
        target = path + ("?" + urlencode(query) if query else "")
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.request(method, target, body=body, headers=headers)
            response = connection.getresponse()
            return Reply(response.status, dict(response.getheaders()), response.read())
        finally:
            connection.close()

    def signed_call(self, method, path, credential, body=None, device_id=DEVICE_ID):
        headers = {"Authorization": "Bearer " + credential, "X-Tovix-Device-ID": device_id, **IDENTITY_HEADERS}
        return self.call(method, path, body, headers)

    def callback_for(self, pending, account):
        """The one-time code of the tovix://auth link the page sends the browser to as `account`."""
        reply = self.call("GET", "/api/auth/desktop", query={**pending.query(), "as": account})
        if reply.status != 302:
            raise AssertionError(f"sign-in page answered {reply.status}: {reply.body!r}")
        link = urlsplit(reply.headers["Location"])
        items = parse_qs(link.query)
        if (link.scheme, link.netloc, items["state"]) != ("tovix", "auth", [pending.state]):
            raise AssertionError(f"unexpected callback {link.scheme}://{link.netloc} for another state")
        return items["code"][0]

    def exchange(self, code, pending, credential, changes=None):
        """The code exchange; `changes` replaces body keys, and a None value removes one."""
        body = {"code": code, "device_id": pending.device_id, "code_verifier": pending.verifier,
                "credential": credential, "client_version": "1.4.0", "client_build": "140",
                "capabilities": ["desktop_authorization_v1", "mascot_delivery_v1", "owned_mascots_v1"]}
        body.update(changes or {})
        return self.call("POST", "/api/desktop/auth/exchange", {k: v for k, v in body.items() if v is not None})

    def sign_in(self, account):
        """Signs in as `account` from start to end; returns the desktop credential."""
        pending = PendingSignIn.fresh()
        credential = new_credential()
        reply = self.exchange(self.callback_for(pending, account), pending, credential)
        if reply.status != 200:
            raise AssertionError(f"exchange answered {reply.status}: {reply.body!r}")
        return credential
