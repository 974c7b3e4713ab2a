#!/usr/bin/env bash
# Times whole encryptions of 1 MB through kx-trux-cli with each candidate
# search path forced through KX_SEARCH_PATH. Every round runs all the paths
# one after the other on the same file, so a path is compared with the plain
# search of its own round; the table gives the medians over the rounds.
#
#   scripts/time-search-paths.sh [build folder] [rounds] [--maximum|--email] [random|zeros|text]
#
# Defaults: build-bench, 5 rounds, --maximum, random. Build the folder in
# release mode first (see the README's Benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-bench}
rounds=${2:-5}
variant=${3:---maximum}
content=${4:-random}
cli="$build/src/cli/kx-trux-cli"
[[ -x $cli ]] || { echo "no $cli: build it first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
printf 'a long enough phrase\n' > "$work/phrase"
case $content in
  random) head -c 1048576 /dev/urandom > "$work/plain" ;;
  zeros) head -c 1048576 /dev/zero > "$work/plain" ;;
  text) # letters, blanks and punctuation in lines of 76
    head -c 786432 /dev/urandom | base64 -w 76 | tr '+/0-9' '  .,;:!?()-' > "$work/plain"
    truncate -s 1048576 "$work/plain" ;;
  *) echo "unknown content: $content" >&2; exit 2 ;;
esac

# The paths this machine runs: a path it cannot run is reported on standard
# error by the program (and another one used), so it is left out.
paths=()
for path in plain portable avx2 avx512; do
  if KX_SEARCH_PATH=$path "$cli" encrypt "$variant" --phrase-file "$work/phrase" "$work/phrase" "$work/probe" \
       2> "$work/err" && [[ ! -s $work/err ]]; then
    paths+=("$path")
  else
    echo "$path: left out ($(head -n 1 "$work/err"))" >&2
  fi
done

# One line per run: path, wall seconds, user and system CPU seconds. MB are 2^20 bytes.
for ((round = 1; round <= rounds; round++)); do
  for path in "${paths[@]}"; do
    rm -f "$work/message"
    /usr/bin/time -f "$path %e %U %S" -a -o "$work/times" env KX_SEARCH_PATH="$path" \
      "$cli" encrypt "$variant" --phrase-file "$work/phrase" "$work/plain" "$work/message"
  done
done

echo "1 MB, $content, $variant, $rounds rounds (medians)"
awk '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  function speedup(x) { return x ? sprintf("%.1fx", x) : "-" }
  {
    if (!($1 in n)) order[++paths] = $1
    r = ++n[$1]; wall[$1, r] = $2; cpu[$1, r] = $3 + $4
  }
  END {
    print "| path | wall s | CPU s | MB/s, wall | MB/s, CPU | speed-up over plain, wall | speed-up over plain, CPU |"
    print "|---|---|---|---|---|---|---|"
    for (p = 1; p <= paths; p++) {
      name = order[p]
      for (r = 1; r <= n[name]; r++) {
        w[r] = wall[name, r]; c[r] = cpu[name, r]
        sw[r] = ("plain" in n) ? wall["plain", r] / wall[name, r] : 0
        sc[r] = ("plain" in n) ? cpu["plain", r] / cpu[name, r] : 0
      }
      mw = median(w, n[name]); mc = median(c, n[name])
      printf "| %s | %.2f | %.2f | %.2f | %.2f | %s | %s |\n", name, mw, mc, 1 / mw, 1 / mc,
             speedup(median(sw, n[name])), speedup(median(sc, n[name]))
    }
  }' "$work/times"
