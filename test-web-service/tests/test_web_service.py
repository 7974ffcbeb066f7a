import json
import os
import shlex
import subprocess
import tempfile
import unittest
from pathlib import Path

from service_client import (DEVICE_ID, IDENTITY_HEADERS, OTHER_DEVICE_ID, PendingSignIn, RunningService,
                            new_credential)

ADA_ID = "acct_ada_7f3c"
BEA_ID = "acct_bea_2d91"


class ServiceTestCase(unittest.TestCase):
    flags = ("--test-control",)

    def setUp(self):
        self._folder = tempfile.TemporaryDirectory()
        self.state_folder = Path(self._folder.name) / "state"
        self.service = RunningService(self.state_folder, *self.flags)

    def tearDown(self):
        self.service.stop()
        self._folder.cleanup()

    def restart(self):
        self.service.stop()
        self.service = RunningService(self.state_folder, *self.flags)

    def assertError(self, reply, status, error):
        self.assertEqual((reply.status, reply.json()["error"]), (status, error), reply.body)


class SignInPageTest(ServiceTestCase):
    def test_each_query_item_is_checked(self):
        pending = PendingSignIn.fresh()
        good = pending.query()
        cases = [(f"missing {name}", {k: v for k, v in good.items() if k != name}, f'"{name}" is missing')
                 for name in good]
        cases += [
            ("device not a UUID", {**good, "device": "desktop-1"}, '"device" must be a UUID'),
            ("state of 21 characters", {**good, "state": good["state"][:21]}, '"state" must be 22'),
            ("state outside base64url", {**good, "state": "+" + good["state"][1:]}, '"state" must be 22'),
            ("challenge of 44 characters", {**good, "code_challenge": good["code_challenge"] + "A"},
             '"code_challenge" must be 43'),
            ("development scheme", {**good, "callback_scheme": "tovix-dev"}, '"callback_scheme" must be "tovix"'),
            ("scheme in capitals", {**good, "callback_scheme": "TOVIX"}, '"callback_scheme" must be "tovix"'),
            ("empty version", {**good, "app_version": ""}, '"app_version" must be not empty'),
            ("empty build", {**good, "app_build": ""}, '"app_build" must be not empty'),
            ("unknown account", {**good, "as": "cat"}, 'no test account "cat"'),
        ]
        for name, query, text in cases:
            with self.subTest(name):
                reply = self.service.call("GET", "/api/auth/desktop", query=query)
                self.assertEqual(reply.status, 400)
                self.assertIn(text, reply.body.decode())

    def test_page_offers_each_account_and_its_link_returns_to_the_app(self):
        pending = PendingSignIn.fresh()
        page = self.service.call("GET", "/api/auth/desktop", query=pending.query())
        self.assertEqual(page.status, 200)
        self.assertTrue(page.headers["Content-Type"].startswith("text/html"))
        html = page.body.decode()
        self.assertIn("Ada Example (ada@example.com)", html)
        self.assertIn("bea (bea@example.com)", html)
        links = [part.split('"')[0].replace("&amp;", "&") for part in html.split('href="')[1:]]
        self.assertEqual(len(links), 2)
        for link, account in zip(links, ("ada", "bea")):
            reply = self.service.call("GET", link)
            self.assertEqual(reply.status, 302, link)
            self.assertTrue(reply.headers["Location"].startswith("tovix://auth?code="))
            self.assertTrue(link.endswith("&as=" + account))

    def test_each_visit_issues_a_fresh_code_for_the_same_state(self):
        pending = PendingSignIn.fresh()
        first = self.service.callback_for(pending, "ada")
        second = self.service.callback_for(pending, "ada")
        self.assertNotEqual(first, second)
        self.assertGreaterEqual(len(first), 32)

    def test_page_takes_only_get(self):
        reply = self.service.call("POST", "/api/auth/desktop", {})
        self.assertError(reply, 405, "method_not_allowed")


