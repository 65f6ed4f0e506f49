#!/bin/sh
# Makes the voices and sounds of the demo's listen-and-choose games with espeak-ng (Romanian) and
# ffmpeg (both installed by scripts/setup), as small mono Ogg Vorbis files: each game's
# instruction, the name of every picture, a right-answer chime and a wrong-answer buzz. The output
# is committed; run this again only when a line changes.
#   tools/make_listen_voices.sh [OUTPUT_FOLDER]   (default content/demo/resources/voices/listen)
set -eu
cd "$(dirname "$0")/.."
out=${1:-content/demo/resources/voices/listen}
mkdir -p "$out"
tool_name=make_listen_voices
. tools/voice_kit.sh

# say NAME TEXT: the games' storyteller, a warm, slow voice a small child can follow.
say() {
  espeak-ng -v ro+f3 -p 55 -s 135 -w "$work/$1.wav" "$2"
  encode "$work/$1.wav" "$out/$1.ogg"
  echo "wrote $out/$1.ogg"
}

# Chapter 1, the farm.
say farm_question   "La fermă! Ascultă numele animalului și atinge-l!"
say farm_vaca       "Vaca"
say farm_porc       "Porcul"
say farm_oaie       "Oaia"
say farm_gaina      "Găina"
# Chapter 3, the time machines and the family tree.
say time_question   "Mașina timpului te duce în trecut sau în viitor. Alege epoca pe care o auzi!"
say time_dinozauri  "Dinozaurii"
say time_piramide   "Piramidele"
say time_viitor     "Viitorul"
say family_question "Aceasta este familia noastră. Atinge portretul pe care îl auzi!"
say family_bunica   "Bunica"
say family_bunicul  "Bunicul"
say family_mama     "Mama"
say family_tata     "Tata"
# Chapter 6, the castle.
say castle_question "Suntem în castel! Alege camera pe care o auzi!"
say castle_tron     "Sala tronului"
say castle_bucatarie "Bucătăria"
say castle_dormitor "Dormitorul"
# Chapter 8, the fruit and the vehicles.
say fruit_question  "Ascultă și alege fructul!"
say fruit_mar       "Mărul"
say fruit_para      "Para"
say fruit_banana    "Banana"
say fruit_struguri  "Strugurii"
say fruit_capsuna   "Căpșuna"
say ride_question   "Ascultă și alege vehiculul!"
say ride_masina     "Mașina"
say ride_tren       "Trenul"
say ride_vapor      "Vaporul"
say ride_avion      "Avionul"

# The right answer: three bright tones going up.
ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.35*sin(2*PI*784*t)*exp(-5*t)+0.3*sin(2*PI*988*max(t-0.1\,0))*exp(-5*max(t-0.1\,0))*gte(t\,0.1)+0.3*sin(2*PI*1175*max(t-0.2\,0))*exp(-4*max(t-0.2\,0))*gte(t\,0.2):s=22050:d=0.8" \
  -af "afade=t=out:st=0.55:d=0.25" \
  -ac 1 -c:a libvorbis -q:a 1 -fflags +bitexact -flags:a +bitexact -map_metadata -1 "$out/right.ogg"
echo "wrote $out/right.ogg"
# The wrong answer: a soft low buzz sliding down.
ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.4*sin(2*PI*(220-80*t)*t)*(0.6+0.4*sin(2*PI*18*t)):s=22050:d=0.45" \
  -af "afade=t=in:d=0.02,afade=t=out:st=0.3:d=0.15" \
  -ac 1 -c:a libvorbis -q:a 1 -fflags +bitexact -flags:a +bitexact -map_metadata -1 "$out/wrong.ogg"
echo "wrote $out/wrong.ogg"
