"""The browser sign-in page: pick a test account, go back to the app with a one-time code."""

import html
from urllib.parse import urlencode

from .answer import Answer, text_answer
from .wire_forms import CHALLENGE_LENGTH, STATE_LENGTH, is_base64url, is_device_id

CALLBACK_SCHEME = "tovix"

# Each query item the desktop client sends, with what makes it well formed.
ITEM_CHECKS = (
    ("device", is_device_id, "a UUID"),
    ("state", lambda value: is_base64url(value, STATE_LENGTH), f"{STATE_LENGTH} base64url characters"),
    ("code_challenge", lambda value: is_base64url(value, CHALLENGE_LENGTH),
     f"{CHALLENGE_LENGTH} base64url characters"),
    ("callback_scheme", lambda value: value == CALLBACK_SCHEME, f'"{CALLBACK_SCHEME}"'),
    ("app_version", bool, "not empty"),
    ("app_build", bool, "not empty"),
)


class SignInPage:
    def __init__(self, accounts, state):
        self._accounts = accounts
        self._state = state

    def answer(self, request):
        items = {}
        for name, is_valid, form in ITEM_CHECKS:
            value = request.query_item(name)
            if value is None:
                return text_answer(400, f'The query item "{name}" is missing.\n')
            if not is_valid(value):
                return text_answer(400, f'The query item "{name}" must be {form}.\n')
            items[name] = value
        chosen = request.query_item("as")
        if chosen is None:
            return self._account_choice(items)
        account_id = self._accounts.account_id(chosen)
        if account_id is None:
            return text_answer(400, f'There is no test account "{chosen}".\n')
        code = self._state.issue_code(account_id, items["code_challenge"], items["device"])
        callback = f"{CALLBACK_SCHEME}://auth?" + urlencode({"code": code, "state": items["state"]})
        return Answer(302, b"", {"Location": callback})

    def _account_choice(self, items):
        links = []
        for key in self._accounts.keys():
            profile = self._state.profile(self._accounts.account_id(key))
            label = f"{profile.get('name') or key} ({profile['email']})"
            href = "/api/auth/desktop?" + urlencode({**items, "as": key})
            links.append(f'<li><a href="{html.escape(href)}">Continue as {html.escape(label)}</a></li>')
        page = ("<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Sign in to Tovix</title></head>\n"
                "<body><h1>Sign in to Tovix</h1>\n<ul>\n" + "\n".join(links) + "\n</ul></body></html>\n")
        return text_answer(200, page, "text/html; charset=utf-8")
