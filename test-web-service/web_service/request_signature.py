"""The identity headers a desktop client signs its requests with."""

import re
from dataclasses import dataclass

from .answer import refuse

_CAPABILITY_LIST = re.compile(r"[a-z0-9_]+(,[a-z0-9_]+)*")


@dataclass
class Signer:
    credential: str
    account_id: str
    device_id: str


def bearer_credential(request):
    authorization = request.header("Authorization") or ""
    scheme, _, credential = authorization.partition(" ")
    return credential if scheme == "Bearer" and credential else None


class RequestSignature:
    def __init__(self, state):
        self._state = state

    def account_of(self, request):
        """Whose credential the request carries, revoked or not; None for none known."""
        credential = bearer_credential(request)
        record = self._state.credential(credential) if credential else None
        return record["account"] if record else None

    def verify(self, request):
        """The signer of a request with a live credential from its own device; refuses any other."""
        credential = bearer_credential(request)
        if credential is None:
            refuse(401, "unauthorized", "no bearer credential")
        record = self._state.credential(credential)
        if record is None or record["revoked"]:
            refuse(401, "unauthorized", "the credential is unknown or revoked")
        if request.header("X-Tovix-Device-ID") != record["device"]:
            refuse(401, "unauthorized", "the credential belongs to another device")
        self._check_client_headers(request)
        return Signer(credential, record["account"], record["device"])

    @staticmethod
    def _check_client_headers(request):
        checks = {
            "X-Tovix-Desktop-Version": lambda value: bool(value),
            "X-Tovix-Desktop-Build": lambda value: bool(value),
            "X-Tovix-Desktop-Capabilities": lambda value: bool(_CAPABILITY_LIST.fullmatch(value)),
            "X-Tovix-Analytics-Enabled": lambda value: value in ("true", "false"),
        }
        for name, is_valid in checks.items():
            value = request.header(name)
            if value is None or not is_valid(value):
                refuse(400, "invalid_identity_header", f"{name} is missing or malformed")
