# Emitter definitions. emit FILE key=value ... writes one Apple XML plist;
# every key not given takes the default below. Angles are degrees, sizes and
# speeds are points (the game scales each system to the window), colours 0..1.

declare -A EMIT_DEFAULTS=(
    [emitterType]=0 [maxParticles]=200 [duration]=0.3
    [particleLifespan]=1.2 [particleLifespanVariance]=0.4
    [angle]=90 [angleVariance]=180 [speed]=300 [speedVariance]=100
    [gravityx]=0 [gravityy]=-300
    [radialAcceleration]=0 [radialAccelVariance]=0
    [tangentialAcceleration]=0 [tangentialAccelVariance]=0
    [sourcePositionx]=0 [sourcePositiony]=0
    [sourcePositionVariancex]=10 [sourcePositionVariancey]=10
    [startParticleSize]=40 [startParticleSizeVariance]=15
    [finishParticleSize]=10 [finishParticleSizeVariance]=5
    [rotationStart]=0 [rotationStartVariance]=180
    [rotationEnd]=360 [rotationEndVariance]=180
    [startColorRed]=1 [startColorGreen]=0.6 [startColorBlue]=0.8 [startColorAlpha]=1
    [startColorVarianceRed]=0.4 [startColorVarianceGreen]=0.4 [startColorVarianceBlue]=0.4 [startColorVarianceAlpha]=0
    [finishColorRed]=1 [finishColorGreen]=1 [finishColorBlue]=1 [finishColorAlpha]=0
    [finishColorVarianceRed]=0 [finishColorVarianceGreen]=0 [finishColorVarianceBlue]=0 [finishColorVarianceAlpha]=0
    [blendFuncSource]=770 [blendFuncDestination]=1
    [maxRadius]=0 [maxRadiusVariance]=0 [minRadius]=0 [minRadiusVariance]=0
    [rotatePerSecond]=0 [rotatePerSecondVariance]=0
    [textureFileName]=particle_star.png
)

emit() {
    local file=$1 kv k
    shift
    declare -A v=()
    for k in "${!EMIT_DEFAULTS[@]}"; do v[$k]=${EMIT_DEFAULTS[$k]}; done
    for kv in "$@"; do v[${kv%%=*}]=${kv#*=}; done
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<plist version="1.0">'
        echo '<dict>'
        for k in $(printf '%s\n' "${!v[@]}" | sort); do
            echo "    <key>$k</key>"
            case $k in
                textureFileName) echo "    <string>${v[$k]}</string>" ;;
                emitterType|maxParticles|blendFuncSource|blendFuncDestination) echo "    <integer>${v[$k]}</integer>" ;;
                *) echo "    <real>${v[$k]}</real>" ;;
            esac
        done
        echo '</dict>'
        echo '</plist>'
    } >"$file"
}

