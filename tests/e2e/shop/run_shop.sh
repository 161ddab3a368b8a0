#!/usr/bin/env bash
# The shop through the real game, in three processes on one save folder with the installed-apps back
# end on ("installOnRequest": an install request installs the app):
#  1. claim.txt walks a row to its claim; the process is killed (SIGKILL) as soon as the reward's mark
#     is on the device, before the script ends;
#  2. restart.txt finds the reward paid exactly once, on the row and on the cup match's promotion button.
# Usage: run_shop.sh DRIVER SCRIPT_DIR [SHOT_DIR]
set -u
driver=$1
dir=$2
shots=${3:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
[ -n "$shots" ] || shots=$data
cat >"$data/config.json" <<'JSON'
{"installedApps": {"supported": true, "packages": [], "installOnRequest": true}}
JSON
run() { # SCRIPT
  sed "s|@SHOTS@|$shots|g" "$dir/$1" >"$data/$1"
  "$driver" --data-dir "$data" --seed 2 --size 1280x720 --script "$data/$1"
}

echo "== scroll.txt"
run scroll.txt || exit $?
rm -f "$data"/*.json.tmp
# A fresh save folder for the claim, so that the first cup match is the same in both runs.
for f in "$data"/*.json; do [ "$(basename "$f")" = config.json ] || rm -f "$f"; done

echo "== claim.txt (killed once the claim is saved)"
run claim.txt &
pid=$!
for _ in $(seq 1 3000); do
  if grep -q 'RBT_CrossPromo' "$data/__ve_utils.json" 2>/dev/null; then
    kill -KILL "$pid"
    break
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    break
  fi
  sleep 0.01
done
wait "$pid"
rc=$?
if [ "$rc" -ne 137 ]; then
  echo "the claim run was not killed after its claim (exit $rc)"
  exit 1
fi

# The app stays installed on the restarted device.
cat >"$data/config.json" <<'JSON'
{"installedApps": {"supported": true, "packages": ["app.rubytrack"]}}
JSON
echo "== restart.txt"
run restart.txt || exit $?
