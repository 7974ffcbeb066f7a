"""Routes each request, answers it and logs it."""

import threading

from .account_book import AccountBook
from .answer import Refusal, error_answer
from .code_exchange import CodeExchange
from .control_routes import ControlRoutes
from .failure_injection import FailureInjection
from .profile_route import ProfileRoute
from .request_log import RequestLog
from .request_signature import RequestSignature
from .service_state import ServiceState
from .sign_in_page import SignInPage
from .unpair_route import UnpairRoute


class WebService:
    def __init__(self, state_folder, test_control=False):
        accounts = AccountBook()
        state = ServiceState(state_folder, accounts.initial_profiles())
        signature = RequestSignature(state)
        profile = ProfileRoute(state, signature)
        self._signature = signature
        self._log = RequestLog(state_folder)
        self._failures = FailureInjection()
        # Requests come from several connections at once; the state has one writer.
        self._lock = threading.Lock()
        self._routes = {
            "/api/auth/desktop": {"GET": SignInPage(accounts, state).answer},
            "/api/desktop/auth/exchange": {"POST": CodeExchange(state).answer},
            "/api/desktop/me": {"GET": profile.read, "PATCH": profile.change_name},
            "/api/desktop/pair/unpair": {"POST": UnpairRoute(state, signature).unpair},
        }
        self._control_routes = {}
        if test_control:
            control = ControlRoutes(accounts, state, self._failures, set(self._routes))
            self._control_routes = {
                "/_test/revoke": {"POST": control.revoke},
                "/_test/fail-once": {"POST": control.fail_once},
            }

    def handle(self, request):
        with self._lock:
            answer = self._answer(request)
            self._log.record(request.method, request.path, answer.status, self._signature.account_of(request))
            return answer

    def _answer(self, request):
        methods = self._routes.get(request.path)
        if methods is not None:
            failure = self._failures.take(request.path)
            if failure is not None:
                return error_answer(failure, "injected_failure", "a test asked this request to fail")
        else:
            methods = self._control_routes.get(request.path)
        if methods is None:
            return error_answer(404, "not_found", "no such route")
        route = methods.get(request.method)
        if route is None:
            return error_answer(405, "method_not_allowed", "the route does not take this method")
        try:
            return route(request)
        except Refusal as refusal:
            return refusal.answer
