#!/usr/bin/env bash
# Installs a folder's node_modules from its package-lock.json with npm ci, unless the folder
# already holds an install of that very lock file: npm ci asks the registry on every run, which
# without a network costs minutes of retries for packages that are already there.
#
# After a successful install the lock file's SHA-256 is kept in node_modules/.lock-sha256; a later
# run that finds the same hash there installs nothing and says so. A changed lock file, a missing
# or foreign stamp, or a failed install (which leaves no stamp) makes the next run install again.
# Usage: scripts/node-modules.sh FOLDER
set -euo pipefail
folder=${1:?usage: scripts/node-modules.sh FOLDER}
lock="$folder/package-lock.json"
stamp="$folder/node_modules/.lock-sha256"
[ -f "$lock" ] || { echo "node-modules: $lock does not exist" >&2; exit 1; }

hash=$(sha256sum "$lock" | cut -d ' ' -f 1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$hash" ]; then
  echo "node-modules: $folder/node_modules already matches package-lock.json (sha256 ${hash:0:16}), not asking npm"
  exit 0
fi
echo "node-modules: installing $folder/node_modules from package-lock.json with npm ci"
# npm ci removes node_modules first, stamp and all, so an interrupted install is never taken
# for a finished one.
(cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
echo "$hash" >"$stamp"
