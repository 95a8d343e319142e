#!/usr/bin/env bash
# scripts/check-leftovers over a run that left a process behind: one that ignores SIGTERM, in a
# process group of its own, as a panel whose display is gone does. The check fails, names it and
# ends it; a second check finds nothing left.
set -euo pipefail
root="$1"
mark="check-leftovers-test-$$-$RANDOM"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Orphaned at once, as a process the suite lost track of is.
(VELMORAN_SUITE_RUN="$mark" setsid bash -c 'echo $$ >"$0"; trap "" TERM; exec sleep 120' \
  "$work/pid" </dev/null >/dev/null 2>&1 &)
for _ in $(seq 100); do [[ -s "$work/pid" ]] && break; sleep 0.05; done
stubborn="$(cat "$work/pid")"

if found="$("$root/scripts/check-leftovers" "$mark" 2>&1)"; then
  echo "the check passed over a process left running: $found" >&2
  kill -KILL "$stubborn"
  exit 1
fi
if ! grep -q "sleep 120" <<<"$found"; then
  echo "the check did not name the process left: $found" >&2
  kill -KILL "$stubborn"
  exit 1
fi
for _ in $(seq 100); do kill -0 "$stubborn" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$stubborn" 2>/dev/null; then
  echo "the check left the process running" >&2
  kill -KILL "$stubborn"
  exit 1
fi
"$root/scripts/check-leftovers" "$mark" >/dev/null
