"""Unpairing: the signing credential is revoked for good."""

from .answer import Answer, refuse


class UnpairRoute:
    def __init__(self, state, signature):
        self._state = state
        self._signature = signature

    def unpair(self, request):
        signer = self._signature.verify(request)
        # A client that could not write its body sends none.
        if request.has_body() and request.json_object().get("device_id") != signer.device_id:
            refuse(400, "device_mismatch", '"device_id" does not name the signing device')
        self._state.revoke_credential(signer.credential)
        return Answer(204)
