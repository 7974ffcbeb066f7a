"""What a route answers, and the refusal a route raises to answer at once."""

import json
from dataclasses import dataclass, field


@dataclass
class Answer:
    status: int
    body: bytes = b""
    headers: dict = field(default_factory=dict)


def json_answer(status, value):
    return Answer(status, json.dumps(value).encode("utf-8"), {"Content-Type": "application/json"})


def text_answer(status, text, content_type="text/plain; charset=utf-8"):
    return Answer(status, text.encode("utf-8"), {"Content-Type": content_type})


def error_answer(status, error, message):
    return json_answer(status, {"error": error, "message": message})


class Refusal(Exception):
    """Ends a route with `answer`, an error the client made."""

    def __init__(self, answer):
        super().__init__(answer.status)
        self.answer = answer


def refuse(status, error, message):
    raise Refusal(error_answer(status, error, message))
