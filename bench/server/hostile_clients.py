#!/usr/bin/env python3
"""Hostile clients for ulvo-server on loopback, bounded in count and time, and the probes that
measure what the other clients get meanwhile (not part of CI; scripts/probe-server.sh runs them).

  slow-idle  SLOW connections that send one header line every INTERVAL seconds and IDLE ones
             that send nothing (each reopened when the server closes it), spread over several
             loopback source addresses, while a probe fetches the profile every 100 ms on a new
             connection; prints the probe's latencies.
  chunked    one POST with a chunked body of MEGABYTES; prints the status and the server's
             memory growth.
  logins     CONCURRENT e-mail logins in a loop while a probe fetches the profile; prints the
             server's peak memory and the probe's latencies.

Each prints one JSON object on standard output. Only 127.0.0.0/8 is ever addressed.
"""
import argparse
import json
import multiprocessing
import resource
import selectors
import socket
import ssl
import threading
import time

HOST = "127.0.0.1"
# With --tls the probes speak TLS (the server's certificate is not checked: it is a test's own).
TLS = None


def rss_kib(pid, field="VmRSS"):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def request_bytes(method, path, token=None, body=b"", extra=""):
    head = f"{method} {path} HTTP/1.1\r\nHost: {HOST}\r\nConnection: close\r\n"
    if token:
        head += f"Authorization: Bearer {token}\r\n"
    if body or method == "POST":
        head += f"Content-Type: application/json\r\nContent-Length: {len(body)}\r\n"
    return (head + extra + "\r\n").encode() + body


def exchange(port, data, timeout=5.0, source=None):
    """Sends data on a new connection; returns (status, body, seconds); status 0 on failure."""
    start = time.monotonic()
    try:
        with socket.create_connection((HOST, port), timeout=timeout,
                                      source_address=(source, 0) if source else None) as plain:
            conn = TLS.wrap_socket(plain) if TLS else plain
            conn.sendall(data)
            answer = b""
            while True:
                chunk = conn.recv(65536)
                if not chunk:
                    break
                answer += chunk
        status = int(answer.split(b" ", 2)[1]) if answer.startswith(b"HTTP/") else 0
        return status, answer.split(b"\r\n\r\n", 1)[-1], time.monotonic() - start
    except (OSError, ValueError, IndexError):
        return 0, b"", time.monotonic() - start


def guest_token(port):
    status, body, _ = exchange(port, request_bytes("POST", "/api/v1/auth/login", body=b'{"type":"guest"}'))
    if status != 200:
        raise SystemExit(f"guest login answered {status}")
    return json.loads(body)["data"]["profile"]["token"]


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))] if ordered else 0.0


class Probe(threading.Thread):
    """A profile fetch every period on a new connection, until stop is set."""

    def __init__(self, port, token, period=0.1, timeout=2.0):
        super().__init__(daemon=True)
        self.port, self.token, self.period, self.timeout = port, token, period, timeout
        self.latencies, self.failures, self.stop = [], 0, threading.Event()

    def run(self):
        data = request_bytes("GET", "/api/v1/profile", self.token)
        next_at = time.monotonic()
        while not self.stop.is_set():
            status, _, seconds = exchange(self.port, data, self.timeout)
            self.latencies.append(seconds * 1000)
            if status != 200:
                self.failures += 1
            next_at += self.period
            self.stop.wait(max(0.0, next_at - time.monotonic()))

    def report(self):
        return {"probes": len(self.latencies), "failures": self.failures,
                "p50_ms": round(percentile(self.latencies, 0.50), 2),
                "p99_ms": round(percentile(self.latencies, 0.99), 2),
                "max_ms": round(max(self.latencies, default=0.0), 2)}


class ProbeProcess:
    """A Probe in a process of its own, so that the attackers' loop cannot delay its measurements
    (threads of one process take turns on one interpreter lock). Made before any attacker's
    socket is opened, so that the child holds none of them."""

    def __init__(self, port, token):
        context = multiprocessing.get_context("fork")
        self.go, self.halt, self.results = context.Event(), context.Event(), context.Queue()
        self.process = context.Process(target=self._run, args=(port, token), daemon=True)
        self.process.start()

    def _run(self, port, token):
        if not self.go.wait(600):
            return
        probe = Probe(port, token)
        probe.start()
        self.halt.wait(600)
        probe.stop.set()
        probe.join()
        self.results.put(probe.report())

    def start(self):
        self.go.set()

    def report(self):
        self.halt.set()
        report = self.results.get(timeout=30)
        self.process.join(10)
        return report


def raise_file_limit():
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))


