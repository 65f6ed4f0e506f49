#!/bin/sh
# Makes the voices and sound effects of the demo's two-choice games (cap4game2, cap5game2,
# cap9game2) and listen-and-find games (cap2game2, cap5game1): each game's question and the name
# of every picture it asks for, with espeak-ng (Romanian) and ffmpeg (both installed by
# scripts/setup), as small mono Ogg Vorbis files. The output is committed; run this again only
# when a line changes.
#   tools/make_twofind_voices.sh [OUTPUT_FOLDER]   (default content/demo/resources/voices/twofind)
set -eu
cd "$(dirname "$0")/.."
out=${1:-content/demo/resources/voices/twofind}
mkdir -p "$out"
tool_name=make_twofind_voices
. tools/voice_kit.sh
ogg=$vorbis

# say NAME TEXT: a warm, unhurried voice.
say() {
  espeak-ng -v ro+f3 -p 55 -s 135 -w "$work/$1.wav" "$2"
  encode "$work/$1.wav" "$out/$1.ogg"
  echo "wrote $out/$1.ogg"
}

# cap4game2, the astronaut: what belongs in space.
say astronaut_q   "Ajută-l pe astronaut! Atinge ce găsim în spațiu."
say racheta       "Racheta!"
say planeta       "Planeta!"
say luna          "Luna!"
# cap5game2, the carnival: what is worn at the carnival.
say carnaval_q    "E carnaval! Atinge ce purtăm la carnaval."
say masca         "Masca!"
say coroana       "Coroana!"
say nas_clovn     "Nasul de clovn!"
# cap9game2, the airplane: what flies.
say avion_q       "Atinge ce zboară!"
say avionul       "Avionul!"
say balonul       "Balonul!"
say fluturele     "Fluturele!"
# cap2game2: find the toy that is named.
say jucarii_q     "Ascultă și găsește jucăria!"
say mingea        "Mingea."
say ursuletul     "Ursulețul."
say toba          "Toba."
say zmeul         "Zmeul."
# cap5game1: find the vegetable that is named.
say legume_q      "Ascultă și găsește leguma!"
say morcovul      "Morcovul."
say rosia         "Roșia."
say ardeiul       "Ardeiul."
say vanata        "Vânăta."

# The right pick: two bright tones going up. The wrong one: a low tone sliding down.
# shellcheck disable=SC2086
ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.35*sin(2*PI*784*t)*exp(-5*t)*lt(t\,0.18)+0.35*sin(2*PI*1175*(t-0.18))*exp(-4*(t-0.18))*gte(t\,0.18):s=22050:d=0.7" \
  -af "afade=t=out:st=0.5:d=0.2" $ogg "$out/good.ogg"
echo "wrote $out/good.ogg"
# shellcheck disable=SC2086
ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.4*sin(2*PI*(220-90*t)*t)*exp(-3*t):s=22050:d=0.55" \
  -af "afade=t=out:st=0.4:d=0.15" $ogg "$out/bad.ogg"
echo "wrote $out/bad.ogg"
