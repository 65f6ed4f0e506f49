#!/bin/sh
# Makes the demo product's movies (content/demo/streaming/) from generated pictures and speech.
# The logo and the intro: a moving colour gradient with a title, and a Romanian voice (espeak-ng)
# saying a line. The lessons: a drawing of build/demo_home --lessons that moves as the narrator
# teaches, line by line, each line spoken and shown as a subtitle while what it names lights up.
# Each is a few seconds long, 480x270 at 30 frames a second, H.264 with a key frame every second
# (so an exact seek decodes little) and AAC sound: a few tens of KB.
#
#   tools/make_demo_movies.sh [OUTPUT_DIR [DEMO_HOME]]   (DEMO_HOME: the built demo_home tool)
#   cmake --build build --target demo_movies             (the same, with the tool just built)
set -eu
out=${1:-"$(dirname "$0")/../content/demo/streaming"}
demo_home=${2:-"$(dirname "$0")/../build/demo_home"}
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
# lesson NAME PICTURE SECONDS FILTER LINE...: the drawing PICTURE moved by FILTER (an ffmpeg
# video filter chain over the picture, with t the time), and the lines, each "START|TEXT": spoken
# from START seconds on and shown as the subtitle until the next line starts (the last until the
# end).
# The pictures named in EXTRAS come as inputs 1, 2, ... for FILTER to place ([1:v], [2:v], ...).
# The moving picture is shown a little smaller, at the top (PAD colours the margin), so that the
# subtitles lie above the lesson's control bar at the bottom of the video screen.
lesson() {
    name=$1 picture=$2 seconds=$3 motion=$4
    shift 4
    inputs="" mix="" subtitles="" n=0 k=0
    for extra in ${EXTRAS:-}; do
        k=$((k + 1))
        inputs="$inputs -loop 1 -framerate 30 -t $seconds -i $work/lessons/$extra.png"
    done
    for entry in "$@"; do
        n=$((n + 1))
        start=${entry%%|*} text=${entry#*|}
        espeak-ng -v ro -s 140 -w "$work/$name-$n.wav" "$text"
        printf '%s' "$text" > "$work/$name-$n.txt"
        eval "start$n=$start"
        inputs="$inputs -i $work/$name-$n.wav"
        mix="$mix[$((k + n)):a]adelay=$(awk "BEGIN{print int($start*1000)}")|$(awk "BEGIN{print int($start*1000)}")[a$n];"
    done
    i=1
    while [ "$i" -le "$n" ]; do
        eval "from=\$start$i"
        next=$((i + 1))
        if [ "$next" -le "$n" ]; then eval "until=\$start$next"; else until=$seconds; fi
        subtitles="$subtitles,drawbox=x=0:y=189:w=iw:h=34:color=black@0.55:t=fill:enable='gte(t,$from)*lt(t,$until)'"
        subtitles="$subtitles,drawtext=fontfile=$font:textfile=$work/$name-$i.txt:fontsize=19:fontcolor=white:x=(w-text_w)/2:y=197:enable='gte(t,$from)*lt(t,$until)'"
        i=$next
    done
    amix="" i=1
    while [ "$i" -le "$n" ]; do amix="$amix[a$i]"; i=$((i + 1)); done
    ffmpeg -hide_banner -loglevel error -y \
        -loop 1 -framerate 30 -t "$seconds" -i "$work/lessons/$picture.png" $inputs \
        -filter_complex "[0:v]format=rgba,$motion,scale=400:225,pad=480:270:40:0:color=${PAD:-black}$subtitles,format=yuv420p[v];$mix${amix}amix=inputs=$n:normalize=0,apad,atrim=0:$seconds,aresample=44100[a]" \
        -map "[v]" -map "[a]" -t "$seconds" \
        -c:v libx264 -preset veryslow -crf 32 -pix_fmt yuv420p -g 30 -keyint_min 30 -sc_threshold 0 \
        -c:a aac -b:a 24k -ac 1 -movflags +faststart -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
        "$out/$name.mp4"
    echo "$out/$name.mp4: $(wc -c < "$out/$name.mp4") bytes"
}

"$demo_home" --lessons "$work/lessons" > /dev/null

# Chapter 1: the colours. The palette sways; a ring lights each pot of paint as it is named.
ring() { # X FROM UNTIL: a ring round the pot at X
    echo "drawbox=x=$(($1 - 32)):y=128:w=64:h=98:color=0xff7a00@0.95:t=5:enable='between(t,$2,$3)'"
}
PAD=0xf8e6c8 lesson c1lectia1 lesson-colours 10 \
    "scale=480:270,rotate='0.03*sin(2*PI*t/3)':fillcolor=0xfaf0dc,$(ring 300 3 5.2),$(ring 360 5.2 7.4),$(ring 420 7.4 10)" \
    "0.3|Capitolul unu. Astăzi învățăm culorile." \
    "3|Roșu, ca mărul." \
    "5.2|Galben, ca soarele." \
    "7.4|Albastru, ca cerul."

# Chapter 2: the numbers. A star lights up on the night sky as the narrator counts it, and the
# moon rises with the fifth.
PAD=0x1c2250 EXTRAS="lesson-star lesson-moon" lesson c2lectia1 lesson-numbers 10 \
    "scale=480:270[s0];[s0][1:v]overlay=x=42:y=52:enable='gte(t,2.6)'[s1];[s1][1:v]overlay=x=122:y=112:enable='gte(t,4)'[s2];[s2][1:v]overlay=x=202:y=42:enable='gte(t,5.4)'[s3];[s3][1:v]overlay=x=272:y=122:enable='gte(t,6.8)'[s4];[s4][1:v]overlay=x=342:y=172:enable='gte(t,8.2)'[s5];[s5][2:v]overlay=x=370:y=20:enable='gte(t,8.2)'" \
    "0.3|Capitolul doi. Astăzi numărăm stelele." \
    "2.6|Una." \
    "4|Două." \
    "5.4|Trei." \
    "6.8|Patru." \
    "8.2|Cinci stele pe cer!"
