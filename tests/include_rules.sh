#!/bin/sh
# The engine layer's include rules (scripts/include-graph --check) on small trees: each case
# writes a few files under a scratch src/, runs the check and compares its verdict and message.
#
#   tests/include_rules.sh SOURCE_DIR
set -u
source_dir=$1
check="$source_dir/scripts/include-graph"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# The layers of these cases: base < core < services < content.
layers='{ "layers": [
  { "name": "base", "modules": ["math"], "uses": [] },
  { "name": "core", "modules": ["core"], "uses": ["base"] },
  { "name": "services", "modules": ["render", "audio"], "uses": ["base", "core"] },
  { "name": "content", "modules": ["scene"], "uses": ["base", "core", "services"] } ],
  "detail_shared_with": { "core": ["scene"] } }'

# case NAME EXPECTED-EXIT EXPECTED-TEXT FILE=INCLUDE... ; INCLUDE empty for a file with none.
case_() {
    name=$1 want_exit=$2 want_text=$3
    shift 3
    root="$scratch/$name"
    mkdir -p "$root/src/platform"
    printf '%s\n' "$layers" > "$root/src/platform/layers.json"
    for pair in "$@"; do
        file=${pair%%=*} inc=${pair#*=}
        mkdir -p "$root/src/$(dirname "$file")"
        { echo "#pragma once"; [ -n "$inc" ] && printf '#include "%s"\n' $inc; } > "$root/src/$file"
    done
    out=$(python3 "$check" --check --root "$root" 2>&1)
    got_exit=$?
    if [ "$got_exit" != "$want_exit" ]; then
        echo "FAIL $name: exit $got_exit, wanted $want_exit"; echo "$out"; failures=$((failures + 1))
    elif [ -n "$want_text" ] && ! printf '%s' "$out" | grep -qF -- "$want_text"; then
        echo "FAIL $name: no '$want_text' in:"; echo "$out"; failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

case_ downward 0 "" \
    platform/math/Vec.h= platform/core/Object.h=platform/math/Vec.h \
    platform/render/Sprite.h="platform/core/Object.h platform/math/Vec.h" \
    platform/scene/Reader.cpp="platform/render/Sprite.h platform/core/detail/Inner.h" \
    platform/core/detail/Inner.h= navigation/Nav.h=platform/render/Sprite.h
case_ backward_include 1 \
    "src/platform/render/Sprite.h:2: error: includes platform/scene/Reader.h: layer services (platform/render) may not use layer content (platform/scene)" \
    platform/scene/Reader.h= platform/render/Sprite.h=platform/scene/Reader.h
case_ base_reaches_core 1 "layer base (platform/math) may not use layer core (platform/core); base uses no other layer" \
    platform/core/Object.h= platform/math/Vec.h=platform/core/Object.h
case_ system_header 1 "src/platform/core/Object.h:2: error: includes navigation/Nav.h: the engine layer uses nothing outside src/platform/" \
    navigation/Nav.h= platform/core/Object.h=navigation/Nav.h
case_ other_modules_detail 1 "platform/audio/detail/ is internal to platform/audio" \
    platform/audio/detail/Mixer.h= platform/render/Sprite.cpp=platform/audio/detail/Mixer.h
case_ detail_from_the_system 1 "src/navigation/Nav.cpp:2: error: includes platform/core/detail/Inner.h: platform/core/detail/ is internal to the engine layer" \
    platform/core/detail/Inner.h= navigation/Nav.cpp=platform/core/detail/Inner.h
case_ cycle_in_a_layer 1 "modules platform/audio platform/render include each other in a cycle" \
    platform/render/Sprite.h=platform/audio/Clip.h platform/audio/Clip.h=platform/render/Sprite.h
case_ module_in_no_layer 1 "module platform/physics is in no layer" platform/physics/Body.h=

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
