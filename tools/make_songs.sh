#!/bin/sh
# Makes the demo's song screen sounds and checks them in small: the chapter songs (played by
# tools/make_songs.cpp) and the song names the name sayers say (espeak-ng, Romanian voice), all
# as OGG Vorbis at 22050 Hz mono.
#
#   cmake --build build --target make_songs && tools/make_songs.sh build
set -eu
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
songs="$root/content/demo/resources/Songs"
voices="$root/content/demo/resources/voices"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$songs" "$voices"

ogg() {  # ogg IN.wav OUT.ogg: mono 22050 Hz Vorbis, with nothing that changes from run to run
    ffmpeg -hide_banner -loglevel error -y -i "$1" -ac 1 -ar 22050 -c:a libvorbis -q:a 2 \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$2"
}

"$build/make_songs" "$tmp"
for n in 1 2 3; do ogg "$tmp/cap$n.wav" "$songs/cap$n.ogg"; done

say() {  # say NAME TEXT
    espeak-ng -v ro -s 140 -p 60 -w "$tmp/$1.wav" "$2"
    ogg "$tmp/$1.wav" "$voices/$1.ogg"
}
say Steluta "Steluța"
say Soarele "Soarele"
say Luna "Luna"
ls -l "$songs" "$voices"
