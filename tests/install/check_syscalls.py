#!/usr/bin/env python3
"""The system calls in an strace log, checked against a unit's SystemCallFilter=.

  check_syscalls.py UNIT TRACE

The groups (@system-service and the rest) are expanded as this system's
systemd-analyze lists them. Prints each call the filter would refuse and
exits 1 when there is one."""
import re
import subprocess
import sys


def groups():
    listing = subprocess.run(["systemd-analyze", "syscall-filter"], capture_output=True, text=True, check=True).stdout
    found, current = {}, None
    for line in listing.splitlines():
        if line.startswith("@"):
            current = found.setdefault(line.split()[0], [])
        elif current is not None and line.strip() and not line.strip().startswith("#"):
            current.append(line.split()[0])
    return found


def expand(names, known):
    calls = set()
    for name in names:
        calls |= expand(known.get(name, []), known) if name.startswith("@") else {name}
    return calls


def main(unit, trace):
    known = groups()
    allowed, refused = set(), set()
    for line in open(unit, encoding="utf-8"):
        match = re.match(r"SystemCallFilter=(~?)(.*)", line.strip())
        if match:
            (refused if match.group(1) else allowed).update(expand(match.group(2).split(), known))
    permitted = allowed - refused
    made = set(re.findall(r"^\d+\s+([a-z0-9_]+)\(", open(trace, encoding="utf-8", errors="replace").read(), re.M))
    outside = sorted(made - permitted)
    for call in outside:
        print(f"the filter refuses {call}")
    print(f"{len(made)} system calls made, {len(outside)} outside the filter")
    return 1 if outside or not made else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
