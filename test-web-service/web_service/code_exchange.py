"""The exchange of a one-time code, with its PKCE verifier, for a desktop session."""

from .answer import json_answer, refuse
from .request import required_field
from .wire_forms import is_credential, is_verifier, s256_challenge


class CodeExchange:
    def __init__(self, state):
        self._state = state

    def answer(self, request):
        body = request.json_object()
        code = required_field(body, "code", str)
        device_id = required_field(body, "device_id", str)
        verifier = required_field(body, "code_verifier", str)
        credential = required_field(body, "credential", str)
        required_field(body, "client_version", str)
        required_field(body, "client_build", str)
        capabilities = required_field(body, "capabilities", list)
        if not all(isinstance(capability, str) for capability in capabilities):
            refuse(400, "invalid_request", '"capabilities" must be a list of strings')

        issued = self._state.code(code)
        if issued is None:
            refuse(400, "invalid_code", "the code was never issued")
        if issued["used"]:
            refuse(400, "code_already_used", "the code was exchanged before")
        if device_id != issued["device"]:
            refuse(400, "device_mismatch", "the code was issued to another device")
        if not is_verifier(verifier) or s256_challenge(verifier) != issued["challenge"]:
            refuse(400, "verifier_mismatch", "the verifier does not match the challenge")
        if not is_credential(credential):
            refuse(400, "malformed_credential", "the credential is not in the desktop form")
        if self._state.credential(credential) is not None:
            refuse(409, "credential_in_use", "the credential was registered before")

        self._state.use_code(code)
        self._state.register_credential(credential, issued["account"], device_id)
        return json_answer(200, {"profile": self._state.profile(issued["account"])})
