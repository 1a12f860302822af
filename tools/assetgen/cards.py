"""Faces for the on-screen card sprites: made by the printed cards' own generator
when the tree has it, otherwise plain placeholders with the same names and size."""
import os
import shutil
import tempfile

from .jobs import digest, file_digest
from .tools import ToolError, run

W, H = 240, 320
INK = "#2b2b2b"
SYMBOLS = ("plus", "minus", "times", "divide", "equals")


def names():
    return [f"digit{d}" for d in range(10)] + [f"dots{n}" for n in range(1, 10)] + list(SYMBOLS)


def design_files(root):
    """The card design's sources; empty when the tree has no card generator."""
    top = os.path.join(root, "vision", "cards")
    if not os.access(os.path.join(top, "generate"), os.X_OK):
        return []
    return sorted(
        os.path.join(d, f) for d, _, fs in os.walk(top) for f in fs if not f.startswith(".")
    )


def from_design(root, out, tool_fp):
    """Runs the card generator into out (Images/Cards, Print) when its sources
    changed. Returns None on success, else the reason it could not."""
    files = design_files(root)
    if not files:
        return "no card generator in vision/cards"
    key = digest("design", tool_fp, *(f + file_digest(f) for f in files))
    stamp = os.path.join(out, ".card-design")
    if os.path.exists(stamp) and open(stamp).read() == key and os.path.isdir(os.path.join(out, "Images", "Cards")):
        return None
    tmp = tempfile.mkdtemp(prefix="cards-", dir=out)
    try:
        run([os.path.join(root, "vision", "cards", "generate"), tmp])
        for sub in (os.path.join("Images", "Cards"), "Print"):
            if os.path.isdir(os.path.join(tmp, sub)):
                shutil.rmtree(os.path.join(out, sub), ignore_errors=True)
                os.makedirs(os.path.dirname(os.path.join(out, sub)), exist_ok=True)
                os.replace(os.path.join(tmp, sub), os.path.join(out, sub))
    except (ToolError, OSError) as err:
        return f"the card generator failed, placeholder faces used: {err}"
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    with open(stamp, "w") as f:
        f.write(key)
    return None


def _frame(body):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
        f'<rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="18" fill="#ffffff" stroke="#9aa3ad" stroke-width="6"/>'
        f'{body}</svg>'
    )


# Dot positions on a 3 x 3 grid for each count, like dice faces extended to nine.
_DOTS = {
    1: [4], 2: [0, 8], 3: [0, 4, 8], 4: [0, 2, 6, 8], 5: [0, 2, 4, 6, 8],
    6: [0, 2, 3, 5, 6, 8], 7: [0, 2, 3, 4, 5, 6, 8], 8: [0, 1, 2, 3, 5, 6, 7, 8], 9: list(range(9)),
}


def svg(name):
    if name.startswith("digit"):
        d = name[5:]
        return _frame(
            f'<text x="{W / 2}" y="{H / 2 + 62}" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="210" text-anchor="middle" fill="{INK}">{d}</text>'
        )
    if name.startswith("dots"):
        dots = "".join(
            f'<circle cx="{60 + (i % 3) * 60}" cy="{90 + (i // 3) * 70}" r="22" fill="{INK}"/>'
            for i in _DOTS[int(name[4:])]
        )
        return _frame(dots)
    cx, cy, t = W / 2, H / 2, 26
    bar = lambda x, y, w, h, rot=0: (  # noqa: E731
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="6" fill="{INK}" '
        f'transform="rotate({rot} {cx} {cy})"/>'
    )
    shapes = {
        "plus": bar(cx - 60, cy - t / 2, 120, t) + bar(cx - t / 2, cy - 60, t, 120),
        "minus": bar(cx - 60, cy - t / 2, 120, t),
        "times": bar(cx - 60, cy - t / 2, 120, t, 45) + bar(cx - 60, cy - t / 2, 120, t, -45),
        "divide": bar(cx - 60, cy - t / 2, 120, t)
        + f'<circle cx="{cx}" cy="{cy - 42}" r="14" fill="{INK}"/><circle cx="{cx}" cy="{cy + 42}" r="14" fill="{INK}"/>',
        "equals": bar(cx - 60, cy - 30, 120, t) + bar(cx - 60, cy + 8, 120, t),
    }
    return _frame(shapes[name])
