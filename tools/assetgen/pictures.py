"""Thing pictures, their grey twins, backgrounds, composed counting scenes."""
import os
import random
import re
import zlib

from .tools import run

THING_PX = 256
BG_W, BG_H = 768, 1024

# Grey twin: no colour, then pulled towards white so it reads as "not yet".
GREY_FILTER = (
    '<filter id="grey" color-interpolation-filters="sRGB">'
    '<feColorMatrix type="saturate" values="0"/>'
    '<feComponentTransfer>'
    '<feFuncR type="linear" slope="0.45" intercept="0.5"/>'
    '<feFuncG type="linear" slope="0.45" intercept="0.5"/>'
    '<feFuncB type="linear" slope="0.45" intercept="0.5"/>'
    '</feComponentTransfer></filter>'
)

_SVG_OPEN = re.compile(r"<svg\b[^>]*>", re.S)


def svg_inner(text):
    """The drawing inside an <svg> element and its viewBox."""
    m = _SVG_OPEN.search(text)
    if not m:
        raise ValueError("no <svg> element")
    vb = re.search(r'viewBox="([^"]+)"', m.group(0))
    end = text.rindex("</svg>")
    return text[m.end():end], (vb.group(1) if vb else "0 0 36 36")


def svg_size(text):
    """The pixel size an <svg> element asks for (width and height attributes)."""
    m = _SVG_OPEN.search(text)
    if not m:
        raise ValueError("no <svg> element")
    w = re.search(r'\bwidth="(\d+)"', m.group(0))
    h = re.search(r'\bheight="(\d+)"', m.group(0))
    if not w or not h:
        raise ValueError("an <svg> without a width and height in pixels")
    return int(w.group(1)), int(h.group(1))


def emoji_file(emoji_dir, code):
    """Finds the emoji's SVG, tolerating the variation selector in either form."""
    for stem in (code, code.replace("-fe0f", ""), code + "-fe0f"):
        path = os.path.join(emoji_dir, stem + ".svg")
        if os.path.exists(path):
            return path
    return None


def rasterise(svg_path, out_png, width, height):
    run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", out_png, svg_path])


def rasterise_text(svg_text, out_png, width, height):
    src = out_png + ".svg"
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    try:
        rasterise(src, out_png, width, height)
    finally:
        os.remove(src)


def grey_svg(svg_text):
    inner, vb = svg_inner(svg_text)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{vb}"><defs>{GREY_FILTER}</defs>'
        f'<g filter="url(#grey)">{inner}</g></svg>'
    )


def layout(name, sizes, area, max_tries=4000):
    """Places squares without overlap inside area (x0, y0, x1, y1); the seed comes
    from the picture's name, so a scene looks the same on every machine.
    Returns [(x, y, size)], shrinking all pictures until they fit."""
    rng = random.Random(zlib.crc32(name.encode()))
    x0, y0, x1, y1 = area
    scale = 1.0
    while True:
        placed = []
        ok = True
        for base in sizes:
            s = base * scale
            for _ in range(max_tries):
                x, y = rng.uniform(x0, x1 - s), rng.uniform(y0, y1 - s)
                gap = 0.08 * s
                if all(apart(x, y, s, p, gap) for p in placed):
                    placed.append((x, y, s))
                    break
            else:
                ok = False
                break
        if ok:
            return placed
        scale *= 0.9


def apart(x, y, s, other, gap):
    """True when two squares (corner, side) are at least gap apart on one axis."""
    px, py, ps = other
    return x + s + gap <= px or px + ps + gap <= x or y + s + gap <= py or py + ps + gap <= y


def compose_svg(name, things, emoji_svgs, plain_svg):
    """A counting scene: the plain background with each thing drawn count times."""
    total = sum(c for _, c in things)
    area = (48, 170, BG_W - 48, BG_H - 150)
    room = (area[2] - area[0]) * (area[3] - area[1])
    size = max(60.0, min(180.0, (room * 0.30 / max(total, 1)) ** 0.5))
    sizes = [size] * total
    spots = layout(name, sizes, area)
    bg_inner, bg_vb = svg_inner(plain_svg)
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{BG_W}" height="{BG_H}" viewBox="0 0 {BG_W} {BG_H}">',
        f'<svg x="0" y="0" width="{BG_W}" height="{BG_H}" viewBox="{bg_vb}" preserveAspectRatio="none">{bg_inner}</svg>',
    ]
    i = 0
    for thing, count in things:
        inner, vb = svg_inner(emoji_svgs[thing])
        for _ in range(count):
            x, y, s = spots[i]
            i += 1
            parts.append(f'<svg x="{x:.1f}" y="{y:.1f}" width="{s:.1f}" height="{s:.1f}" viewBox="{vb}">{inner}</svg>')
    parts.append("</svg>")
    return "\n".join(parts), spots
