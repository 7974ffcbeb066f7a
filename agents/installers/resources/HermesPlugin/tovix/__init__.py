"""Tovix Desktop plugin for Hermes: posts session and tool events to the Tovix
app on this computer. The app's port is read from ~/.tovix-desktop/port and
requests carry the token from ~/.tovix-desktop/http-api-token."""

import json
import os
import urllib.request

_FOLDER = os.path.join(os.path.expanduser("~"), ".tovix-desktop")
_HOOKS = ("on_session_start", "pre_tool_call", "post_tool_call", "on_session_end")


def _read(name):
    try:
        with open(os.path.join(_FOLDER, name), encoding="utf-8") as handle:
            return handle.read().strip()
    except OSError:
        return ""


def _post(event, **fields):
    port, token = _read("port"), _read("http-api-token")
    if not port.isdigit() or not token:
        return
    body = {"event": event}
    body.update({key: value for key, value in fields.items() if value is not None})
    request = urllib.request.Request(
        "http://127.0.0.1:%s/v1/hermes/events" % port,
        data=json.dumps(body, default=str).encode("utf-8"),
        headers={"Authorization": "Bearer " + token, "Content-Type": "application/json"},
        method="POST",
    )
    try:
        urllib.request.urlopen(request, timeout=2).close()
    except OSError:
        pass


def _hook(event):
    def handle(**kwargs):
        _post(event, session_id=kwargs.get("session_id"), tool_name=kwargs.get("tool_name"),
              cwd=os.getcwd(), payload=kwargs)
    return handle


def register(ctx):
    for event in _HOOKS:
        ctx.register_hook(event, _hook(event))