class CodeExchangeTest(ServiceTestCase):
    def test_exchange_answers_the_profile_and_registers_the_credential(self):
        for account, profile_id, name in (("ada", ADA_ID, "Ada Example"), ("bea", BEA_ID, None)):
            with self.subTest(account):
                pending = PendingSignIn.fresh()
                credential = new_credential()
                reply = self.service.exchange(self.service.callback_for(pending, account), pending, credential)
                self.assertEqual(reply.status, 200)
                profile = reply.json()["profile"]
                self.assertEqual((profile["id"], profile.get("name")), (profile_id, name))
                self.assertIsInstance(profile["email"], str)
                me = self.service.signed_call("GET", "/api/desktop/me", credential)
                self.assertEqual((me.status, me.json()), (200, profile))

    def test_each_failure_has_its_answer_and_leaves_the_code_usable(self):
        pending = PendingSignIn.fresh()
        code = self.service.callback_for(pending, "ada")
        taken = self.service.sign_in("bea")
        good = new_credential()
        cases = [(f"without {key}", {key: None}, 400, "invalid_request")
                 for key in ("code", "device_id", "code_verifier", "credential", "client_version", "client_build",
                             "capabilities")]
        cases += [
            ("code not a string", {"code": 7}, 400, "invalid_request"),
            ("capabilities not strings", {"capabilities": ["desktop_authorization_v1", 1]}, 400, "invalid_request"),
            ("unknown code", {"code": "A" * 43}, 400, "invalid_code"),
            ("another device", {"device_id": OTHER_DEVICE_ID}, 400, "device_mismatch"),
            ("wrong verifier", {"code_verifier": PendingSignIn.fresh().verifier}, 400, "verifier_mismatch"),
            ("verifier too short", {"code_verifier": pending.verifier[:42]}, 400, "verifier_mismatch"),
            ("credential in capitals", {"credential": good.upper()}, 400, "malformed_credential"),
            ("credential without its prefix", {"credential": good[6:]}, 400, "malformed_credential"),
            ("credential one digit short", {"credential": good[:-1]}, 400, "malformed_credential"),
            ("credential of another session", {"credential": taken}, 409, "credential_in_use"),
        ]
        for name, changes, status, error in cases:
            with self.subTest(name):
                self.assertError(self.service.exchange(code, pending, good, changes), status, error)
        self.assertEqual(self.service.exchange(code, pending, good).status, 200)
        again = self.service.exchange(code, pending, new_credential())
        self.assertError(again, 400, "code_already_used")

    def test_body_must_be_a_json_object(self):
        cases = [
            ("form body", b"code=1", {"Content-Type": "application/x-www-form-urlencoded"}, 415,
             "unsupported_media_type"),
            ("broken JSON", b"{", {"Content-Type": "application/json"}, 400, "invalid_request"),
            ("JSON list", b"[]", {"Content-Type": "application/json; charset=utf-8"}, 400, "invalid_request"),
        ]
        for name, body, headers, status, error in cases:
            with self.subTest(name):
                reply = self.service.call("POST", "/api/desktop/auth/exchange", body, headers)
                self.assertError(reply, status, error)

    def test_codes_and_sessions_outlive_a_restart(self):
        credential = self.service.sign_in("ada")
        pending = PendingSignIn.fresh()
        code = self.service.callback_for(pending, "bea")
        self.restart()
        self.assertEqual(self.service.signed_call("GET", "/api/desktop/me", credential).json()["id"], ADA_ID)
        self.assertEqual(self.service.exchange(code, pending, new_credential()).status, 200)


class SignedRequestTest(ServiceTestCase):
    def test_identity_headers_are_checked(self):
        credential = self.service.sign_in("ada")
        signed = {"Authorization": "Bearer " + credential, "X-Tovix-Device-ID": DEVICE_ID, **IDENTITY_HEADERS}
        cases = [
            ("no authorization", {"Authorization": None}, 401),
            ("basic scheme", {"Authorization": "Basic " + credential}, 401),
            ("empty bearer", {"Authorization": "Bearer "}, 401),
            ("unknown credential", {"Authorization": "Bearer " + new_credential()}, 401),
            ("no device", {"X-Tovix-Device-ID": None}, 401),
            ("another device", {"X-Tovix-Device-ID": OTHER_DEVICE_ID}, 401),
            ("device in other case", {"X-Tovix-Device-ID": DEVICE_ID.lower()}, 401),
            ("no version", {"X-Tovix-Desktop-Version": None}, 400),
            ("no build", {"X-Tovix-Desktop-Build": None}, 400),
            ("no capabilities", {"X-Tovix-Desktop-Capabilities": None}, 400),
            ("capabilities with spaces", {"X-Tovix-Desktop-Capabilities": "desktop_authorization_v1, owned_mascots_v1"},
             400),
            ("capabilities with trailing comma", {"X-Tovix-Desktop-Capabilities": "owned_mascots_v1,"}, 400),
            ("analytics as yes", {"X-Tovix-Analytics-Enabled": "yes"}, 400),
        ]
        for name, changes, status in cases:
            with self.subTest(name):
                headers = {k: v for k, v in {**signed, **changes}.items() if v is not None}
                for method, path in (("GET", "/api/desktop/me"), ("POST", "/api/desktop/pair/unpair")):
                    reply = self.service.call(method, path, headers=headers)
                    self.assertEqual(reply.status, status, f"{method} {path}: {reply.body!r}")
        with_analytics = {**signed, "X-Tovix-Analytics-Enabled": "true"}
        self.assertEqual(self.service.call("GET", "/api/desktop/me", headers=with_analytics).status, 200)


