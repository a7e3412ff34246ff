#!/usr/bin/env python3
# Checks simulated runs against the pacing targets and against a baseline: every run of the
# "player" strategy must meet all its targets (the "pacing" of `ulvo-tool simulate --json`), and no
# other strategy may stand at a lower stage than its baseline run (same strategy and seed) at any
# game minute. Prints one line per run and per regression; exits 1 when anything fails.
# Usage: scripts/pacing_check.py NEW.json... [--baseline BASE.json...]
import json
import sys


def runs(files):
    for name in files:
        with open(name) as f:
            yield from json.load(f)["runs"]


def main(argv):
    if "--baseline" in argv:
        at = argv.index("--baseline")
        new_files, base_files = argv[:at], argv[at + 1:]
    else:
        new_files, base_files = argv, []
    if not new_files:
        print(__doc__ if __doc__ else "usage: pacing_check.py NEW.json... [--baseline BASE.json...]")
        return 2
    baseline = {(r["strategy"], r["seed"]): r for r in runs(base_files)}
    failed = False
    for run in runs(new_files):
        key = (run["strategy"], run["seed"])
        if run["strategy"] == "player":
            pacing = run["pacing"]
            missed = [t for t in pacing["targets"] if not t["met"]]
            print("player seed {}: {} of {} targets met, best stage {}, {} prestiges".format(
                run["seed"], len(pacing["targets"]) - len(missed), len(pacing["targets"]), pacing["bestStage"],
                pacing["prestiges"]))
            for t in pacing["targets"]:
                print("  [{}] {}: {}".format("met" if t["met"] else "NOT MET", t["target"], t["measured"]))
            failed = failed or bool(missed)
        elif key in baseline:
            base = {round(r["time"] / 60): r["stage"] for r in baseline[key]["rows"]}
            worse = [(round(r["time"] / 60), r["stage"], base[round(r["time"] / 60)]) for r in run["rows"]
                     if round(r["time"] / 60) in base and r["stage"] < base[round(r["time"] / 60)]]
            marks = {round(r["time"] / 60): r["stage"] for r in run["rows"]}
            shown = " ".join("{}:{}/{}".format(m, marks.get(m, "-"), base.get(m, "-")) for m in (10, 20, 30, 60, 90, 120)
                             if m in marks)
            print("{} seed {}: {} minutes below the baseline (minute:stage/baseline {})".format(
                run["strategy"], run["seed"], len(worse), shown))
            for minute, stage, was in worse:
                print("  minute {}: stage {} against {}".format(minute, stage, was))
            failed = failed or bool(worse)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
