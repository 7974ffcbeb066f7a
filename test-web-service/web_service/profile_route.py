"""The signed-in account's profile, and the change of its display name."""

import unicodedata

from .answer import json_answer, refuse
from .request import required_field

MAX_NAME_LENGTH = 48
_ZERO_WIDTH_JOINER = "\u200d"


def perceived_length(text):
    """The characters a reader sees, near enough: combining marks, variation
    selectors and what a zero-width joiner attaches count with the character before."""
    length = 0
    joined = False
    for character in text:
        if character == _ZERO_WIDTH_JOINER:
            joined = True
            continue
        if not joined and unicodedata.category(character) not in ("Mn", "Mc", "Me"):
            length += 1
        joined = False
    return length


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
        if not name or perceived_length(name) > MAX_NAME_LENGTH:
            refuse(400, "invalid_name", f"the name must hold 1 to {MAX_NAME_LENGTH} characters")
        return json_answer(200, self._state.set_display_name(signer.account_id, name))
