# Sourced by the demo's voice tools (tools/make_*_voices.sh) after they set `tool_name`: checks
# that espeak-ng and ffmpeg are there (scripts/setup installs both), makes a scratch folder
# $work that goes when the tool ends, and gives `encode`, the one way every voice clip is stored.

for tool in espeak-ng ffmpeg; do
  command -v "$tool" >/dev/null || { echo "$tool_name: $tool is missing (run scripts/setup)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The stored form: 22.05 kHz mono Ogg Vorbis, written byte for byte the same on every run.
vorbis="-ar 22050 -ac 1 -c:a libvorbis -q:a 1 -fflags +bitexact -flags:a +bitexact -map_metadata -1"

# encode RAW.wav NAME.ogg: quiet start and end trimmed, loudness evened out.
encode() {
  # shellcheck disable=SC2086
  ffmpeg -v error -y -i "$1" \
    -af "silenceremove=start_periods=1:start_threshold=-50dB,areverse,silenceremove=start_periods=1:start_threshold=-50dB,areverse,loudnorm=I=-18:TP=-2" \
    $vorbis "$2"
}
