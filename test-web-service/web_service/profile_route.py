"""The signed-in account's profile, and the change of its display name."""

from .answer import json_answer, refuse
from .request import required_field

MAX_NAME_LENGTH = 48


class ProfileRoute:
    def __init__(self, state, signature):
        self._state = state
        self._signature = signature

    def read(self, request):
        signer = self._signature.verify(request)
        return json_answer(200, self._state.profile(signer.account_id))

    def change_name(self, request):
        signer = self._signature.verify(request)
        name = required_field(request.json_object(), "name", str).strip()
        if not name or len(name) > MAX_NAME_LENGTH:
            refuse(400, "invalid_name", f"the name must hold 1 to {MAX_NAME_LENGTH} characters")
        return json_answer(200, self._state.set_display_name(signer.account_id, name))
