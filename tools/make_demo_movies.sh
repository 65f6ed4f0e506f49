#!/bin/sh
# Makes the demo product's movies (content/demo/streaming/) from generated pictures and speech:
# a moving colour gradient with a title, and a Romanian voice (espeak-ng) saying a line. Each is
# a few seconds long, 480x270 at 30 frames a second, H.264 with a key frame every second (so an
# exact seek decodes little) and AAC sound: a few tens of KB.
#
#   tools/make_demo_movies.sh [OUTPUT_DIR]
set -eu
out=${1:-"$(dirname "$0")/../content/demo/streaming"}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# movie NAME SECONDS "TITLE" "SPOKEN LINE" COLOUR1 COLOUR2
movie() {
    name=$1 seconds=$2 title=$3 line=$4 c1=$5 c2=$6
    espeak-ng -v ro -s 150 -w "$work/$name.wav" "$line"
    printf '%s' "$title" > "$work/$name.txt"
    ffmpeg -hide_banner -loglevel error -y \
        -f lavfi -i "gradients=s=480x270:r=30:c0=$c1:c1=$c2:speed=0.03:d=$seconds" \
        -i "$work/$name.wav" \
        -filter_complex "[0:v]drawbox=x='40+mod(t*120\,360)':y=200:w=40:h=40:color=white@0.8:t=fill,drawtext=fontfile=$font:textfile=$work/$name.txt:fontsize=34:fontcolor=white:borderw=3:bordercolor=black@0.6:x=(w-text_w)/2:y=70+10*sin(t*3)[v];[1:a]apad,atrim=0:$seconds,aresample=44100[a]" \
        -map "[v]" -map "[a]" -t "$seconds" \
        -c:v libx264 -preset veryslow -crf 32 -pix_fmt yuv420p -g 30 -keyint_min 30 -sc_threshold 0 \
        -c:a aac -b:a 24k -ac 1 -movflags +faststart -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
        "$out/$name.mp4"
    echo "$out/$name.mp4: $(wc -c < "$out/$name.mp4") bytes"
}

movie logo 2 "Revista Demo" "Revista Demo" 0x1d3b72 0x46b95a
movie intro 4 "Bun venit!" "Bun venit în revista noastră! Hai să citim și să ne jucăm." 0xb5452c 0xf2c14e
movie c1lectia1 4 "Capitolul 1: Culorile" "Capitolul unu. Astăzi învățăm culorile." 0x2a7ab0 0x9be15d
movie c2lectia1 4 "Capitolul 2: Numerele" "Capitolul doi. Astăzi învățăm numerele." 0x6a3d9a 0xff7f50
