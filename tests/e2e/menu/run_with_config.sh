#!/usr/bin/env bash
# Runs driver scripts one after another on one fresh save folder that holds the given
# configuration, each in a process of its own. Usage: run_with_config.sh DRIVER CONFIG SCRIPT...
set -u
driver=$1
config=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cp "$config" "$data/config.json"
for script in "$@"; do
  echo "== $(basename "$script")"
  "$driver" --data-dir "$data" --seed 1 --size 1280x720 --script "$script" || exit $?
done
