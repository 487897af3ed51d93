#!/usr/bin/env bash
# Includes point down the layers: reads the #include lines of src/ and fails on a
# circle between folders, on an include of a roof (app/, the editor's top, and
# convert/, pixmora-convert's) from any other folder, and on an include from platform/
# (the ground, its back-ends included) of anything above it. Inside platform/ the
# devices (ega/ the display, dos/ the drives and files, bios/ keyboard, mouse and clock,
# host/ the journal's files and the signals, pacing/ the waits the back-ends share)
# include only their own folder and the headers of platform/ itself (backend.h,
# cannot_fail.h), never each other; a back-end (every other folder of platform/: sdl/,
# headless/, ...) includes those headers, the devices' headers and its own folder, never
# another back-end; a header named *_internal.h is included only from its own folder;
# nothing else in src/ includes a back-end's header; and formats/ (the file formats,
# just above the ground) includes only platform/ega/, platform/dos/ and platform/*.h.
# Prints the folder graph when it fails.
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
      if (from == "formats" && to != "platform")
        printf "formats: formats includes %s (%s); formats/ includes only platform/\n", to, where
    }
  }' <<<"$edges")

# Inside platform/: one line per include of a platform header, "from-folder to-path
# file:line", the folder being platform's subfolder ("" for platform/ itself) or the
# editor's folder for a file outside platform/.
DEVICES="ega dos bios host pacing"
platform_edges=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/' \
                   --include='*.cpp' --include='*.h' src 2>/dev/null |
                 sed -E 's#^(src/[^:]*):([0-9]+):[^"]*"(platform/[^"]*)".*$#\1 \3 \1:\2#' || true)
platform_report=$(awk -v devices="$DEVICES" '
  BEGIN { split(devices, d, " "); for (i in d) device[d[i]] = 1 }
  function folder(path,   p) {  # platform subfolder of a path ("" for platform/ itself)
    n = split(path, p, "/")
    if (p[1] == "src") { if (p[2] != "platform") return "@" p[2]; return n > 3 ? p[3] : "" }
    return n > 2 ? p[2] : ""
  }
  { from = folder($1); to = folder($2); where = $3
    if (to != "" && from != to && $2 ~ /_internal\.h$/)
      printf "private: %s includes %s, a header private to platform/%s/\n", where, $2, to
    else if (from in device && to != "" && to != from)
      printf "device: %s includes %s; platform/%s/ includes only its own folder and platform/*.h\n", where, $2, from
    else if (from != "" && from !~ /^@/ && !(from in device) && to != "" && !(to in device) && to != from)
      printf "back-end: %s includes %s, another back-end\n", where, $2
    else if (from ~ /^@/ && to != "" && !(to in device))
      printf "back-end: %s includes %s; only the programs in apps/ choose a back-end\n", where, $2
    else if (from == "@formats" && to != "" && to != "ega" && to != "dos")
      printf "formats: %s includes %s; formats/ includes only platform/ega/, platform/dos/ and platform/*.h\n", where, $2
  }' <<<"$platform_edges")
report=$(printf '%s\n%s' "$report" "$platform_report" | sed '/^$/d')

if [[ -n $report ]]; then
  echo "the include layers of src/ are broken:" >&2
  echo "$report" >&2
  echo "folder graph (folder -> the folders it includes):" >&2
  awk '{ to[$1] = to[$1] (index(" " to[$1] " ", " " $2 " ") ? "" : " " $2) }
       END { for (f in to) print "  " f " ->" to[f] }' <<<"$edges" | sort >&2
  exit 1
fi
echo "the includes of src/ point down the layers (no circle between folders; the devices of platform/ apart)"
