#!/usr/bin/env bash
# Regenerates the launcher's raster artwork in web/public from simple shapes
# (ImageMagick). Vertical gradients and flat shapes keep the files small.
set -euo pipefail
cd "$(dirname "$0")/../../web/public"
PNG="-define png:compression-level=9 -define png:exclude-chunks=date,time"

# Icons from the emblem.
convert -background none -density 96 icon.svg -resize 32x32 -gravity center -extent 32x32 $PNG PNG32:favicon.ico
# The touch icon is drawn by Chromium: ImageMagick's own SVG renderer outlines
# the emblem in black at this size.
tmp=$(mktemp -d)
printf '%s' '<!doctype html><style>html,body{margin:0;background:transparent}img{display:block;width:2139px;height:2176px;object-fit:contain}</style><img src="'"$PWD"'/icon.svg">' > "$tmp/render.html"
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --disable-background-networking \
  --no-first-run --user-data-dir="$tmp/profile" --default-background-color=00000000 \
  --window-size=2139,2176 --screenshot="$PWD/apple-touch-icon.png" "file://$tmp/render.html" 2>/dev/null
rm -rf "$tmp"

# Main window background: dusk over misty peaks.
convert -size 1280x420 gradient:'#1a0f33'-'#6b3358' \
  -size 1280x412 gradient:'#6b3358'-'#e39a5b' -append \
  -fill '#f6d08a' -draw 'circle 900,520 900,590' \
  -fill '#4a2745' -draw 'polygon 0,600 160,470 300,560 470,420 650,580 820,470 1000,590 1140,500 1280,560 1280,832 0,832' \
  -fill '#2c1838' -draw 'polygon 0,690 120,600 260,670 420,560 560,650 700,590 860,690 1020,610 1180,680 1280,640 1280,832 0,832' \
  -fill '#1a0f24' -draw 'polygon 0,770 200,700 380,760 560,690 760,770 940,720 1120,780 1280,740 1280,832 0,832' \
  -fill '#1a0f24' -draw 'polygon 560,690 600,640 640,690' -draw 'polygon 540,700 600,660 660,700' -draw 'rectangle 588,640 612,700' \
  -alpha set +repage $PNG PNG32:pandaria-hero.png

# Community banner: the gathering under lanterns.
convert -size 1024x1024 gradient:'#12202e'-'#3b2150' \
  -fill '#e8bb55' -draw 'circle 200,220 200,250' -draw 'circle 512,160 512,195' -draw 'circle 824,220 824,250' \
  -stroke '#e8bb55' -strokewidth 3 -draw 'line 200,0 200,190' -draw 'line 512,0 512,125' -draw 'line 824,0 824,190' -stroke none \
  -fill '#24163a' -draw 'polygon 0,760 180,640 360,720 512,600 680,720 860,640 1024,740 1024,1024 0,1024' \
  -fill '#140c22' -draw 'circle 260,880 260,960' -draw 'circle 512,860 512,950' -draw 'circle 764,880 764,960' \
  +repage $PNG PNG24:community-banner.png

# Mogu'shan Vaults: a golden gate in red stone.
convert -size 1024x1024 gradient:'#2a0b0b'-'#7a1f17' \
  -fill '#3d1210' -draw 'rectangle 212,260 812,1024' \
  -fill '#d9a441' -draw 'roundrectangle 332,420 692,1024 170,170' \
  -fill '#2a0b0b' -draw 'roundrectangle 372,470 652,1024 140,140' \
  -fill '#d9a441' -draw 'polygon 160,260 512,120 864,260' \
  +repage $PNG PNG24:raid-mogushan.png

# Terrace of Endless Spring: moonlit pavilion over still water.
convert -size 1024x600 gradient:'#0c1b33'-'#2f6f7a' \
  -size 1024x424 gradient:'#1f4d59'-'#081421' -append \
  -fill '#e6f2ef' -draw 'circle 740,220 740,290' \
  -fill '#0a1626' -draw 'polygon 240,520 512,380 784,520' -draw 'rectangle 300,520 724,600' \
  -fill '#9fd3c7' -draw 'rectangle 0,598 1024,604' \
  +repage $PNG PNG24:raid-terrace.png

# Heart of Fear: amber hive cells.
convert -size 1024x1024 gradient:'#3a2405'-'#0f0904' \
  -fill '#c98a1e' \
  -draw 'polygon 512,300 612,358 612,474 512,532 412,474 412,358' \
  -draw 'polygon 312,416 392,462 392,554 312,600 232,554 232,462' \
  -draw 'polygon 712,416 792,462 792,554 712,600 632,554 632,462' \
  -draw 'polygon 512,580 592,626 592,718 512,764 432,718 432,626' \
  -fill '#2a1a06' -draw 'circle 512,416 512,456' \
  +repage $PNG PNG24:raid-fear.png

# Throne of Thunder: the storm strikes.
convert -size 1024x1024 gradient:'#0b1020'-'#2a3f6e' \
  -fill '#1c2742' -draw 'ellipse 300,260 320,120 0,360' -draw 'ellipse 700,220 360,140 0,360' \
  -fill '#f4f1c6' -draw 'polygon 560,120 380,560 500,560 420,920 700,440 570,440 660,120' \
  -fill '#0b1020' -draw 'rectangle 0,900 1024,1024' \
  +repage $PNG PNG24:news-thunder.png
