"""The /_test/ routes a test drives the service with, when it was started with --test-control."""

from .answer import Answer, json_answer, refuse
from .request import required_field


class ControlRoutes:
    def __init__(self, accounts, state, failures, service_paths):
        self._accounts = accounts
        self._state = state
        self._failures = failures
        self._service_paths = service_paths

    def revoke(self, request):
        """Revokes every live credential of the account named by "account" ("ada")."""
        key = required_field(request.json_object(), "account", str)
        account_id = self._accounts.account_id(key)
        if account_id is None:
            refuse(400, "unknown_account", f'there is no test account "{key}"')
        return json_answer(200, {"revoked": self._state.revoke_account(account_id)})

    def fail_once(self, request):
        """Makes the next request to "path" answer with "status"."""
        body = request.json_object()
        path = required_field(body, "path", str)
        status = required_field(body, "status", int)
        if path not in self._service_paths:
            refuse(400, "unknown_path", f'"{path}" is not a route of the service')
        if not 400 <= status <= 599:
            refuse(400, "invalid_status", "the status must be an error status, 400 to 599")
        self._failures.fail_once(path, status)
        return Answer(204)
