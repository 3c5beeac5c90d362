# One-shot effects: taps, clicks, chimes, sparkles and the cheer.

# bell OUT.wav FREQ LEN: a soft bell, a sine with two quiet partials.
bell() {
    gen "$T/_p1.wav" synth "$3" sine "$2" fade 0.003 "$3" "$3"
    gen "$T/_p2.wav" synth "$3" sine "$(echo "$2 * 2.01" | bc -l)" vol 0.25 fade 0.002 "$3" "$(echo "$3 * 0.9" | bc -l)"
    gen "$T/_p3.wav" synth "$3" sine "$(echo "$2 * 3.02" | bc -l)" vol 0.1 fade 0.001 "$3" "$(echo "$3 * 0.8" | bc -l)"
    mix "$1" "$T/_p1.wav" "$T/_p2.wav" "$T/_p3.wav"
}

# delayed OUT.wav IN.wav SECONDS: IN preceded by silence.
delayed() { sox -q "$2" "$1" pad "$3" 0; }

make_effects() {
    # Bubbly pop for menu buttons.
    gen "$T/tap.wav" synth 0.09 sine 700:1500 fade q 0.003 0.09 0.06
    mp3 "$T/tap.wav" tap_sound.mp3

    # Wooden tap for the stable's tools.
    gen "$T/t1.wav" synth 0.08 pluck 1250 fade 0 0.08 0.07
    gen "$T/t2.wav" synth 0.08 sine 620 fade 0 0.08 0.075 vol 0.5
    mix "$T/wood.wav" "$T/t1.wav" "$T/t2.wav"
    mp3 "$T/wood.wav" "Tap sound.mp3"

    # Short dry click for the language button and popup.
    gen "$T/c1.wav" synth 0.025 square 2200 fade 0 0.025 0.02 vol 0.5
    gen "$T/c2.wav" synth 0.025 whitenoise gain -8 highpass 3000 fade 0 0.025 0.02 vol 0.4
    mix "$T/click.wav" "$T/c1.wav" "$T/c2.wav"
    mp3 "$T/click.wav" click.mp3

    # Rounder "bloop" for tool buttons.
    gen "$T/bt.wav" synth 0.14 sine 420:980 fade q 0.005 0.14 0.08
    gen "$T/bt2.wav" synth 0.14 triangle 840:1960 vol 0.2 fade q 0.005 0.14 0.08
    mix "$T/bt3.wav" "$T/bt.wav" "$T/bt2.wav"
    mp3 "$T/bt3.wav" Button_Tap.mp3

    # Two rising bell notes.
    bell "$T/b1.wav" 1046.5 0.35
    bell "$T/b2.wav" 1568 0.5
    delayed "$T/b2d.wav" "$T/b2.wav" 0.12
    sox -q "$T/b1.wav" "$T/b1p.wav" pad 0 0.27
    mix "$T/play.wav" "$T/b1p.wav" "$T/b2d.wav"
    sox -q "$T/play.wav" "$T/play2.wav" reverb 30
    mp3 "$T/play2.wav" play_btn.mp3

    # Completion chime: a bright major arpeggio with a little shimmer.
    local f d i=0 parts=()
    for f in 1046.5 1318.5 1568 2093; do
        bell "$T/n$i.wav" "$f" 0.9
        d=$(echo "$i * 0.09" | bc -l)
        sox -q "$T/n$i.wav" "$T/nd$i.wav" pad "$d" "$(echo "0.3 - $d" | bc -l)"
        parts+=("$T/nd$i.wav"); i=$((i + 1))
    done
    mix "$T/chime.wav" "${parts[@]}"
    sox -q "$T/chime.wav" "$T/chime2.wav" reverb 45 50 80 trim 0 1.3 fade 0 1.3 0.4
    mp3 "$T/chime2.wav" ToolComplete.mp3

    # Magic sparkle when an item changes: a glissando and falling twinkles.
    gen "$T/g.wav" synth 0.5 sine 800:2600 vol 0.35 fade q 0.02 0.5 0.25
    parts=("$T/g.wav"); i=0
    for f in 2637 2349 3136 2794 3520; do
        bell "$T/s$i.wav" "$f" 0.25
        sox -q "$T/s$i.wav" "$T/sd$i.wav" vol 0.5 pad "$(echo "0.05 + $i * 0.07" | bc -l)" 0
        parts+=("$T/sd$i.wav"); i=$((i + 1))
    done
    mix "$T/spark.wav" "${parts[@]}"
    sox -q "$T/spark.wav" "$T/spark2.wav" reverb 40 trim 0 0.8 fade 0 0.8 0.2
    mp3 "$T/spark2.wav" texture_change.mp3

    # A patch sticks on: soft pop and a ding.
    gen "$T/pp.wav" synth 0.07 sine 300:700 fade q 0.002 0.07 0.05
    bell "$T/pd.wav" 1760 0.4
    delayed "$T/pdd.wav" "$T/pd.wav" 0.05
    mix "$T/patch.wav" "$T/pp.wav" "$T/pdd.wav"
    mp3 "$T/patch.wav" Change_Sound.mp3

    # Spray can: a hiss that swells and dies.
    gen "$T/sp.wav" synth 0.8 pinknoise gain -8 highpass 2500 lowpass 9000 fade h 0.05 0.8 0.35 vol 0.8
    mp3 "$T/sp.wav" Spray_particle.mp3

    make_cheer
}

# A small crowd: several children's voices calling "yay" and "hooray" at
# different pitches and moments, over a murmur of applause.
make_cheer() {
    local i=0 parts=() word pitch sp at
    local words=(yay hooray yaaay yay wooo hooray yay yippee)
    for word in "${words[@]}"; do
        pitch=$((60 + (i * 37) % 40))
        sp=$((150 + (i * 29) % 60))
        at=$(fmod "$(echo "$i * 0.17" | bc -l)" 0.9)
        espeak-ng -v "en-us+f$((1 + i % 4))" -p "$pitch" -s "$sp" -a 160 -w "$T/_v.wav" "$word!"
        sox -q "$T/_v.wav" -r "$R" "$T/v$i.wav" silence 1 0.01 0.5% \
            pitch $((200 + (i * 53) % 300)) vol 0.45 pad "$at" 0
        parts+=("$T/v$i.wav"); i=$((i + 1))
    done
    # Applause: short noise bursts scattered over two seconds.
    local k=0 claps=()
    for k in $(seq 0 27); do
        at=$(fmod "$(echo "$k * 0.613" | bc -l)" 2.1)
        gen "$T/cl$k.wav" synth 0.03 whitenoise gain -8 bandpass $((1200 + (k * 311) % 1400)) 900 fade 0 0.03 0.025 vol 0.35
        sox -q "$T/cl$k.wav" "$T/cld$k.wav" pad "$at" 0
        claps+=("$T/cld$k.wav")
    done
    mix "$T/claps.wav" "${claps[@]}"
    gen "$T/murmur.wav" synth 2.5 pinknoise gain -8 bandpass 900 1200 vol 0.12 fade h 0.2 2.5 0.8
    mix "$T/cheer.wav" "${parts[@]}" "$T/claps.wav" "$T/murmur.wav"
    sox -q "$T/cheer.wav" "$T/cheer2.wav" reverb 35 trim 0 2.5 fade 0.01 2.5 0.6
    mp3 "$T/cheer2.wav" cheering.mp3
}
