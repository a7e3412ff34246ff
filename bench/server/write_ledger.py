#!/usr/bin/env python3
"""A ledger of acknowledged writes through a failover (scripts/cluster.sh failover).

  run    WRITERS threads, each with its own guest account, post prestige credits one after another
         until STOP_FILE appears (or SECONDS pass): a save at stage 60, then the prestige from it;
         every prestige adds the same points, so the balance an account must hold is known from
         the prestiges the server acknowledged. Writes
         the ledger (per account: token, credits acknowledged, credits failed) and the timeline of
         answers as JSON to OUT.
  check  reads the accounts' balances back and prints, as JSON, the acknowledged credits lost
         (a balance below what the acknowledged credits give), the seconds during which writes
         failed, and the rate of acknowledged writes before and after the failures.

Only 127.0.0.0/8 is addressed; every loop is bounded in time.
"""
import argparse
import json
import os
import threading
import time
import urllib.error
import urllib.request

STAGE = 60    # a prestige from stage 60 ...
POINTS = 10   # ... adds this many prestige points


def call(base, method, path, body=None, token=None, timeout=5.0):
    request = urllib.request.Request(base + path, method=method,
                                     data=json.dumps(body).encode() if body is not None else None)
    request.add_header("Content-Type", "application/json")
    if token:
        request.add_header("Authorization", "Bearer " + token)
    try:
        with urllib.request.urlopen(request, timeout=timeout) as answer:
            return answer.status, json.loads(answer.read() or b"null")
    except urllib.error.HTTPError as error:
        return error.code, None
    except (OSError, ValueError):
        return 0, None


def run(args):
    accounts = []
    for _ in range(args.writers):
        status, body = call(args.url, "POST", "/api/v1/auth/login", {"type": "guest"})
        if status != 200:
            raise SystemExit(f"guest login answered {status}")
        accounts.append({"token": body["data"]["profile"]["token"], "acked": 0, "failed": 0})
    events = []  # (seconds since start, ok)
    lock = threading.Lock()
    start = time.monotonic()
    end = start + args.seconds

    def writer(account):
        while time.monotonic() < end and not os.path.exists(args.stop_file):
            # The server pays a prestige only from the stage the last save reached.
            status, _ = call(args.url, "POST", "/api/v1/coins", {"stage": STAGE, "wave": 1, "coin": 0},
                             account["token"], 3.0)
            if status == 200:
                status, _ = call(args.url, "POST", "/api/v1/prestige", {"stage": STAGE}, account["token"], 3.0)
            ok = status == 200
            with lock:
                account["acked" if ok else "failed"] += 1
                events.append((round(time.monotonic() - start, 3), ok))
            if not ok:
                time.sleep(0.05)

    threads = [threading.Thread(target=writer, args=(account,)) for account in accounts]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    with open(args.out, "w") as out:
        json.dump({"accounts": accounts, "events": events}, out)


def check(args):
    with open(args.ledger) as source:
        ledger = json.load(source)
    lost = unreadable = 0
    for account in ledger["accounts"]:
        status, body = call(args.url, "GET", "/api/v1/profile", token=account["token"])
        if status != 200:
            unreadable += 1
            continue
        balance = int(body["data"]["certificates"][1]["pivot"]["amount"])
        # Failed credits may or may not have landed; acknowledged ones must all be there.
        lost += max(0, account["acked"] * POINTS - balance) // POINTS
    events = ledger["events"]
    failures = [t for t, ok in events if not ok]
    first, last = (failures[0], failures[-1]) if failures else (None, None)
    total = events[-1][0] if events else 0.0

    def rate(begin, finish):
        count = sum(1 for t, ok in events if ok and begin <= t < finish)
        return count / (finish - begin) if finish > begin else 0.0

    # Rates over the windows before the first failure and after the last one, a second off each.
    before = rate(0.5, first - 0.5) if first is not None else rate(0.5, total)
    after = rate(last + 1.0, total - 0.5) if last is not None else 0.0
    print(json.dumps({"acknowledged": sum(a["acked"] for a in ledger["accounts"]),
                      "failed": sum(a["failed"] for a in ledger["accounts"]),
                      "acknowledged_lost": lost, "unreadable_accounts": unreadable,
                      "error_seconds": round(last - first, 2) if failures else 0.0,
                      "writes_per_s_before": round(before, 1), "writes_per_s_after": round(after, 1)}))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--url", required=True, help="http://127.0.0.1:PORT")
    commands = parser.add_subparsers(dest="command", required=True)
    writing = commands.add_parser("run")
    writing.add_argument("--writers", type=int, default=16)
    writing.add_argument("--seconds", type=float, default=60.0)
    writing.add_argument("--stop-file", required=True)
    writing.add_argument("--out", required=True)
    checking = commands.add_parser("check")
    checking.add_argument("--ledger", required=True)
    args = parser.parse_args()
    if not args.url.startswith("http://127."):
        raise SystemExit("loopback only")
    if args.command == "run":
        args.seconds = min(args.seconds, 300.0)
        run(args)
    else:
        check(args)


if __name__ == "__main__":
    main()
