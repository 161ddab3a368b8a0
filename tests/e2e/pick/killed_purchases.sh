#!/usr/bin/env bash
# Stops the first pick run with SIGKILL at several moments and starts the game again on what it left:
# each purchase is there whole or not at all, never a paid-for lock or a free unlock.
# Usage: killed_purchases.sh DRIVER SCRIPT
set -u
driver=$1
script=$2
fail=0
for delay in 0.3 0.55 0.6 0.63 0.66 0.69 0.72 0.75 0.8; do
  data=$(mktemp -d)
  "$driver" --data-dir "$data" --seed 1 --size 1280x720 --script "$script" > /dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -9 "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  first=$("$driver" --data-dir "$data" --seed 1 --size 1280x720 'wait 150; state' 2> /dev/null | tail -1)
  coins=$(sed -n 's/.*"coins":\([0-9-]*\).*/\1/p' <<< "$first")
  cup=$(sed -n 's/.*"cupState":"\([A-Z_]*\)".*/\1/p' <<< "$first")
  locked=none
  if [ "$cup" = GROUP_STATE ]; then
    # A locked character opens its price prompt; an unlocked one does not.
    if "$driver" --data-dir "$data" --seed 1 --size 1280x720 \
        'wait 150; tapname playBtn; wait 30; tapname FRANCE1; wait 60; tapname promptNo' > /dev/null 2>&1; then
      locked=yes
    else
      locked=no
    fi
  fi
  echo "killed after ${delay}s: cup $cup, coins $coins, FRANCE1 locked $locked"
  case "$locked:$coins" in
    none:5000 | yes:5000 | no:1000 | no:860) ;;
    *) echo "  inconsistent save"; fail=1 ;;
  esac
  rm -rf "$data"
done
exit $fail
