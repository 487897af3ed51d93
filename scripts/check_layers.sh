#!/usr/bin/env bash
# Includes point down the layers: reads the #include lines of src/ and fails on a
# circle between folders, on an include of a roof (app/, the editor's top, and
# convert/, pixmora-convert's) from any other folder, and on an include from platform/
# (the ground, its back-ends included) of anything above it. Prints the folder graph
# when it fails.
# check_layers.sh [ROOT]   (ROOT defaults to the repository)
set -euo pipefail

ROOT=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$ROOT"

# One line per include between folders: "from to file:line". A file's folder is the
# first one under src/ (src/platform/sdl/x.cpp is in platform); so is an include's.
edges=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' \
          --include='*.cpp' --include='*.h' src 2>/dev/null |
        sed -E 's#^src/([a-z_]+)/[^:]*:([0-9]+):[^"]*"([a-z_]+)/.*$#\1 \3 &#' |
        awk '$1 != $2 { split($3, p, ":"); print $1, $2, p[1] ":" p[2] }' || true)

ROOFS="app convert"

report=$(awk -v roofs="$ROOFS" '
  BEGIN { split(roofs, r, " "); for (i in r) roof[r[i]] = 1 }
  { from = $1; to = $2
    if (!((from, to) in seen)) { seen[from, to] = $3; order[++n] = from SUBSEP to }
    node[from] = 1; node[to] = 1 }
  END {
    # Reachability between folders (a handful of them, so Floyd-Warshall is enough).
    for (e in seen) { split(e, ft, SUBSEP); reach[ft[1], ft[2]] = 1 }
    for (k in node) for (i in node) if ((i, k) in reach)
      for (j in node) if ((k, j) in reach) reach[i, j] = 1
    for (i = 1; i <= n; ++i) {
      split(order[i], ft, SUBSEP); from = ft[1]; to = ft[2]
      where = seen[from, to]
      if ((to, from) in reach)
        printf "circle: %s includes %s (%s), and %s reaches %s again\n", from, to, where, to, from
      if (to in roof)
        printf "roof: %s includes %s/ (%s); nothing includes %s/\n", from, to, where, to
      if (from == "platform")
        printf "ground: platform includes %s (%s); platform/ includes only platform/\n", to, where
    }
  }' <<<"$edges")

if [[ -n $report ]]; then
  echo "the include layers of src/ are broken:" >&2
  echo "$report" >&2
  echo "folder graph (folder -> the folders it includes):" >&2
  awk '{ to[$1] = to[$1] (index(" " to[$1] " ", " " $2 " ") ? "" : " " $2) }
       END { for (f in to) print "  " f " ->" to[f] }' <<<"$edges" | sort >&2
  exit 1
fi
echo "the includes of src/ point down the layers (no circle between folders)"
