"""The JSON-lines log of every request: method, path, status and signing account.

It never holds a query, header or body, so no secret, code, verifier or
credential can reach it.
"""

import json
import os
from pathlib import Path


class RequestLog:
    FILE_NAME = "requests.jsonl"

    def __init__(self, folder):
        self._file = Path(folder) / self.FILE_NAME

    def record(self, method, path, status, account_id):
        line = json.dumps({"method": method, "path": path, "status": status, "account": account_id})
        descriptor = os.open(self._file, os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o600)
        with os.fdopen(descriptor, "a", encoding="utf-8") as file:
            file.write(line + "\n")
