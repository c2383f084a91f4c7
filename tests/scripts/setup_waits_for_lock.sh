#!/usr/bin/env bash
# scripts/setup while another package tool holds the lock: it waits, tries again and installs; a failure
# of another kind ends it at once. Runs with stand-ins for dpkg-query, apt-get and sudo.
set -euo pipefail
setup="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
cat >"$tmp/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$tmp/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
# Busy for the first $BUSY calls, then it works (or fails for another reason when $OTHER is set).
cat >"$tmp/bin/apt-get" <<'STUB'
#!/bin/sh
n=$(cat "$CALLS" 2>/dev/null || echo 0)
echo $((n + 1)) >"$CALLS"
if [ "$n" -lt "$BUSY" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4711 (unattended-upgr)" >&2
  exit 100
fi
if [ -n "${OTHER:-}" ]; then
  echo "E: Unable to locate package qt6-base-dev" >&2
  exit 100
fi
echo "$*" >>"$LOG"
STUB
chmod +x "$tmp/bin/"*

export PATH="$tmp/bin:$PATH" CALLS="$tmp/calls" LOG="$tmp/log"

BUSY=2 "$setup"
grep -q '^update' "$tmp/log" || { echo "FAIL: no update after the lock was free"; exit 1; }
grep -q '^install .*qt6-base-dev' "$tmp/log" || { echo "FAIL: nothing installed after the lock was free"; exit 1; }

rm -f "$tmp/calls" "$tmp/log"
if BUSY=0 OTHER=1 "$setup"; then
  echo "FAIL: a failure that is not the lock was taken as success"
  exit 1
fi
[ "$(cat "$tmp/calls")" = 1 ] || { echo "FAIL: a failure that is not the lock was tried again"; exit 1; }
echo "ok"
