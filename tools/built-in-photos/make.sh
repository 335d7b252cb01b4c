#!/usr/bin/env bash
# Makes the built-in photos (Resources/BuiltInPhotos/scene-*.heic) from the
# freely licensed photographs that Debian packages carry. Not part of the
# build: the HEIC files are committed. Run it after changing the table below,
# then look at the results and update Resources/BuiltInPhotos/CREDITS.
#
# The packages are fetched with apt-get download and unpacked into a
# temporary folder, so nothing is installed for them. Needs heif-enc
# (libheif-examples) and ImageMagick (imagemagick) for the crops.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=Resources/BuiltInPhotos
quality=50

# file name | package | path inside the package | crop (ImageMagick geometry; empty: the whole photograph)
photos=(
  "scene-alpine-dawn.heic|lomiri-wallpapers-16.04|usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg|"
  "scene-campfire-shore.heic|plasma-workspace-wallpapers|usr/share/wallpapers/EveningGlow/contents/images/2560x1600.jpg|"
  "scene-canyon-dawn.heic|lomiri-wallpapers-16.04|usr/share/backgrounds/sunset_by_Aitzol_Berasategi.jpg|"
  "scene-cherry-dusk.heic|plasma-workspace-wallpapers|usr/share/wallpapers/summer_1am/contents/images/2560x1600.jpg|"
  "scene-concrete-curve.heic|plasma-workspace-wallpapers|usr/share/wallpapers/Grey/contents/images/2560x1600.jpg|"
  "scene-concrete-light.heic|mate-backgrounds|usr/share/backgrounds/mate/nature/Wood.jpg|"
  "scene-deep-space.heic|stellarium-data|usr/share/stellarium/nebulae/default/etaCarinae.png|752x470+138+277"
  "scene-desert-sunset.heic|mate-backgrounds|usr/share/backgrounds/mate/nature/Dune.jpg|"
  "scene-fog-pier.heic|plasma-workspace-wallpapers|usr/share/wallpapers/ColdRipple/contents/images/2560x1600.jpg|"
  "scene-golden-birches.heic|lomiri-wallpapers-16.04|usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg|"
  "scene-slate-fade.heic|mate-backgrounds|usr/share/backgrounds/mate/nature/Storm.jpg|1920x880+0+0"
  "scene-snowy-pines.heic|plasma-workspace-wallpapers|usr/share/wallpapers/Path/contents/images/2560x1600.jpg|"
  "scene-starry-lake.heic|plasma-workspace-wallpapers|usr/share/wallpapers/DarkestHour/contents/images/2560x1600.jpg|"
)

for tool in heif-enc:libheif-examples /usr/bin/convert:imagemagick; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "make.sh: needs ${tool%%:*}: apt-get install ${tool#*:}" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
packages=$(printf '%s\n' "${photos[@]}" | cut -d'|' -f2 | sort -u)
(cd "$work" && apt-get download $packages >/dev/null)
for deb in "$work"/*.deb; do
  dpkg-deb -x "$deb" "$work/root"
done

mkdir -p "$out"
for entry in "${photos[@]}"; do
  IFS='|' read -r file package path crop <<<"$entry"
  # Upright, cropped, plain sRGB pixels without metadata; never scaled.
  /usr/bin/convert "$work/root/$path" -auto-orient ${crop:+-crop "$crop"} +repage -strip -define png:color-type=2 "$work/${file%.heic}.png"
  heif-enc --quality "$quality" --no-alpha -o "$out/$file" "$work/${file%.heic}.png" >/dev/null
  echo "$file from $package $path ${crop:+(crop $crop)}"
done
