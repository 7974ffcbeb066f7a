"""Starts the stand-in web service: python3 test-web-service --port N --state DIR."""

import argparse
import sys

from web_service.http_front import make_server, origin_of
from web_service.settings_command import SETTING_KEY, settings_command
from web_service.web_service import WebService


def main():
    parser = argparse.ArgumentParser(prog="test-web-service", description=__doc__)
    parser.add_argument("--port", type=int, required=True, help="port on 127.0.0.1; 0 takes a free one")
    parser.add_argument("--state", required=True, help="folder that keeps the state and the request log")
    parser.add_argument("--test-control", action="store_true", help="serve the /_test/ routes")
    parser.add_argument("--show-settings-command", action="store_true",
                        help=f'also print the command that points "{SETTING_KEY}" at the service')
    arguments = parser.parse_args()

    server = make_server(WebService(arguments.state, arguments.test_control), arguments.port)
    origin = origin_of(server)
    print(origin, flush=True)
    if arguments.show_settings_command:
        print(f'To point Tovix at it, quit Tovix and run:\n  {settings_command(origin)}', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