def slow_idle(args):
    raise_file_limit()
    sources = [f"127.0.{10 + i // 250}.{1 + i % 250}" for i in range(args.addresses)]
    selector = selectors.DefaultSelector()
    # Each attacker: [kind, source, socket, header lines sent, next send time]
    attackers = [["slow", sources[i % len(sources)], None, 0, 0.0] for i in range(args.slow)]
    attackers += [["idle", sources[i % len(sources)], None, 0, 0.0] for i in range(args.idle)]
    opened = closed_by_server = 0

    def connect(attacker):
        nonlocal opened
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setblocking(False)
        try:
            sock.bind((attacker[1], 0))
            sock.connect_ex((HOST, args.port))
        except OSError:
            sock.close()
            attacker[2], attacker[4] = None, time.monotonic() + 0.1
            return
        attacker[2], attacker[3], attacker[4] = sock, 0, time.monotonic() + args.interval
        selector.register(sock, selectors.EVENT_READ, attacker)
        opened += 1
        if attacker[0] == "slow":
            try:
                sock.send(b"GET /api/v1/profile HTTP/1.1\r\n")
            except OSError:
                pass

    def drop(attacker):
        try:
            selector.unregister(attacker[2])
        except (KeyError, ValueError):
            pass
        attacker[2].close()
        attacker[2] = None

    token = args.token or guest_token(args.port)
    probe = ProbeProcess(args.port, token)
    for attacker in attackers:
        connect(attacker)
    probe.start()
    end = time.monotonic() + args.seconds
    while time.monotonic() < end:
        for key, _ in selector.select(timeout=0.2):
            attacker = key.data
            try:
                data = attacker[2].recv(4096)
            except OSError:
                data = b""
            if not data:  # closed by the server: another takes its place a moment later
                closed_by_server += 1
                drop(attacker)
                attacker[4] = time.monotonic() + 0.1
        now = time.monotonic()
        for attacker in attackers:
            if attacker[2] is None:
                if now >= attacker[4]:
                    connect(attacker)
            elif attacker[0] == "slow" and now >= attacker[4]:
                attacker[3] += 1
                attacker[4] = now + args.interval
                try:
                    attacker[2].send(f"X-Drip-{attacker[3]}: {'a' * 20}\r\n".encode())
                except OSError:
                    pass
    measured = probe.report()
    for attacker in attackers:
        if attacker[2] is not None:
            drop(attacker)
    print(json.dumps({"slow": args.slow, "idle": args.idle, "addresses": len(sources),
                      "opened": opened, "closed_by_server": closed_by_server, **measured}))


def chunked(args):
    before = rss_kib(args.pid)
    chunk = b"x" * 65536
    total = args.megabytes * 1024 * 1024
    status, sent = 0, 0
    start = time.monotonic()
    try:
        with socket.create_connection((HOST, args.port), timeout=10) as conn:
            conn.sendall(b"POST /api/v1/coins HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                         b"Transfer-Encoding: chunked\r\n\r\n")
            try:
                while sent < total:
                    conn.sendall(b"%x\r\n" % len(chunk) + chunk + b"\r\n")
                    sent += len(chunk)
                conn.sendall(b"0\r\n\r\n")
            except OSError:
                pass  # the server stopped reading: its answer is waiting
            answer = b""
            try:
                while True:
                    part = conn.recv(65536)
                    if not part:
                        break
                    answer += part
            except OSError:
                pass
            if answer.startswith(b"HTTP/"):
                status = int(answer.split(b" ", 2)[1])
    except OSError:
        pass
    print(json.dumps({"status": status, "sent_mib": round(sent / 1048576, 1),
                      "seconds": round(time.monotonic() - start, 2),
                      "rss_growth_mib": round((rss_kib(args.pid, "VmHWM") - before) / 1024, 1)}))


def logins(args):
    token = args.token or guest_token(args.port)
    body = json.dumps({"type": "tolvik", "email": args.email, "password": args.password}).encode()
    data = request_bytes("POST", "/api/v1/auth/login", body=body)
    statuses = {}
    lock = threading.Lock()
    stop = threading.Event()

    def login_loop(source):
        while not stop.is_set():
            status, _, _ = exchange(args.port, data, 30, source)
            with lock:
                statuses[status] = statuses.get(status, 0) + 1

    before = rss_kib(args.pid)
    # Each from its own address, as a crowd would come, so that the per-address limit does not
    # hide what hashing costs.
    threads = [threading.Thread(target=login_loop, args=(f"127.0.20.{1 + i % 250}",), daemon=True)
               for i in range(args.concurrent)]
    probe = ProbeProcess(args.port, token)
    for thread in threads:
        thread.start()
    probe.start()
    peak = before
    end = time.monotonic() + args.seconds
    while time.monotonic() < end:
        peak = max(peak, rss_kib(args.pid))
        time.sleep(0.02)
    stop.set()
    measured = probe.report()
    for thread in threads:
        thread.join()
    print(json.dumps({"concurrent": args.concurrent, "rss_before_mib": round(before / 1024, 1),
                      "rss_peak_mib": round(max(peak, rss_kib(args.pid, "VmHWM")) / 1024, 1),
                      "login_statuses": {str(k): v for k, v in sorted(statuses.items())}, **measured}))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--token", help="a guest token for the probe (default: a new guest)")
    parser.add_argument("--tls", action="store_true", help="the probes speak TLS")
    commands = parser.add_subparsers(dest="command", required=True)
    attack = commands.add_parser("slow-idle")
    attack.add_argument("--slow", type=int, default=500)
    attack.add_argument("--idle", type=int, default=500)
    attack.add_argument("--interval", type=float, default=4.0)
    attack.add_argument("--addresses", type=int, default=10, help="loopback source addresses to spread over")
    attack.add_argument("--seconds", type=float, default=60.0)
    body = commands.add_parser("chunked")
    body.add_argument("--pid", type=int, required=True)
    body.add_argument("--megabytes", type=int, default=50)
    login = commands.add_parser("logins")
    login.add_argument("--pid", type=int, required=True)
    login.add_argument("--concurrent", type=int, default=64)
    login.add_argument("--seconds", type=float, default=10.0)
    login.add_argument("--email", default="nobody@example.org")
    login.add_argument("--password", default="wrong")
    args = parser.parse_args()
    if args.tls:
        global TLS
        TLS = ssl.create_default_context()
        TLS.check_hostname = False
        TLS.verify_mode = ssl.CERT_NONE
    if args.command == "slow-idle":
        args.seconds = min(args.seconds, 120.0)
    {"slow-idle": slow_idle, "chunked": chunked, "logins": logins}[args.command](args)


if __name__ == "__main__":
    main()