make_emitters() {
    local d=$1
    mkdir -p "$d"

    # Celebration bursts: 70-110 stars, hearts and confetti of mixed sizes in
    # the game's colours, thrown out in a quarter of a second and gone within
    # two. Drawn with plain alpha blending, so the colours stay themselves
    # instead of adding up to white; each piece starts large near the centre
    # and shrinks as it flies out, so the middle of the burst is the fullest.
    # Emission rate is maxParticles / particleLifespan: the counts below are
    # rates, the pieces shown are that times the duration.
    local bright="startColorAlpha=1 finishColorAlpha=0 blendFuncDestination=771"
    emit "$d/attrection_star.plist" maxParticles=560 duration=0.25 particleLifespan=1.7 \
        particleLifespanVariance=0.25 speed=360 speedVariance=170 gravityy=-300 \
        startParticleSize=58 startParticleSizeVariance=26 finishParticleSize=18 finishParticleSizeVariance=8 \
        startColorRed=1 startColorGreen=0.78 startColorBlue=0.45 \
        startColorVarianceRed=0 startColorVarianceGreen=0.2 startColorVarianceBlue=0.4 \
        finishColorRed=1 finishColorGreen=0.85 finishColorBlue=0.5 rotatePerSecond=0 \
        rotationStart=0 rotationStartVariance=30 rotationEnd=0 rotationEndVariance=200 \
        $bright textureFileName=particle_star.png
    # The step's own reward comes once per splinter, patch or piece, often
    # several in a few seconds: a smaller handful of stars each.
    emit "$d/dress.plist" maxParticles=240 duration=0.25 particleLifespan=1.6 \
        particleLifespanVariance=0.3 speed=260 speedVariance=120 gravityy=-260 \
        sourcePositionVariancex=16 sourcePositionVariancey=16 \
        startParticleSize=46 startParticleSizeVariance=18 finishParticleSize=14 finishParticleSizeVariance=6 \
        startColorRed=1 startColorGreen=0.7 startColorBlue=0.55 \
        startColorVarianceRed=0 startColorVarianceGreen=0.25 startColorVarianceBlue=0.45 \
        finishColorRed=1 finishColorGreen=0.8 finishColorBlue=0.7 \
        rotationStart=0 rotationStartVariance=30 rotationEnd=0 rotationEndVariance=240 \
        $bright textureFileName=particle_star.png
    emit "$d/ExplodingRing.plist" emitterType=1 maxParticles=620 duration=0.2 particleLifespan=1.6 \
        particleLifespanVariance=0.2 maxRadius=300 maxRadiusVariance=60 minRadius=0 \
        rotatePerSecond=60 rotatePerSecondVariance=20 startParticleSize=56 startParticleSizeVariance=22 \
        finishParticleSize=14 finishParticleSizeVariance=6 startColorRed=0.75 startColorGreen=0.55 startColorBlue=1 \
        startColorVarianceRed=0.25 startColorVarianceGreen=0.3 startColorVarianceBlue=0 \
        finishColorRed=1 finishColorGreen=0.6 finishColorBlue=0.85 \
        rotationStart=0 rotationStartVariance=40 rotationEnd=0 rotationEndVariance=90 \
        $bright textureFileName=particle_star.png
    emit "$d/like.plist" maxParticles=420 duration=0.3 particleLifespan=1.8 particleLifespanVariance=0.2 \
        angleVariance=60 speed=320 speedVariance=130 gravityy=-140 sourcePositionVariancex=40 \
        startParticleSize=62 startParticleSizeVariance=26 finishParticleSize=24 finishParticleSizeVariance=8 \
        rotationStart=0 rotationStartVariance=20 rotationEnd=0 rotationEndVariance=30 \
        startColorRed=1 startColorGreen=0.45 startColorBlue=0.68 \
        startColorVarianceRed=0 startColorVarianceGreen=0.15 startColorVarianceBlue=0.3 \
        finishColorRed=1 finishColorGreen=0.6 finishColorBlue=0.8 \
        $bright textureFileName=particle_heart.png
    emit "$d/Tool_Completion.plist" maxParticles=600 duration=0.3 particleLifespan=1.8 \
        particleLifespanVariance=0.2 angleVariance=35 speed=540 speedVariance=160 gravityy=-620 \
        sourcePositionVariancex=30 startParticleSize=50 startParticleSizeVariance=24 \
        finishParticleSize=18 finishParticleSizeVariance=6 \
        startColorRed=0.55 startColorGreen=0.8 startColorBlue=1 \
        startColorVarianceRed=0.45 startColorVarianceGreen=0.15 startColorVarianceBlue=0 \
        finishColorRed=0.7 finishColorGreen=0.9 finishColorBlue=1 \
        rotationStart=0 rotationStartVariance=180 rotationEnd=0 rotationEndVariance=540 \
        $bright textureFileName=particle_confetti.png
    emit "$d/ToolCompleteParticle.plist" maxParticles=520 duration=0.25 particleLifespan=1.6 \
        particleLifespanVariance=0.2 speed=380 speedVariance=170 gravityy=-120 radialAcceleration=-160 \
        tangentialAcceleration=140 tangentialAccelVariance=60 \
        startParticleSize=54 startParticleSizeVariance=24 finishParticleSize=16 finishParticleSizeVariance=6 \
        startColorRed=0.6 startColorGreen=0.95 startColorBlue=0.75 \
        startColorVarianceRed=0.4 startColorVarianceGreen=0.05 startColorVarianceBlue=0.25 \
        finishColorRed=0.8 finishColorGreen=1 finishColorBlue=0.85 \
        rotationStart=0 rotationStartVariance=30 rotationEnd=0 rotationEndVariance=300 \
        $bright textureFileName=particle_heart.png

    # Balloons rise from the bottom edge, sway a little and leave the top.
    local name r g b
    for name in Red:1:0.35:0.35 Green:0.4:0.9:0.45 Purple:0.85:0.4:1 Blue:0.35:0.65:1; do
        IFS=: read -r name r g b <<<"$name"
        emit "$d/ballon_$name.plist" maxParticles=14 duration=-1 particleLifespan=7 \
            particleLifespanVariance=1 angle=90 angleVariance=8 speed=115 speedVariance=30 \
            gravityx=0 gravityy=12 tangentialAcceleration=0 tangentialAccelVariance=6 \
            sourcePositionVariancex=60 sourcePositionVariancey=0 \
            startParticleSize=100 startParticleSizeVariance=14 finishParticleSize=-1 \
            rotationStart=0 rotationStartVariance=10 rotationEnd=0 rotationEndVariance=12 \
            startColorRed="$r" startColorGreen="$g" startColorBlue="$b" startColorAlpha=1 \
            startColorVarianceRed=0.05 startColorVarianceGreen=0.05 startColorVarianceBlue=0.05 \
            finishColorRed="$r" finishColorGreen="$g" finishColorBlue="$b" finishColorAlpha=1 \
            blendFuncDestination=771 textureFileName=particle_balloon.png
    done

    # Slow sparkles drifting over a whole menu background, for ever.
    emit "$d/Sundew_bg.plist" maxParticles=60 duration=-1 particleLifespan=4 particleLifespanVariance=1.5 \
        angle=90 angleVariance=30 speed=25 speedVariance=15 gravityy=0 \
        sourcePositionVariancex=520 sourcePositionVariancey=390 \
        startParticleSize=26 startParticleSizeVariance=14 finishParticleSize=8 \
        rotationEnd=180 startColorRed=1 startColorGreen=0.95 startColorBlue=0.8 startColorAlpha=0.9 \
        startColorVarianceRed=0 startColorVarianceGreen=0.05 startColorVarianceBlue=0.2 \
        textureFileName=particle_sparkle.png

    # Tool effects: clipped hair falls from the trimmer, mist from a spray.
    emit "$d/hair.plist" maxParticles=40 duration=0.2 particleLifespan=0.9 angle=270 angleVariance=50 \
        speed=120 speedVariance=50 gravityy=-500 sourcePositionVariancex=25 sourcePositionVariancey=10 \
        startParticleSize=22 startParticleSizeVariance=8 finishParticleSize=-1 \
        startColorRed=0.85 startColorGreen=0.72 startColorBlue=0.55 startColorVarianceRed=0.08 \
        startColorVarianceGreen=0.08 startColorVarianceBlue=0.08 finishColorRed=0.85 finishColorGreen=0.72 \
        finishColorBlue=0.55 finishColorAlpha=0 blendFuncDestination=771 textureFileName=particle_hair.png
    # The room's sprays carry it mirrored (scale -1 on both axes), so it is
    # written pointing down-right with gravity up: on screen the mist leaves
    # the nozzle up-left, towards the mirror and the termites, and sinks.
    emit "$d/spray.plist" maxParticles=150 duration=0.8 particleLifespan=0.8 particleLifespanVariance=0.2 \
        angle=330 angleVariance=12 speed=340 speedVariance=80 gravityy=60 \
        sourcePositionVariancex=4 sourcePositionVariancey=4 startParticleSize=14 startParticleSizeVariance=6 \
        finishParticleSize=46 startColorRed=0.8 startColorGreen=0.93 startColorBlue=1 startColorAlpha=0.8 \
        startColorVarianceRed=0.1 startColorVarianceGreen=0.05 startColorVarianceBlue=0 \
        finishColorRed=0.9 finishColorGreen=0.97 finishColorBlue=1 finishColorAlpha=0 \
        blendFuncDestination=771 textureFileName=particle_dot.png
}
