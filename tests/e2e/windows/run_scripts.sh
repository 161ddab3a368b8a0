#!/usr/bin/env bash
# Runs driver scripts one after another on one fresh save folder, each in a process of its own, so
# that a later script sees what an earlier one saved. Usage: run_scripts.sh DRIVER SCRIPT...
set -u
driver=$1
shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in "$@"; do
  echo "== $(basename "$script")"
  "$driver" --data-dir "$data" --seed 1 --size 1280x720 --script "$script" || exit $?
done
