# "Snowlark": the cheerful background loop. 16 bars of 4/4 at 120 bpm in
# C major (32 s): plucked melody, oom-pah bass, a soft sine pad and light
# percussion. The last bar sits on G so the loop falls back home to C, and
# the tails (reverb, ringing notes) are wrapped around so the end flows into
# the start without a seam.

BEAT=0.5
CHORDS=(C G Am F C F G C F C G Am F C G G7)
MELODY=(
  "E5:1 G5:1 C6:1.5 B5:0.5" "D6:1 B5:1 G5:2" "A5:1 C6:1 E6:1 D6:1" "C6:1 A5:1 F5:2"
  "G5:0.5 G5:0.5 E5:1 G5:1 C6:1" "A5:1 C6:1 F6:1 E6:1" "D6:1 B5:1 G5:1 A5:0.5 B5:0.5" "C6:3 r:1"
  "A5:1 A5:0.5 G5:0.5 F5:1 A5:1" "G5:1 E5:1 C5:1 E5:1" "D5:1 G5:1 B5:1 D6:1" "C6:1.5 B5:0.5 A5:2"
  "F5:0.5 G5:0.5 A5:1 C6:1 A5:1" "G5:1 E6:1 C6:2" "B5:1 D6:1 G6:1 F6:1" "D6:1 B5:1 G5:1 r:1"
)

# midi NOTE: MIDI number of a note name like C5, F#4, Bb3.
midi() {
    local n=$1 base acc=0 oct
    case ${n:0:1} in C) base=0;; D) base=2;; E) base=4;; F) base=5;; G) base=7;; A) base=9;; B) base=11;; esac
    n=${n:1}
    case ${n:0:1} in '#') acc=1; n=${n:1};; b) acc=-1; n=${n:1};; esac
    oct=$n
    echo $(( (oct + 1) * 12 + base + acc ))
}
freq() { echo "440 * e((($1) - 69) / 12 * l(2))" | bc -l; }

# chord_notes NAME: three MIDI numbers of the chord around middle C, and the
# bass root an octave and a half below.
chord_notes() {
    case $1 in
        C) echo "60 64 67 48 55";; G) echo "59 62 67 43 50";; Am) echo "60 64 69 45 52";;
        F) echo "60 65 69 41 48";; G7) echo "59 62 65 43 50";;
    esac
}

# rest OUT DUR
rest() { gen "$1" trim 0 "$2"; }

# note_file KIND MIDI BEATS: render (once) and print the file of one note.
note_file() {
    local kind=$1 m=$2 beats=$3 dur f out
    dur=$(echo "$beats * $BEAT" | bc -l)
    out="$T/m_${kind}_${m}_${beats}.wav"
    if [ ! -e "$out" ]; then
        if [ "$m" = r ]; then rest "$out" "$dur"; else
        f=$(freq "$m")
        case $kind in
            lead)
                gen "$T/_l1.wav" synth "$dur" pluck "$f" fade 0.002 "$dur" 0.04
                gen "$T/_l2.wav" synth "$dur" sine "$f" vol 0.35 fade 0.01 "$dur" "$(echo "$dur * 0.8" | bc -l)"
                gen "$T/_l3.wav" synth "$dur" sine "$(echo "$f * 2" | bc -l)" vol 0.08 fade 0.005 "$dur" "$(echo "$dur * 0.6" | bc -l)"
                mix "$out" "$T/_l1.wav" "$T/_l2.wav" "$T/_l3.wav";;
            bass)
                gen "$out" synth "$dur" triangle "$f" vol 0.55 fade 0.005 "$dur" "$(echo "$dur * 0.7" | bc -l)";;
            pad)
                gen "$out" synth "$dur" sine "$f" vol 0.09 fade h 0.25 "$dur" 0.35;;
        esac
        fi
    fi
    echo "$out"
}

make_music() {
    local lead=() bass=() pad=() hats=() b tok m beats c notes i
    for b in $(seq 0 15); do
        for tok in ${MELODY[$b]}; do
            m=${tok%%:*}; beats=${tok##*:}
            [ "$m" = r ] || m=$(midi "$m")
            lead+=("$(note_file lead "$m" "$beats")")
        done
        c=${CHORDS[$b]}
        read -r -a notes <<<"$(chord_notes "$c")"
        # Bass: root, fifth, root, fifth.
        for i in 3 4 3 4; do bass+=("$(note_file bass "${notes[$i]}" 1)"); done
        # Pad: the triad held for the bar, one file per chord.
        if [ ! -e "$T/pad_$c.wav" ]; then
            mix "$T/pad_$c.wav" "$(note_file pad "${notes[0]}" 4)" "$(note_file pad "${notes[1]}" 4)" "$(note_file pad "${notes[2]}" 4)"
        fi
        pad+=("$T/pad_$c.wav")
    done
    # Percussion bar: soft kick on 1 and 3, hat on every off-beat.
    gen "$T/kick.wav" synth 0.25 sine 90:45 vol 0.5 fade 0.002 0.25 0.2
    gen "$T/hat.wav" synth 0.25 whitenoise highpass 7000 vol 0.12 fade 0 0.25 0.22
    rest "$T/hr.wav" 0.25
    sox -q "$T/kick.wav" "$T/hat.wav" "$T/hr.wav" "$T/hat.wav" "$T/kick.wav" "$T/hat.wav" "$T/hr.wav" "$T/hat.wav" "$T/perc_bar.wav"
    for b in $(seq 0 15); do hats+=("$T/perc_bar.wav"); done

    sox -q "${lead[@]}" "$T/lead.wav"
    sox -q "${bass[@]}" "$T/bass.wav"
    sox -q "${pad[@]}" "$T/pad.wav"
    sox -q "${hats[@]}" "$T/perc.wav"
    sox -q "$T/lead.wav" "$T/lead_e.wav" vol 0.8 echo 0.8 0.6 250 0.25
    mix "$T/song.wav" "$T/lead_e.wav" "$T/bass.wav" "$T/pad.wav" "$T/perc.wav"
    local len
    len=$(soxi -D "$T/song.wav")
    wrap "$T/song.wav" "$T/song_loop.wav" "$len" reverb 30 50 70
    sox -q "$T/song_loop.wav" -e signed -b 16 "$T/song_st.wav" gain -n -2
    lame --quiet -m m -b 128 "$T/song_st.wav" "$OUT/Snowlark.mp3"
}
