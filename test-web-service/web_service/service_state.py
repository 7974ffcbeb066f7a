"""What the service remembers across restarts, in one JSON file of its state folder.

Codes and credentials are kept by their SHA-256 fingerprint, never as issued.
"""

import json
import os
import secrets
from pathlib import Path

from .wire_forms import fingerprint


class ServiceState:
    FILE_NAME = "state.json"

    def __init__(self, folder, initial_profiles):
        self._file = Path(folder) / self.FILE_NAME
        if self._file.exists():
            self._data = json.loads(self._file.read_text(encoding="utf-8"))
        else:
            self._data = {"codes": {}, "credentials": {}, "profiles": {}}
        for account_id, profile in initial_profiles.items():
            self._data["profiles"].setdefault(account_id, profile)
        self._save()

    def issue_code(self, account_id, challenge, device_id):
        """A new one-time code for `account_id`, bound to the challenge and device."""
        code = secrets.token_urlsafe(32)
        self._data["codes"][fingerprint(code)] = {
            "account": account_id, "challenge": challenge, "device": device_id, "used": False}
        self._save()
        return code

    def code(self, code):
        return self._data["codes"].get(fingerprint(code))

    def use_code(self, code):
        self._data["codes"][fingerprint(code)]["used"] = True
        self._save()

    def register_credential(self, credential, account_id, device_id):
        self._data["credentials"][fingerprint(credential)] = {
            "account": account_id, "device": device_id, "revoked": False}
        self._save()

    def credential(self, credential):
        """The record of `credential` (account, device, revoked), or None."""
        return self._data["credentials"].get(fingerprint(credential))

    def revoke_credential(self, credential):
        self._data["credentials"][fingerprint(credential)]["revoked"] = True
        self._save()

    def revoke_account(self, account_id):
        """Revokes every live credential of the account; returns how many."""
        live = [record for record in self._data["credentials"].values()
                if record["account"] == account_id and not record["revoked"]]
        for record in live:
            record["revoked"] = True
        self._save()
        return len(live)

    def profile(self, account_id):
        return dict(self._data["profiles"][account_id])

    def set_display_name(self, account_id, name):
        profile = self._data["profiles"][account_id]
        profile.update(name=name, name_source="user", needs_display_name=False)
        self._save()
        return dict(profile)

    def _save(self):
        self._file.parent.mkdir(mode=0o700, parents=True, exist_ok=True)
        temporary = self._file.with_suffix(".tmp")
        descriptor = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        with os.fdopen(descriptor, "w", encoding="utf-8") as file:
            json.dump(self._data, file, indent=2)
        os.replace(temporary, self._file)