class ProfileTest(ServiceTestCase):
    def test_display_name_change(self):
        credential = self.service.sign_in("bea")
        cases = [
            ("trimmed", {"name": "  Bea B \n"}, 200, "Bea B"),
            ("48 characters", {"name": "é" * 48}, 200, "é" * 48),
            ("48 accented letters of two code points", {"name": "e\u0301" * 48}, 200, "e\u0301" * 48),
            ("48 joined emoji", {"name": "\U0001F469\u200d\U0001F4BB" * 48}, 200, "\U0001F469\u200d\U0001F4BB" * 48),
            ("49 characters", {"name": "b" * 49}, 400, None),
            ("empty", {"name": ""}, 400, None),
            ("spaces only", {"name": "   "}, 400, None),
            ("not a string", {"name": 5}, 400, None),
            ("no name", {}, 400, None),
        ]
        for name, body, status, expected in cases:
            with self.subTest(name):
                reply = self.service.signed_call("PATCH", "/api/desktop/me", credential, body)
                self.assertEqual(reply.status, status, reply.body)
                if expected is not None:
                    profile = reply.json()
                    self.assertEqual(profile, self.service.signed_call("GET", "/api/desktop/me", credential).json())
                    self.assertEqual((profile["name"], profile["name_source"], profile["needs_display_name"]),
                                     (expected, "user", False))
        self.restart()
        self.assertEqual(self.service.signed_call("GET", "/api/desktop/me", credential).json()["name"],
                         "\U0001F469\u200d\U0001F4BB" * 48)

    def test_a_change_needs_a_signed_json_request(self):
        credential = self.service.sign_in("ada")
        self.assertEqual(self.service.call("PATCH", "/api/desktop/me", {"name": "Eve"}).status, 401)
        reply = self.service.call("PATCH", "/api/desktop/me", b"name=Eve",
                                  {"Authorization": "Bearer " + credential, "X-Tovix-Device-ID": DEVICE_ID,
                                   **IDENTITY_HEADERS})
        self.assertError(reply, 415, "unsupported_media_type")
        self.assertEqual(self.service.signed_call("GET", "/api/desktop/me", credential).json()["name"], "Ada Example")


class UnpairTest(ServiceTestCase):
    def test_unpair_revokes_only_the_signing_credential(self):
        cases = [
            ("with the device in the body", {"device_id": DEVICE_ID}),
            ("without a body", None),
        ]
        for name, body in cases:
            with self.subTest(name):
                credential = self.service.sign_in("ada")
                other = self.service.sign_in("ada")
                reply = self.service.signed_call("POST", "/api/desktop/pair/unpair", credential, body)
                self.assertEqual((reply.status, reply.body), (204, b""))
                self.assertEqual(self.service.signed_call("GET", "/api/desktop/me", credential).status, 401)
                self.assertEqual(self.service.signed_call("POST", "/api/desktop/pair/unpair", credential).status, 401)
                self.assertEqual(self.service.signed_call("GET", "/api/desktop/me", other).status, 200)

    def test_a_body_naming_another_device_revokes_nothing(self):
        credential = self.service.sign_in("ada")
        reply = self.service.signed_call("POST", "/api/desktop/pair/unpair", credential, {"device_id": OTHER_DEVICE_ID})
        self.assertError(reply, 400, "device_mismatch")
        self.assertEqual(self.service.signed_call("GET", "/api/desktop/me", credential).status, 200)

    def test_a_revoked_credential_cannot_be_registered_again(self):
        credential = self.service.sign_in("ada")
        self.service.signed_call("POST", "/api/desktop/pair/unpair", credential)
        pending = PendingSignIn.fresh()
        reply = self.service.exchange(self.service.callback_for(pending, "ada"), pending, credential)
        self.assertError(reply, 409, "credential_in_use")


class RequestLogTest(ServiceTestCase):
    def test_log_names_the_signer_and_holds_no_secret(self):
        pending = PendingSignIn.fresh()
        code = self.service.callback_for(pending, "ada")
        credential = new_credential()
        self.service.exchange(code, pending, credential)
        self.service.signed_call("GET", "/api/desktop/me", credential)
        self.service.signed_call("PATCH", "/api/desktop/me", credential, {"name": "Ada B"})
        self.service.signed_call("POST", "/api/desktop/pair/unpair", credential)
        self.service.signed_call("GET", "/api/desktop/me", credential)
        self.service.signed_call("GET", "/api/desktop/me", new_credential())

        text = (self.state_folder / "requests.jsonl").read_text()
        for secret in (code, credential, credential[6:], pending.verifier, pending.state,
                       pending.query()["code_challenge"]):
            self.assertNotIn(secret, text)
        for stored in self.state_folder.iterdir():
            self.assertEqual(stored.stat().st_mode & 0o777, 0o600, stored.name)
            self.assertNotIn(credential[6:], stored.read_text())
        self.assertEqual([json.loads(line) for line in text.splitlines()], [
            {"method": "GET", "path": "/api/auth/desktop", "status": 302, "account": None},
            {"method": "POST", "path": "/api/desktop/auth/exchange", "status": 200, "account": None},
            {"method": "GET", "path": "/api/desktop/me", "status": 200, "account": ADA_ID},
            {"method": "PATCH", "path": "/api/desktop/me", "status": 200, "account": ADA_ID},
            {"method": "POST", "path": "/api/desktop/pair/unpair", "status": 204, "account": ADA_ID},
            {"method": "GET", "path": "/api/desktop/me", "status": 401, "account": ADA_ID},
            {"method": "GET", "path": "/api/desktop/me", "status": 401, "account": None},
        ])


