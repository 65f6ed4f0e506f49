#!/bin/sh
# Makes the spoken captions of the demo magazine's page areas (the cover's title and teasers,
# every page's headline and lead) with espeak-ng (Romanian) and ffmpeg, as small mono Ogg Vorbis
# files named like their areas ("6_3.ogg"). The lines come from the magazine's content tool, so
# a page and its voice never disagree. The output is committed; run this again when a line changes.
#   tools/make_magazine_voices.sh [DEMO_MAGAZINE_TOOL [OUTPUT_FOLDER]]
#   (defaults: build/demo_magazine and content/demo/resources/magazine/voices)
set -eu
cd "$(dirname "$0")/.."
tool=${1:-build/demo_magazine}
out=${2:-content/demo/resources/magazine/voices}
for t in espeak-ng ffmpeg; do
  command -v "$t" >/dev/null || { echo "make_magazine_voices: $t is missing (run scripts/setup)" >&2; exit 1; }
done
[ -x "$tool" ] || { echo "make_magazine_voices: no $tool (cmake --build build --target demo_magazine)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
"$tool" --voice-lines > "$work/lines.tsv"
tab=$(printf '\t')
while IFS="$tab" read -r name line; do
  case "$name" in
    *[!0-9_]* | "") echo "make_magazine_voices: bad area name '$name'" >&2; exit 1 ;;
  esac
  espeak-ng -v ro+f3 -p 55 -s 140 -w "$work/$name.wav" "$line" </dev/null
  ffmpeg -nostdin -v error -y -i "$work/$name.wav" \
    -af "silenceremove=start_periods=1:start_threshold=-50dB,areverse,silenceremove=start_periods=1:start_threshold=-50dB,areverse,loudnorm=I=-18:TP=-2" \
    -ar 22050 -ac 1 -c:a libvorbis -q:a 1 -fflags +bitexact -flags:a +bitexact -map_metadata -1 "$out/$name.ogg"
  echo "wrote $out/$name.ogg"
done < "$work/lines.tsv"
