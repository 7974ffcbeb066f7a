"""The forms of the values a desktop client sends."""

import base64
import hashlib
import re

_DEVICE_ID = re.compile(r"[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}")
_BASE64URL = re.compile(r"[A-Za-z0-9_-]+")
# The RFC 7636 code verifier: 43 to 128 unreserved characters.
_VERIFIER = re.compile(r"[A-Za-z0-9._~-]{43,128}")
_CREDENTIAL = re.compile(r"tovix_[0-9a-f]{64}")

STATE_LENGTH = 22
CHALLENGE_LENGTH = 43


def is_device_id(text):
    return bool(_DEVICE_ID.fullmatch(text))


def is_base64url(text, length):
    return len(text) == length and bool(_BASE64URL.fullmatch(text))


def is_verifier(text):
    return bool(_VERIFIER.fullmatch(text))


def is_credential(text):
    return bool(_CREDENTIAL.fullmatch(text))


def s256_challenge(verifier):
    digest = hashlib.sha256(verifier.encode("utf-8")).digest()
    return base64.urlsafe_b64encode(digest).decode("ascii").rstrip("=")


def fingerprint(secret):
    """What the state keeps in place of a code or credential."""
    return hashlib.sha256(secret.encode("utf-8")).hexdigest()
