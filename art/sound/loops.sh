# Rubbing sounds. Each loops without a seam: periodic ones are cut at a
# whole number of periods, noisy ones are cross-faded into their own start.

make_loops() {
    # Cream / rubber / shaper: a soft squishy rub, two strokes a second.
    gen "$T/cr.wav" synth 2.3 brownnoise gain -8 lowpass 1800 highpass 150 tremolo 2 90 vol 0.9
    gen "$T/cr2.wav" synth 2.3 pinknoise gain -8 bandpass 2500 1500 tremolo 4 80 vol 0.15
    mix "$T/cr3.wav" "$T/cr.wav" "$T/cr2.wav"
    seamless "$T/cr3.wav" "$T/cream.wav" 2 0.3
    mp3 "$T/cream.wav" Cream_playing.mp3

    # Shower: rushing water with a little bubbling.
    gen "$T/sh.wav" synth 2.4 pinknoise gain -8 highpass 600 lowpass 8000 vol 0.8
    gen "$T/sh2.wav" synth 2.4 whitenoise gain -8 bandpass 3500 2500 tremolo 13 40 vol 0.25
    mix "$T/sh3.wav" "$T/sh.wav" "$T/sh2.wav"
    seamless "$T/sh3.wav" "$T/shower.wav" 2 0.4
    mp3 "$T/shower.wav" Shower_Sound.mp3
    # The stable's hose: fuller, lower water.
    gen "$T/ho.wav" synth 2.4 pinknoise gain -8 highpass 250 lowpass 5000 tremolo 7 25 vol 0.9
    seamless "$T/ho.wav" "$T/hose.wav" 2 0.4
    mp3 "$T/hose.wav" shower_playing.mp3

    # Towel: slow fluffy strokes.
    gen "$T/tw.wav" synth 2.3 pinknoise gain -8 bandpass 1100 900 tremolo 1.5 95 vol 0.9
    seamless "$T/tw.wav" "$T/towel.wav" 2 0.3
    mp3 "$T/towel.wav" towel_playing.mp3

    # Trimmer: a gentle electric buzz, 100 Hz so 2 s hold whole periods.
    gen "$T/tr1.wav" synth 2 sawtooth 100 lowpass 2200 vol 0.5
    gen "$T/tr2.wav" synth 2 square 200 lowpass 3000 vol 0.15
    gen "$T/tr3.wav" synth 2.3 whitenoise gain -8 bandpass 4000 2000 vol 0.06
    seamless "$T/tr3.wav" "$T/tr3s.wav" 2 0.3
    mix "$T/trim.wav" "$T/tr1.wav" "$T/tr2.wav" "$T/tr3s.wav"
    sox -q "$T/trim.wav" "$T/trim2.wav" tremolo 25 15
    mp3 "$T/trim2.wav" "trimmer sound.mp3"

    # snip OUT.wav: one small metallic snip (blades meeting, a tiny ring).
    snip() {
        gen "$T/_s1.wav" synth 0.03 whitenoise gain -8 highpass 3000 fade 0 0.03 0.028
        gen "$T/_s2.wav" synth 0.12 sine "$2" vol 0.3 fade 0 0.12 0.11
        gen "$T/_s3.wav" synth 0.02 whitenoise gain -8 highpass 5000 vol 0.6 fade 0 0.02 0.018
        sox -q "$T/_s3.wav" "$T/_s3d.wav" pad 0.05 0
        mix "$1" "$T/_s1.wav" "$T/_s2.wav" "$T/_s3d.wav"
    }
    # Nail scissors: one snip every 0.6 s (also played alone per pick).
    snip "$T/sn.wav" 3400
    sox -q "$T/sn.wav" "$T/nail2.wav" pad 0.01 1 trim 0 0.6
    mp3 "$T/nail2.wav" "nail cutter.mp3"

    # Leaf cutter / shears: two crisper, lower snips a second.
    snip "$T/jc.wav" 2100
    sox -q "$T/jc.wav" "$T/jc2.wav" pad 0.01 1 trim 0 0.5
    sox -q "$T/jc2.wav" "$T/jc2.wav" "$T/jcut.wav"
    mp3 "$T/jcut.wav" JadvaCutter.mp3

    # Hoe: a dull thud into soil and a scrape, twice in 1.4 s.
    gen "$T/d1.wav" synth 0.18 sine 110:55 fade 0.002 0.18 0.15
    gen "$T/d2.wav" synth 0.25 brownnoise gain -8 lowpass 900 fade 0.005 0.25 0.2 vol 0.8
    gen "$T/d3.wav" synth 0.3 pinknoise gain -8 bandpass 1500 800 fade h 0.05 0.3 0.2 vol 0.3
    sox -q "$T/d3.wav" "$T/d3d.wav" pad 0.15 0
    mix "$T/dig.wav" "$T/d1.wav" "$T/d2.wav" "$T/d3d.wav"
    sox -q "$T/dig.wav" "$T/dig2.wav" pad 0.01 1 trim 0 0.7
    sox -q "$T/dig2.wav" "$T/dig2.wav" "$T/digs.wav"
    mp3 "$T/digs.wav" Kuhadi_Sound.mp3
}
