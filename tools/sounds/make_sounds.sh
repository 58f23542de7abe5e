#!/bin/bash
# Makes the game folder's sounds: the table's effects (shaped with sox), the voices of the
# sound catalogue (espeak-ng's Mandarin voice, a male and a female variant, trimmed and
# normalised with sox) and the catalogue "snd.xml" that names them.
#
#   make_sounds.sh GAME_FOLDER PHRASE_FILE PYTHON3
#
# PHRASE_FILE is the table's "sndstring.xml": its phrases are spoken as sounds 1, 2, ...
# The run is skipped when the generator and the phrases are unchanged since the last one.
set -euo pipefail

game_folder=$1
phrase_file=$2
python3=$3
speaker=$(dirname "$0")/speak_voices.py
sound_folder=$game_folder/Sound
stamp=$sound_folder/.generated
rate=22050

inputs_digest=$(cat "$0" "$speaker" "$phrase_file" | sha256sum | cut -d' ' -f1)
if [[ -f $stamp && $(cat "$stamp") == "$inputs_digest" && -f $game_folder/snd.xml ]]; then
    touch "$stamp"
    exit 0
fi
rm -rf "$sound_folder"
mkdir -p "$sound_folder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Effects -------------------------------------------------------------------------------

# effect NAME PIECE...: each piece is a sox effect chain after "-n" and is played in turn.
effect() {
    local name=$1
    shift
    local pieces=() i=0
    for piece in "$@"; do
        # shellcheck disable=SC2086 # a piece is a list of sox arguments
        sox -n -r $rate -b 16 -c 1 "$work/$name.$i.wav" $piece
        pieces+=("$work/$name.$i.wav")
        i=$((i + 1))
    done
    sox "${pieces[@]}" "$sound_folder/$name" norm -1
}

note() { # note HERTZ SECONDS [VOLUME]: a soft plucked note that dies away
    echo "synth $2 pluck $1 vol ${3:-0.8} fade q 0.003 $2 $(awk "BEGIN{print $2*0.6}")"
}

effect Dispatchcard.wav "synth 0.05 pinknoise highpass 1800 lowpass 7000 fade q 0.002 0.05 0.04"
effect out_card.wav "synth 0.09 brownnoise highpass 300 lowpass 4000 fade q 0.001 0.09 0.08"
effect GAME_warn.wav "synth 0.09 sine 1320 vol 0.6 fade q 0.004 0.09 0.06"
effect CallUser.wav "$(note 988 0.22)" "$(note 784 0.4)"
effect GAME_START.wav "$(note 523 0.11)" "$(note 659 0.11)" "$(note 784 0.11)" "$(note 1047 0.35)"
effect GAME_win.wav "$(note 784 0.12)" "$(note 988 0.12)" "$(note 1175 0.12)" "$(note 1568 0.5)"
effect GAME_lost.wav "$(note 392 0.2)" "$(note 311 0.2)" "$(note 262 0.55)"
effect GAME_end.wav "$(note 587 0.2)" "$(note 587 0.4 0.6)"
effect Firework.wav "synth 0.12 sine 300-1400 vol 0.4 fade q 0.01 0.12 0.02" \
    "synth 0.7 whitenoise lowpass 2500 tremolo 22 60 fade q 0.002 0.7 0.65"
effect Flower.wav "$(note 1319 0.09 0.6)" "$(note 1568 0.09 0.6)" "$(note 2093 0.09 0.6)" "$(note 2637 0.35 0.6)"
effect Love.wav "$(note 659 0.16)" "$(note 784 0.16)" "$(note 1047 0.45)"
effect ThrowEgg.wav "synth 0.1 sine 900-300 vol 0.3" "synth 0.25 brownnoise lowpass 700 fade q 0.001 0.25 0.23"

# --- Voices --------------------------------------------------------------------------------

# One line per voice: id, text.
voices=$work/voices.txt
{
    for bid in 120 110 100 90 80; do
        echo "m_$bid|$bid分"
    done
    echo "m_0|不叫"
    suits=([1]=方块 [2]=梅花 [3]=红桃 [4]=黑桃)
    ranks=([1]=A [2]=二 [3]=三 [4]=四 [5]=五 [6]=六 [7]=七 [8]=八 [9]=九 [10]=十 [11]=J [12]=Q [13]=K)
    for suit in 1 2 3 4; do
        for value in $(seq 1 13); do
            card=$(printf '%x%x' "$suit" "$value")
            echo "m_$card|${suits[$suit]}${ranks[$value]}"
            echo "m2_$card|对${suits[$suit]}${ranks[$value]}"
        done
    done
    echo "m_5e|小王"
    echo "m2_5e|对小王"
    echo "m_5f|大王"
    echo "m2_5f|对大王"
    echo "tractor|拖拉机"
    sed -n 's:.*<String>\(.*\)</String>.*:\1:p' "$phrase_file" | awk '{ print NR "|" $0 }'
} > "$voices"

# Gender 1 speaks with the male voice, gender 2 with the female one.
"$python3" "$speaker" "$voices" "$sound_folder"

# --- The catalogue -------------------------------------------------------------------------

{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<sndresource>'
    while IFS='|' read -r id text; do
        echo "  <item id=\"$id\"><snd gender=\"1\" file=\"Sound/${id}_1.wav\"/><snd gender=\"2\" file=\"Sound/${id}_2.wav\"/></item>"
    done < "$voices"
    echo '</sndresource>'
} > "$game_folder/snd.xml"

echo "$inputs_digest" > "$stamp"
