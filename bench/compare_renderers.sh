#!/usr/bin/env bash
# Renders the same pages of a few real PDFs at 150 dpi with tesserin-render
# and with the tools a user would pick instead, pdftoppm (poppler-utils) and
# mutool draw (mupdf-tools), RUNS times each (default 5) after one warm-up
# run, all writing PNG files, and prints the median wall time of each tool
# for each document and tesserin-render's time divided by each other's.
#
# The PDFs are documentation that Debian packages ship, fetched with
# `apt-get download` into a scratch folder, unpacked there with dpkg-deb and
# removed afterwards (none is committed):
#   asymptote-doc: /usr/share/doc/asymptote/asymptote.pdf, pages 10-19
#                  (text, formulas and vector figures)
#   gnuplot-doc:   /usr/share/doc/gnuplot/gnuplot.pdf, pages 1-10
#   r-doc-pdf:     /usr/share/R/doc/manual/R-intro.pdf, pages 1-10
#
# Usage: bench/compare_renderers.sh [RUNS]
# Needs build/bin/tesserin-render (scripts/build.sh) and apt-get (as root or
# through sudo) for the two other tools and the documents. Not run in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
dpi=150
tesserin=build/bin/tesserin-render

[ -x "$tesserin" ] || { echo "$tesserin not found: run scripts/build.sh first" >&2; exit 1; }

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
missing=()
for package in poppler-utils mupdf-tools; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The scratch folder is private, so apt-get downloads as the calling user.
(cd "$scratch" && apt-get download -qq -o APT::Sandbox::User="$(id -un)" asymptote-doc gnuplot-doc r-doc-pdf)
for deb in "$scratch"/*.deb; do dpkg-deb -x "$deb" "$scratch/root"; done

# name|path inside the packages|first page|last page
documents=(
  "asymptote.pdf|usr/share/doc/asymptote/asymptote.pdf|10|19"
  "gnuplot.pdf|usr/share/doc/gnuplot/gnuplot.pdf|1|10"
  "R-intro.pdf|usr/share/R/doc/manual/R-intro.pdf|1|10"
)

# Runs one tool on pages first..last of a document into a fresh folder.
render() {
  local tool="$1" pdf="$2" first="$3" last="$4" out="$5"
  rm -rf "$out" && mkdir -p "$out"
  case "$tool" in
    tesserin-render) "$tesserin" --dpi "$dpi" --pages "$first-$last" -o "$out/page-%d.png" "$pdf" ;;
    pdftoppm) pdftoppm -r "$dpi" -f "$first" -l "$last" -png "$pdf" "$out/page" ;;
    mutool) mutool draw -q -r "$dpi" -o "$out/page-%d.png" "$pdf" "$first-$last" ;;
  esac
}

# Median wall time in seconds of RUNS renders, after a warm-up that must
# have written one PNG per page; "failed" otherwise.
median_seconds() {
  local tool="$1" pdf="$2" first="$3" last="$4"
  local out="$scratch/out-$tool"
  if ! render "$tool" "$pdf" "$first" "$last" "$out" >/dev/null 2>&1 ||
     [ "$(find "$out" -name '*.png' | wc -l)" -ne $((last - first + 1)) ]; then
    echo failed
    return
  fi
  local times=() start end
  for ((run = 0; run < runs; run++)); do
    start=$(date +%s%N)
    render "$tool" "$pdf" "$first" "$last" "$out" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=("$((end - start))")
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk '{ t[NR] = $1 } END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2;
                              printf "%.3f", m / 1e9 }'
}

ratio() {
  if [[ "$1" == failed || "$2" == failed ]]; then echo "-"; else awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; fi
}

echo "Median of $runs runs, seconds for the pages given, ${dpi} dpi, PNG output"
printf '%-15s %-6s %16s %10s %10s %18s %16s\n' document pages tesserin-render pdftoppm mutool \
  "tesserin/pdftoppm" "tesserin/mutool"
for entry in "${documents[@]}"; do
  IFS='|' read -r name path first last <<<"$entry"
  pdf="$scratch/root/$path"
  t=$(median_seconds tesserin-render "$pdf" "$first" "$last")
  p=$(median_seconds pdftoppm "$pdf" "$first" "$last")
  m=$(median_seconds mutool "$pdf" "$first" "$last")
  printf '%-15s %-6s %16s %10s %10s %18s %16s\n' "$name" "$first-$last" "$t" "$p" "$m" \
    "$(ratio "$t" "$p")" "$(ratio "$t" "$m")"
done
