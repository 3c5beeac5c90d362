# Sourced by run.sh and memcheck.sh, with $root (the source tree) and $out
# (the build folder) set: make_seeds TARGET fills $out/seeds/TARGET and
# prints its path.
#
# Seeds come from the repository's own files: the playthrough scripts, the
# shipped emitter files, and the smallest shipped pictures as embedded-image
# payloads (byte 1, then the picture gzipped or bare).
make_seeds() {
  local t=$1 dir=$out/seeds/$t
  rm -rf "$dir"
  mkdir -p "$dir"
  case $t in
    script) cp "$root"/tests/playthroughs/*.txt "$dir"/ ;;
    image)
      # The smallest pictures the game ships; small JPEGs made from its
      # backgrounds are in the corpus folder.
      cp $(ls -S -r "$root"/assets/*.png | head -8) "$dir"/
      ;;
    plist)
      cp "$root"/assets/*.plist "$dir"/
      local f n=0
      for f in $(ls -S -r "$root"/assets/*.png | head -4); do
        n=$((n + 1))
        { printf '\001'; gzip -9 -c "$f"; } >"$dir/image$n.gz"
        { printf '\001'; cat "$f"; } >"$dir/image$n.bare"
      done
      ;;
  esac
  echo "$dir"
}
