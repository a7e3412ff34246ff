#!/usr/bin/env python3
"""Guest accounts for the load runs (bench-server.sh, probe-server.sh, cluster.sh).

Logs COUNT guests in and gives each, through account/import, what a player some way into the game
owns: every hero of the mixed load (bench/server/mixed_load.lua) and the sixteen artifacts at
level 50, so that the load's hero and artifact updates are the ones a real save sends (the server
refuses updates of heroes and artifacts an account does not own). The server must accept imports
(`accept_imports = true` in its configuration). Prints one token a line.

Only 127.0.0.0/8 is addressed; every call has a time-out.
"""
import argparse
import concurrent.futures
import json
import ssl
import urllib.request

HEROES = "vorel zemrik kessa dorran ilwen brakka sefa tuvo maelis orrin azhar nyxa tharok".split()
ARTIFACTS = range(1, 17)
ROSTER = {"stage": 100, "highest_stage": 100, "diamonds": 0, "point": 0,
          "heroes": [{"slug": slug, "level": 1, "star": 1, "shard": 0} for slug in HEROES],
          "barracks": [], "artifacts": [{"id": artifact, "level": 50} for artifact in ARTIFACTS]}
UNCHECKED = ssl._create_unverified_context()  # the probes' own self-signed certificate on loopback


def call(base, path, body, token=None):
    request = urllib.request.Request(base + path, method="POST", data=json.dumps(body).encode())
    request.add_header("Content-Type", "application/json")
    if token:
        request.add_header("Authorization", "Bearer " + token)
    with urllib.request.urlopen(request, timeout=10, context=UNCHECKED) as answer:
        return json.loads(answer.read())


def account(base):
    token = call(base, "/api/v1/auth/login", {"type": "guest"})["data"]["profile"]["token"]
    call(base, "/api/v1/account/import", ROSTER, token)
    return token


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--url", required=True, help="http://127.0.0.1:PORT or https://127.0.0.1:PORT")
    parser.add_argument("--count", type=int, default=200)
    args = parser.parse_args()
    if not (args.url.startswith("http://127.") or args.url.startswith("https://127.")):
        raise SystemExit("loopback only")
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        tokens = list(pool.map(lambda _: account(args.url), range(min(args.count, 10_000))))
    print("\n".join(tokens))


if __name__ == "__main__":
    main()
