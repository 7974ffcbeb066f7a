"""Failures a test asked for: the next request to a path answers with a given status."""


class FailureInjection:
    def __init__(self):
        self._statuses = {}

    def fail_once(self, path, status):
        self._statuses[path] = status

    def take(self, path):
        """The status the next request to `path` fails with, once; None for none."""
        return self._statuses.pop(path, None)
