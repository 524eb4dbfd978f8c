#!/usr/bin/env bash
# Synthesises the game's sound clips with sox (no sound device needed) into <out>/Audio/.
#   make_sounds.sh <asset root> <music number>...
# The music numbers are the theme table's level-music numbers: one "bg_game{n}.ogg" each.
# Effects are short and soft, peaking near -10 dBFS; music loops are gentle and peak lower,
# since the music source plays them at volume 0.3 on top.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: make_sounds.sh <asset root> <music number>..." >&2; exit 2; }
out="$1/Audio"
shift
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# sox's repeatable mode: the same clips on every build.
SOX=(sox -R -q -V1)
RATE=(-r 44100 -c 1)

# Frequency of a note given as semitones from A4 (440 Hz).
hz() { awk -v n="$1" 'BEGIN { printf "%.2f", 440 * 2 ^ (n / 12) }'; }

# tone <file> <seconds> <wave> <semitones...>: one chord of soft notes.
tone() {
  local file="$1" len="$2" wave="$3"
  shift 3
  local voices=()
  for n in "$@"; do voices+=("$wave" "$(hz "$n")"); done
  "${SOX[@]}" -n "${RATE[@]}" "$file" synth "$len" "${voices[@]}" remix - gain -8 fade q 0.004 "$len" "$(awk -v l="$len" 'BEGIN{print l*0.8}')"
}

# notes <file> <gain dB> <reverb %> <seconds per note> <wave> <semitones...>: notes one after another.
notes() {
  local file="$1" gain="$2" verb="$3" step="$4" wave="$5"
  shift 5
  local parts=() i=0
  for n in "$@"; do
    tone "$work/part$i.wav" "$step" "$wave" $n
    parts+=("$work/part$i.wav")
    i=$((i + 1))
  done
  "${SOX[@]}" "${parts[@]}" "$work/seq.wav"
  local effects=(gain -n "$gain")
  [ "$verb" -gt 0 ] && effects=(pad 0 0.3 reverb "$verb" 50 60 gain -n "$gain")
  "${SOX[@]}" "$work/seq.wav" "$file" "${effects[@]}"
  rm -f "${parts[@]}" "$work/seq.wav"
}

# noise <file> <seconds> <gain dB> <effects...>: shaped noise (whooshes, pops).
noise() {
  local file="$1" len="$2" gain="$3"
  shift 3
  "${SOX[@]}" -n "${RATE[@]}" "$file" synth "$len" pinknoise gain -6 "$@" gain -n "$gain"
}

# [SECTION] the board
# node1 ... node10: a selection that grows climbs a pentatonic scale from C5.
scale=(3 5 7 10 12 15 17 19 22 24)
for i in 1 2 3 4 5 6 7 8 9 10; do
  notes "$out/node$i.ogg" -12 0 0.14 pluck "${scale[$((i - 1))]}"
done
notes "$out/selecttrue.ogg" -10 20 0.16 pluck 15 "22 27"                 # found word: a rising two-note chime
"${SOX[@]}" -n "${RATE[@]}" "$out/selectfasle.ogg" synth 0.32 sine 95 sine 142 remix - \
  fade q 0.003 0.32 0.28 lowpass 500 gain -n -10                     # wrong word: a low soft thud
notes "$out/selectNewBounds.ogg" -11 25 0.09 pluck 22 27 31 "34 39"     # new bonus word: a bright sparkle
notes "$out/selectBonus.ogg" -13 0 0.1 pluck 27 22                      # a bonus word again: two quiet notes
noise "$out/stageflush.ogg" 0.45 -14 fade q 0.05 0.45 0.3 bandpass 1200 2q   # the board reshuffles
"${SOX[@]}" -n "${RATE[@]}" "$out/stick_drop_1.ogg" synth 0.07 sine 620 sine 930 remix - \
  fade q 0.001 0.07 0.065 lowpass 2500 gain -n -16                    # a tile lands: a wooden tick
notes "$out/bounds_reach_target.ogg" -15 0 0.07 sine 39                 # a bonus letter arrives
"${SOX[@]}" -n "${RATE[@]}" "$out/add_gold.ogg" synth 0.06 sine 2637 sine 3520 remix - \
  fade q 0.001 0.06 0.055 gain -n -16                                 # coins: a light tick

