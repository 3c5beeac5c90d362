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

    # Celebration bursts: about 60-100 pieces, thrown out in a fraction of a
    # second, falling or fading within two seconds.
    emit "$d/attrection_star.plist" maxParticles=360 duration=0.25 particleLifespan=1.4 \
        speed=420 speedVariance=140 gravityy=-420 startParticleSize=46 startParticleSizeVariance=18 \
        finishParticleSize=20 startColorRed=1 startColorGreen=0.85 startColorBlue=0.3 \
        startColorVarianceRed=0.1 startColorVarianceGreen=0.3 startColorVarianceBlue=0.3 \
        textureFileName=particle_star.png
    emit "$d/dress.plist" maxParticles=300 duration=0.3 particleLifespan=1.2 \
        speed=260 speedVariance=120 gravityy=-200 sourcePositionVariancex=40 sourcePositionVariancey=40 \
        startParticleSize=34 startParticleSizeVariance=14 finishParticleSize=6 \
        startColorRed=1 startColorGreen=0.5 startColorBlue=0.75 \
        startColorVarianceRed=0.2 startColorVarianceGreen=0.5 startColorVarianceBlue=0.25 \
        rotatePerSecond=0 textureFileName=particle_sparkle.png
    emit "$d/ExplodingRing.plist" emitterType=1 maxParticles=400 duration=0.2 particleLifespan=1.0 \
        particleLifespanVariance=0.1 maxRadius=320 maxRadiusVariance=30 minRadius=0 \
        rotatePerSecond=40 rotatePerSecondVariance=10 startParticleSize=38 startParticleSizeVariance=10 \
        finishParticleSize=14 startColorRed=0.65 startColorGreen=0.45 startColorBlue=1 \
        startColorVarianceRed=0.35 startColorVarianceGreen=0.3 startColorVarianceBlue=0 \
        finishColorRed=1 finishColorGreen=0.55 finishColorBlue=0.8 textureFileName=particle_ring.png
    emit "$d/like.plist" maxParticles=240 duration=0.3 particleLifespan=1.6 \
        angleVariance=50 speed=330 speedVariance=110 gravityy=-120 sourcePositionVariancex=60 \
        startParticleSize=54 startParticleSizeVariance=18 finishParticleSize=30 \
        rotationStart=0 rotationStartVariance=20 rotationEnd=0 rotationEndVariance=30 \
        startColorRed=1 startColorGreen=0.35 startColorBlue=0.6 \
        startColorVarianceRed=0 startColorVarianceGreen=0.2 startColorVarianceBlue=0.2 \
        blendFuncDestination=771 finishColorRed=1 finishColorGreen=0.6 finishColorBlue=0.8 \
        textureFileName=particle_heart.png
    emit "$d/Tool_Completion.plist" maxParticles=500 duration=0.4 particleLifespan=1.5 \
        angleVariance=30 speed=560 speedVariance=160 gravityy=-700 sourcePositionVariancex=30 \
        startParticleSize=30 startParticleSizeVariance=12 finishParticleSize=16 \
        startColorRed=0.6 startColorGreen=0.8 startColorBlue=1 \
        startColorVarianceRed=0.4 startColorVarianceGreen=0.2 startColorVarianceBlue=0 \
        finishColorAlpha=0.2 textureFileName=particle_star.png
    emit "$d/ToolCompleteParticle.plist" maxParticles=300 duration=0.2 particleLifespan=1.1 \
        speed=380 speedVariance=180 gravityy=0 radialAcceleration=-200 tangentialAcceleration=120 \
        tangentialAccelVariance=60 startParticleSize=28 startParticleSizeVariance=12 finishParticleSize=4 \
        startColorRed=0.5 startColorGreen=1 startColorBlue=0.7 \
        startColorVarianceRed=0.5 startColorVarianceGreen=0 startColorVarianceBlue=0.3 \
        textureFileName=particle_dot.png

    # Balloons rise from the bottom edge, sway a little and leave the top.
    local name r g b
    for name in Red:1:0.35:0.35 Green:0.4:0.9:0.45 Purple:0.85:0.4:1 Blue:0.35:0.65:1; do
        IFS=: read -r name r g b <<<"$name"
        emit "$d/ballon_$name.plist" maxParticles=14 duration=-1 particleLifespan=7 \
            particleLifespanVariance=1 angle=90 angleVariance=8 speed=115 speedVariance=30 \
            gravityx=0 gravityy=12 tangentialAcceleration=0 tangentialAccelVariance=6 \
            sourcePositionVariancex=60 sourcePositionVariancey=0 \
            startParticleSize=86 startParticleSizeVariance=16 finishParticleSize=-1 \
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
