#!/bin/sh
# Makes the voices and sounds of the demo's presented-answer games (cap1game1, cap2game1,
# cap3game1, cap4game1, cap7game1, cap7game2) with espeak-ng (Romanian) and ffmpeg (both
# installed by scripts/setup), as small mono Ogg Vorbis files: each game's question, the name of
# every picture, and the right- and wrong-answer sounds. The output is committed; run this again
# only when a line changes.
#   tools/make_present_voices.sh [OUTPUT_FOLDER]   (default content/demo/resources/voices/present)
set -eu
cd "$(dirname "$0")/.."
out=${1:-content/demo/resources/voices/present}
mkdir -p "$out"
tool_name=make_present_voices
. tools/voice_kit.sh

# say NAME TEXT: the games' one voice, warm and unhurried for a small child.
say() {
  espeak-ng -v "ro+f3" -p 55 -s 135 -w "$work/$1.wav" "$2"
  encode "$work/$1.wav" "$out/$1.ogg"
  echo "wrote $out/$1.ogg"
}

# The questions.
say q_fruit    "Unde este mărul?"
say q_pet      "Unde este pisica?"
say q_sky      "Care dintre ele zboară pe cer?"
say q_star     "Găsește steaua!"
say q_red      "Unde este balonul roșu?"
say q_animal   "Alege animalul!"

# The names of the pictures.
say n_apple    "Mărul"
say n_pear     "Para"
say n_banana   "Banana"
say n_cat      "Pisica"
say n_dog      "Câinele"
say n_car      "Mașina"
say n_plane    "Avionul"
say n_boat     "Barca"
say n_circle   "Cercul"
say n_square   "Pătratul"
say n_triangle "Triunghiul"
say n_star     "Steaua"
say n_red      "Balonul roșu"
say n_blue     "Balonul albastru"
say n_green    "Balonul verde"
say n_fish     "Peștele"

# The right answer: three bright tones going up; the wrong one: a soft low buzz going down.
ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.5*sin(2*PI*(523*lt(t\,0.15)+659*between(t\,0.15\,0.3)+784*gte(t\,0.3))*t)*exp(-2*mod(t\,0.15)):s=22050:d=0.75" \
  -af "afade=t=out:st=0.45:d=0.3" -ac 1 -c:a libvorbis -q:a 1 -fflags +bitexact -flags:a +bitexact -map_metadata -1 "$out/good.ogg"
echo "wrote $out/good.ogg"
ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.35*sin(2*PI*(220-90*t)*t)*(0.6+0.4*sin(2*PI*18*t)):s=22050:d=0.6" \
  -af "afade=t=out:st=0.35:d=0.25" -ac 1 -c:a libvorbis -q:a 1 -fflags +bitexact -flags:a +bitexact -map_metadata -1 "$out/bad.ogg"
echo "wrote $out/bad.ogg"
