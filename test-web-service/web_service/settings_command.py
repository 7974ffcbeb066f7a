"""The shell command that points Tovix's "web_service_origin" setting at an origin.

Tovix keeps its settings as one JSON object in
$XDG_CONFIG_HOME/tovix-desktop/com.tovix.desktop.json (~/.config when the
variable is unset or not absolute) and reads them when it starts, so the
command is for a moment when Tovix is not running.
"""

import shlex

SETTING_KEY = "web_service_origin"

_EDIT = "; ".join((
    "import json, os, sys",
    'home = os.environ.get("XDG_CONFIG_HOME", "")',
    'folder = os.path.join(home if os.path.isabs(home) else os.path.expanduser("~/.config"), "tovix-desktop")',
    'path = os.path.join(folder, "com.tovix.desktop.json")',
    "os.makedirs(folder, 0o700, exist_ok=True)",
    "settings = json.load(open(path)) if os.path.exists(path) else {}",
    f'settings["{SETTING_KEY}"] = sys.argv[1]',
    'file = os.fdopen(os.open(path + ".tmp", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w")',
    "json.dump(settings, file, indent=2)",
    "file.close()",
    'os.replace(path + ".tmp", path)',
))


def settings_command(origin):
    return shlex.join(["python3", "-c", _EDIT, origin])