class TestControlTest(ServiceTestCase):
    def test_revoke_ends_every_session_of_one_account(self):
        ada = [self.service.sign_in("ada"), self.service.sign_in("ada")]
        bea = self.service.sign_in("bea")
        reply = self.service.call("POST", "/_test/revoke", {"account": "ada"})
        self.assertEqual((reply.status, reply.json()), (200, {"revoked": 2}))
        for credential in ada:
            self.assertEqual(self.service.signed_call("GET", "/api/desktop/me", credential).status, 401)
        self.assertEqual(self.service.signed_call("GET", "/api/desktop/me", bea).status, 200)
        self.assertEqual(self.service.call("POST", "/_test/revoke", {"account": "ada"}).json(), {"revoked": 0})

    def test_fail_once_fails_the_next_request_of_the_route_only(self):
        credential = self.service.sign_in("ada")
        for status in (401, 500, 503):
            with self.subTest(status):
                reply = self.service.call("POST", "/_test/fail-once", {"path": "/api/desktop/me", "status": status})
                self.assertEqual(reply.status, 204)
                self.assertError(self.service.signed_call("GET", "/api/desktop/me", credential), status,
                                 "injected_failure")
                self.assertEqual(self.service.signed_call("GET", "/api/desktop/me", credential).status, 200)
        self.service.call("POST", "/_test/fail-once", {"path": "/api/desktop/auth/exchange", "status": 500})
        pending = PendingSignIn.fresh()
        code = self.service.callback_for(pending, "bea")
        self.assertEqual(self.service.exchange(code, pending, new_credential()).status, 500)
        self.assertEqual(self.service.exchange(code, pending, new_credential()).status, 200)

    def test_control_requests_are_checked(self):
        cases = [
            ("/_test/revoke", {"account": "cat"}, "unknown_account"),
            ("/_test/revoke", {}, "invalid_request"),
            ("/_test/fail-once", {"path": "/api/desktop/mascots", "status": 500}, "unknown_path"),
            ("/_test/fail-once", {"path": "/_test/revoke", "status": 500}, "unknown_path"),
            ("/_test/fail-once", {"path": "/api/desktop/me", "status": 200}, "invalid_status"),
            ("/_test/fail-once", {"path": "/api/desktop/me", "status": "500"}, "invalid_request"),
            ("/_test/fail-once", {"path": "/api/desktop/me", "status": True}, "invalid_request"),
        ]
        for path, body, error in cases:
            with self.subTest(f"{path} {body}"):
                self.assertError(self.service.call("POST", path, body), 400, error)


class WithoutTestControlTest(ServiceTestCase):
    flags = ("--show-settings-command",)

    def test_control_routes_are_absent(self):
        for path in ("/_test/revoke", "/_test/fail-once"):
            self.assertError(self.service.call("POST", path, {"account": "ada"}), 404, "not_found")

    def test_printed_command_points_the_setting_at_the_service(self):
        self.service.process.stdout.readline()
        command = shlex.split(self.service.process.stdout.readline())
        folder = Path(self._folder.name)
        home = folder / "home"
        settings_in = {"absolute": folder / "config", "relative": home / ".config"}
        for config_home in settings_in.values():
            settings = config_home / "tovix-desktop" / "com.tovix.desktop.json"
            settings.parent.mkdir(parents=True)
            settings.write_text(json.dumps({"analytics_enabled": False, "web_service_origin": "https://old.example"}))
        for kind, config_home in settings_in.items():
            with self.subTest(kind):
                variable = str(config_home) if kind == "absolute" else "relative"
                environment = dict(os.environ, XDG_CONFIG_HOME=variable, HOME=str(home))
                subprocess.run(command, env=environment, cwd=folder, check=True)
                settings = config_home / "tovix-desktop" / "com.tovix.desktop.json"
                self.assertEqual(json.loads(settings.read_text()),
                                 {"analytics_enabled": False, "web_service_origin": self.service.origin})
                self.assertEqual(settings.stat().st_mode & 0o777, 0o600)

if __name__ == "__main__":
    unittest.main()
