# Spoken praise: a bright female variant, pitched up a little so it sounds
# young and happy, then trimmed tight so it answers the child at once.

say() { # say NAME.mp3 "Text!"
    espeak-ng -v en-us+f4 -p 80 -s 150 -a 190 -w "$T/_say.wav" "$2"
    sox -q "$T/_say.wav" -r "$R" -e floating-point -b 32 "$T/_say2.wav" gain -6 \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
        pitch 250 highpass 140 treble +4 3500 reverb 18 40 60 pad 0.02 0.1 \
        trim 0 1.45
    sox -q "$T/_say2.wav" "$T/_say3.wav" fade 0.005 -0 0.08
    mp3 "$T/_say3.wav" "$1" 96
}

make_voices() {
    say cool.mp3 "Cool!"
    say "Fantastic!.mp3" "Fantastic!"
    say good.mp3 "Good!"
    say nice.mp3 "Nice!"
    say nice1.mp3 "Very nice!"
    say ohwow.mp3 "Oh, wow!"
    say owsome.mp3 "Awesome!"
    say Perfect.mp3 "Perfect!"
    say pretty.mp3 "Pretty!"
}
