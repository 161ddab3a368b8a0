#!/usr/bin/env bash
# Runs driver scripts one after another on one fresh save folder holding the given config.json, each
# in a process of its own, so a later script sees what an earlier one saved; then, when given, checks
# that the analytics file names these categories in this order.
# Usage: run_with_config.sh DRIVER CONFIG "CATEGORY ..." SCRIPT...
set -u
driver=$1 config=$2 categories=$3
shift 3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
install -m 600 "$config" "$data/config.json"
for script in "$@"; do
  echo "== $(basename "$script")"
  "$driver" --data-dir "$data" --seed 1 --size 1280x720 --script "$script" || exit $?
done
if [ -n "$categories" ]; then
  seen=$(sed -n 's/.*"category":"\([^"]*\)".*/\1/p' "$data/analytics.jsonl" | tr '\n' ' ' | sed 's/ $//')
  if [ "$seen" != "$categories" ]; then
    echo "analytics.jsonl holds: $seen" >&2
    echo "expected:              $categories" >&2
    exit 1
  fi
fi
