"""One HTTP request as the routes see it."""

import json
from dataclasses import dataclass

from .answer import refuse


@dataclass
class Request:
    method: str
    path: str
    # (name, value) pairs in the order they came.
    query: list
    # Lower-cased names; the first of repeated headers.
    headers: dict
    body: bytes

    def header(self, name):
        return self.headers.get(name.lower())

    def query_item(self, name):
        """The first value of the query item `name`, or None."""
        return next((value for key, value in self.query if key == name), None)

    def has_body(self):
        return bool(self.body)

    def json_object(self):
        """The body as a JSON object; refuses any other body."""
        content_type = (self.header("Content-Type") or "").split(";")[0].strip().lower()
        if content_type != "application/json":
            refuse(415, "unsupported_media_type", "the body must be application/json")
        try:
            value = json.loads(self.body.decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            refuse(400, "invalid_request", "the body is not JSON")
        if not isinstance(value, dict):
            refuse(400, "invalid_request", "the body is not a JSON object")
        return value


def required_field(body, key, kind):
    """`body[key]` when it is of `kind`; refuses otherwise."""
    value = body.get(key)
    # JSON true and false are no numbers here.
    if not isinstance(value, kind) or (isinstance(value, bool) and kind is not bool):
        refuse(400, "invalid_request", f'"{key}" is missing or not a {kind.__name__}')
    return value
