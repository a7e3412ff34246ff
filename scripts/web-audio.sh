#!/usr/bin/env bash
# Encodes the game's rendered sounds for the web build: every WAV under SRC/Audios becomes an OGG
# Vorbis file of the same name under OUT/Audios (SDL_mixer decodes it with stb_vorbis), about a
# tenth of the size, so that the page loads quickly. Only clips whose WAV is newer are encoded again.
#   usage: scripts/web-audio.sh SRC OUT   (SRC: a build's generated-assets folder)
set -euo pipefail
src=$1
out=$2
command -v oggenc >/dev/null || { echo "web-audio: oggenc is missing (scripts/install-deps.sh --web)" >&2; exit 1; }
[ -d "$src/Audios" ] || { echo "web-audio: no rendered sounds in $src/Audios" >&2; exit 1; }
count=0
while IFS= read -r -d '' wav; do
    rel=${wav#"$src"/}
    ogg="$out/${rel%.wav}.ogg"
    [ "$ogg" -nt "$wav" ] && continue
    mkdir -p "$(dirname "$ogg")"
    # Quality 2 (about 96 kbit/s for stereo music): the effects and loops stay clean on a phone.
    oggenc --quiet -q 2 -o "$ogg.part" "$wav"
    mv "$ogg.part" "$ogg"
    count=$((count + 1))
done < <(find "$src/Audios" -name '*.wav' -print0)
echo "web-audio: $count clips encoded into $out/Audios ($(du -sh "$out/Audios" | cut -f1))"
