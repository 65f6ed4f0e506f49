#!/bin/sh
# Makes the voices and the sound effects of the demo's comic books, chapter 1's "Roxi și mărul
# roșu" and chapter 2's "Roxi numără stelele", with espeak-ng (Romanian) and ffmpeg (both
# installed by scripts/setup), as small mono Ogg Vorbis files. The output is committed; run this again only when a line changes.
#   tools/make_comic_voices.sh [OUTPUT_FOLDER]   (default content/demo/resources/comic)
set -eu
cd "$(dirname "$0")/.."
out=${1:-content/demo/resources/comic}
mkdir -p "$out/voice" "$out/sfx"
tool_name=make_comic_voices
. tools/voice_kit.sh

# say VOICE PITCH SPEED NAME TEXT
say() {
  espeak-ng -v "$1" -p "$2" -s "$3" -w "$work/$4.wav" "$5"
  encode "$work/$4.wav" "$out/voice/$4.ogg"
  echo "wrote $out/voice/$4.ogg"
}

# The storyteller, Roxi the fox (a high voice) and the owl (a low, slow one).
narrator="ro+m3"; fox="ro+f4"; owl="ro+m1"
say "$narrator" 45 145 narrator_morning "Într-o dimineață însorită, vulpița Roxi a plecat la plimbare."
say "$fox"      80 150 fox_nice_day     "Ce zi frumoasă!"
say "$narrator" 45 145 narrator_wind    "Deodată, vântul a scuturat mărul din livadă."
say "$fox"      80 150 fox_where        "Vai! Unde este mărul meu roșu?"
say "$owl"      25 130 owl_help         "Nu-ți fie teamă, Roxi. Te ajut eu!"
say "$owl"      25 130 owl_question     "Care este mărul roșu? Atinge-l!"
say "$owl"      25 130 owl_try_again    "Mai încearcă!"
say "$fox"      80 150 fox_thanks       "Bravo! Mulțumesc că m-ai ajutat!"
say "$narrator" 45 145 narrator_end     "Roxi și Bufnița au împărțit mărul. Sfârșit!"

# Chapter 2: counting the stars.
say "$narrator" 45 145 narrator_evening   "Seara, Roxi și Bufnița au urcat pe deal să privească cerul."
say "$fox"      80 150 fox_moon           "Uite, a răsărit luna!"
say "$narrator" 45 145 narrator_stars     "Apoi, una câte una, s-au aprins stelele."
say "$fox"      80 150 fox_so_many        "Câte stele! Le putem număra?"
say "$owl"      25 130 owl_lets_count     "Sigur! Hai să le numărăm!"
say "$owl"      25 130 owl_how_many       "Câte stele vezi? Atinge numărul!"
say "$owl"      25 130 owl_count_again    "Mai numără o dată!"
say "$fox"      80 150 fox_three          "Trei stele! Una, două, trei. Bravo!"
say "$narrator" 45 145 narrator_goodnight "O stea căzătoare! Roxi și-a pus o dorință. Noapte bună!"

# The wind in the leaves: soft brown noise that swells and dies away.
ffmpeg -v error -y -f lavfi -i "anoisesrc=color=brown:seed=7:duration=1.2:amplitude=0.6:sample_rate=22050" \
  -af "lowpass=f=1800,afade=t=in:d=0.35,afade=t=out:st=0.6:d=0.6" \
  -ac 1 -c:a libvorbis -q:a 1 -fflags +bitexact -flags:a +bitexact -map_metadata -1 "$out/sfx/rustle.ogg"
echo "wrote $out/sfx/rustle.ogg"

# A star lighting up: three soft bell tones going up, each dying away.
ffmpeg -v error -y -f lavfi \
  -i "aevalsrc=0.3*sin(2*PI*1318*t)*exp(-6*t)+0.25*sin(2*PI*1760*max(t-0.12\,0))*exp(-6*max(t-0.12\,0))*gte(t\,0.12)+0.2*sin(2*PI*2637*max(t-0.24\,0))*exp(-5*max(t-0.24\,0))*gte(t\,0.24):s=22050:d=0.9" \
  -af "afade=t=out:st=0.6:d=0.3" \
  -ac 1 -c:a libvorbis -q:a 1 -fflags +bitexact -flags:a +bitexact -map_metadata -1 "$out/sfx/twinkle.ogg"
echo "wrote $out/sfx/twinkle.ogg"
