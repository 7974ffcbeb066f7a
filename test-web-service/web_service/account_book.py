"""The test accounts the service knows, read from accounts.json beside this file."""

import json
from pathlib import Path


class AccountBook:
    FIXTURE = Path(__file__).with_name("accounts.json")

    def __init__(self, fixture=FIXTURE):
        entries = json.loads(Path(fixture).read_text(encoding="utf-8"))
        self._profiles_by_key = {entry["key"]: entry["profile"] for entry in entries}

    def keys(self):
        return list(self._profiles_by_key)

    def account_id(self, key):
        """The id of the account called `key` ("ada"), or None."""
        profile = self._profiles_by_key.get(key)
        return profile["id"] if profile else None

    def initial_profiles(self):
        """Each account's profile as the fixture gives it, by account id."""
        return {profile["id"]: dict(profile) for profile in self._profiles_by_key.values()}
