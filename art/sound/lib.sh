# Small sox/lame helpers shared by the sound recipes. Expect $T (scratch
# folder), $OUT (assets folder) and $R (sample rate).

# Intermediate files are 32-bit float, so layers can sum above full scale;
# only the final encode normalises.
# gen OUT.wav SOX-ARGS...: synthesize from nothing, mono at $R.
gen() { local o=$1; shift; sox -q -n -r "$R" -c 1 -e floating-point -b 32 "$o" "$@"; }

# fmod A B: A modulo B for decimals (bc's % is not a float modulo).
fmod() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a - int(a / b) * b }'; }

# mix OUT.wav IN.wav...: sum the inputs at half level each (leaves headroom;
# sox -m alone would divide by the number of inputs).
mix() {
    local o=$1 a=() f
    shift
    for f in "$@"; do a+=(-v 0.5 "$f"); done
    sox -q -m "${a[@]}" "$o"
}

# mp3 IN.wav NAME.mp3 [KBPS]: normalise a little below full scale and encode.
mp3() {
    local kbps=${3:-112}
    sox -q "$1" -r "$R" -c 1 -e signed -b 16 "$T/_enc.wav" gain -n -1
    lame --quiet -m m -b "$kbps" --resample 44.1 "$T/_enc.wav" "$OUT/$2"
}

# seamless IN.wav OUT.wav LEN XFADE: cut LEN seconds out of IN (which must be
# at least LEN + XFADE long) so that the end runs into the start: the first
# XFADE seconds are a cross-fade of IN's start with what follows LEN.
seamless() {
    local in=$1 out=$2 len=$3 x=$4
    sox -q "$in" "$T/_a.wav" trim 0 "$x" fade h "$x"
    sox -q "$in" "$T/_b.wav" trim "$len" "$x" fade h 0 "$x" "$x"
    mix "$T/_ab.wav" "$T/_a.wav" "$T/_b.wav"
    sox -q "$in" "$T/_c.wav" trim "$x" "$(echo "$len - $x" | bc -l)"
    sox -q "$T/_ab.wav" "$T/_c.wav" "$out"
}

# wrap IN.wav OUT.wav LEN EFFECTS...: for a signal that repeats every LEN
# seconds, apply effects with tails (reverb, echo) as if it were looping:
# process three periods and keep the middle one.
wrap() {
    local in=$1 out=$2 len=$3
    shift 3
    sox -q "$in" "$in" "$in" "$T/_w3.wav"
    sox -q "$T/_w3.wav" "$T/_w3fx.wav" gain -6 "$@"
    sox -q "$T/_w3fx.wav" "$out" trim "$len" "$len"
}
