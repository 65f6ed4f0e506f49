#!/bin/sh
# Makes the voices and the two answer sounds of the demo's ask-and-pick games with espeak-ng
# (Romanian) and ffmpeg (both installed by scripts/setup), as small mono Ogg Vorbis files: each
# game's question, the name of every picture it shows, and the right and wrong pick's sounds.
# The output is committed; run this again only when a line changes.
#   tools/make_ask_voices.sh [VOICE_FOLDER] [SOUND_FOLDER]
#   (defaults content/demo/resources/voices/ask and content/demo/resources/sounds/ask)
set -eu
cd "$(dirname "$0")/.."
voices=${1:-content/demo/resources/voices/ask}
sounds=${2:-content/demo/resources/sounds/ask}
mkdir -p "$voices" "$sounds"
tool_name=make_ask_voices
. tools/voice_kit.sh

# say NAME TEXT: the game's narrator.
say() {
  espeak-ng -v ro+f3 -p 55 -s 140 -w "$work/$1.wav" "$2"
  encode "$work/$1.wav" "$voices/$1.ogg"
  echo "wrote $voices/$1.ogg"
}

# Chapter 1, game 2: the shapes.
say cap1game2_question "Unde este steaua? Atinge steaua!"
say circle   "Cercul"
say square   "Pătratul"
say star     "Steaua"
say triangle "Triunghiul"
say heart    "Inima"

# Chapter 6, game 1: the dungeon.
say cap6game1_question "Ușa temniței este încuiată. Ce o deschide? Găsește cheia!"
say key    "Cheia"
say torch  "Torța"
say sword  "Sabia"
say shield "Scutul"
say chest  "Cufărul"

# Chapter 9, game 1: the pilot.
say cap9game1_question "Pilotul vrea să zboare. Alege ceva care zboară!"
say plane      "Avionul"
say car        "Mașina"
say helicopter "Elicopterul"
say ship       "Vaporul"

# Chapter 10, game 1: the map.
say cap10game1_question "Unde înoată peștii? Găsește marea pe hartă!"
say mountain "Muntele"
say forest   "Pădurea"
say desert   "Deșertul"
say sea      "Marea"
say town     "Orașul"

# Chapter 10, game 2: the Vikings.
say cap10game2_question "Cu ce plutesc vikingii pe mare? Găsește corabia!"
say helmet      "Coiful"
say roundshield "Scutul rotund"
say axe         "Toporul"
say oar         "Vâsla"
say longship    "Corabia"

# The right pick: three bright bell tones going up. A wrong pick: a soft low "bonk" that falls.
# shellcheck disable=SC2086
ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.3*sin(2*PI*880*t)*exp(-5*t)+0.28*sin(2*PI*1109*max(t-0.1\,0))*exp(-5*max(t-0.1\,0))*gte(t\,0.1)+0.26*sin(2*PI*1319*max(t-0.2\,0))*exp(-4*max(t-0.2\,0))*gte(t\,0.2):s=22050:d=0.8" \
  -af "afade=t=out:st=0.55:d=0.25" $vorbis "$sounds/good.ogg"
echo "wrote $sounds/good.ogg"
# shellcheck disable=SC2086
ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.45*sin(2*PI*(220-120*t)*t)*exp(-6*t):s=22050:d=0.45" \
  -af "afade=t=out:st=0.3:d=0.15" $vorbis "$sounds/bad.ogg"
echo "wrote $sounds/bad.ogg"