# [SECTION] buttons and panels
"${SOX[@]}" -n "${RATE[@]}" "$out/BtnClick.ogg" synth 0.05 sine 1400 fade q 0.001 0.05 0.045 gain -n -14
noise "$out/panel_enter.ogg" 0.25 -18 fade q 0.02 0.25 0.2 bandpass 2200 1.5q
noise "$out/panel_exit.ogg" 0.22 -18 fade q 0.02 0.22 0.18 bandpass 1100 1.5q
notes "$out/game_start.ogg" -12 20 0.11 pluck 3 7 10 15
notes "$out/prop_reorder.ogg" -13 0 0.06 pluck 15 12 19 15 22
notes "$out/prop_search.ogg" -14 30 0.08 sine 27 31 34 39
notes "$out/_search_20sec_tip.ogg" -14 25 0.2 sine 22 "27"
notes "$out/correct_wordlab_show.ogg" -14 0 0.08 pluck 27
notes "$out/bounds_reward.ogg" -11 25 0.1 pluck 15 19 22 27 "31 34"
notes "$out/ShopSuc.ogg" -11 25 0.12 pluck 10 15 19 "22 27"

# [SECTION] the level result
notes "$out/game_suc_congrat_anim.ogg" -11 25 0.12 pluck 3 7 10 15 "19 22 27"
for i in 0 1 2; do
  noise "$work/pop$i.wav" 0.25 -12 fade q 0.001 0.25 0.24 highpass 600 reverb 40
done
"${SOX[@]}" "$work/pop0.wav" "$work/pop1.wav" "$work/pop2.wav" "$out/game_suc_yanhua.ogg" gain -n -12
notes "$out/reward_slider_up.ogg" -14 0 0.05 sine 10 12 15 17 19 22
notes "$out/reward_slider_full.ogg" -11 25 0.35 pluck "15 19 22 27"
notes "$out/reward_slider_full_particles.ogg" -15 30 0.05 sine 39 34 41 37 43
notes "$out/reward_collect_panel_show.ogg" -13 15 0.1 pluck 10 "22"
notes "$out/reward_collection.ogg" -14 0 0.05 sine 36 39 41 43 46 48
notes "$out/reward_btnLevel_show.ogg" -14 0 0.08 pluck 22

# [SECTION] music: gentle loops of four chords, a soft pad under a plucked arpeggio
# loop <file> <seconds per chord> <chord roots...> (each root a major or minor triad: "0" or "0m")
loop() {
  local file="$1" beat="$2"
  shift 2
  local parts=() i=0
  for chord in "$@"; do
    local root="${chord%m}" third=4
    [ "$chord" != "$root" ] && third=3
    local notes=("$root" "$((root + third))" "$((root + 7))")
    # The pad: the triad an octave down, held for the whole chord.
    "${SOX[@]}" -n "${RATE[@]}" "$work/pad.wav" synth "$beat" sine "$(hz $((root - 12)))" sine "$(hz $((root + third - 12)))" \
      sine "$(hz $((root - 5)))" remix - fade q 0.15 "$beat" 0.15 gain -n -6
    # The arpeggio: up and back down the triad.
    local arp=() j=0
    for n in "${notes[@]}" "$((root + 12))" "$((root + 7))" "$((root + third))"; do
      "${SOX[@]}" -n "${RATE[@]}" "$work/a$j.wav" synth "$(awk -v b="$beat" 'BEGIN{print b/6}')" pluck "$(hz "$n")" \
        fade q 0.004 0 0.05
      arp+=("$work/a$j.wav")
      j=$((j + 1))
    done
    "${SOX[@]}" "${arp[@]}" "$work/arp.wav"
    "${SOX[@]}" -m -v 0.6 "$work/pad.wav" -v 0.9 "$work/arp.wav" "$work/chord$i.wav"
    parts+=("$work/chord$i.wav")
    i=$((i + 1))
  done
  "${SOX[@]}" "${parts[@]}" "$work/loop.wav"
  "${SOX[@]}" "$work/loop.wav" "$file" lowpass 3000 gain -n -14
  rm -f "${parts[@]}" "$work/loop.wav" "$work/pad.wav" "$work/arp.wav" "$work"/a*.wav
}

loop "$out/bg_main.ogg" 1.6 3 -2 0m -4                       # C  G  Am F
loop "$out/bg_game_suc.ogg" 1.0 3 8 10 3                     # C  F  G  C
for n in "$@"; do
  case $(( (n - 1) % 5 + 1 )) in
    1) loop "$out/bg_game$n.ogg" 1.6 3 8 0m 10 ;;             # meadow: C F Am G
    2) loop "$out/bg_game$n.ogg" 1.8 -2 3 -5m 0 ;;            # ocean: G C Em A
    3) loop "$out/bg_game$n.ogg" 1.8 0m 8 3 10 ;;             # dusk: Am F C G
    4) loop "$out/bg_game$n.ogg" 1.6 5m 10 8 5m ;;            # forest: Dm G F Dm
    5) loop "$out/bg_game$n.ogg" 2.2 8 5m 10 3 ;;             # night: F Dm G C
  esac
done
