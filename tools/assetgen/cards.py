"""Placeholder faces for the on-screen card sprites: digits, dot cards and the
five symbols, drawn plainly until the printed card designs provide them."""

W, H = 200, 280
INK = "#2b2b2b"
SYMBOLS = ("Plus", "Minus", "Multiply", "Divide", "Equal")


def names():
    return [f"Digit{d}" for d in range(10)] + [f"Dot{n}" for n in range(1, 10)] + list(SYMBOLS)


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
    if name.startswith("Digit"):
        d = name[5:]
        return _frame(
            f'<text x="{W / 2}" y="{H / 2 + 62}" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="180" text-anchor="middle" fill="{INK}">{d}</text>'
        )
    if name.startswith("Dot"):
        dots = "".join(
            f'<circle cx="{50 + (i % 3) * 50}" cy="{80 + (i // 3) * 60}" r="19" fill="{INK}"/>'
            for i in _DOTS[int(name[3:])]
        )
        return _frame(dots)
    cx, cy, t = W / 2, H / 2, 22
    bar = lambda x, y, w, h, rot=0: (  # noqa: E731
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="6" fill="{INK}" '
        f'transform="rotate({rot} {cx} {cy})"/>'
    )
    shapes = {
        "Plus": bar(cx - 60, cy - t / 2, 120, t) + bar(cx - t / 2, cy - 60, t, 120),
        "Minus": bar(cx - 60, cy - t / 2, 120, t),
        "Multiply": bar(cx - 60, cy - t / 2, 120, t, 45) + bar(cx - 60, cy - t / 2, 120, t, -45),
        "Divide": bar(cx - 60, cy - t / 2, 120, t)
        + f'<circle cx="{cx}" cy="{cy - 42}" r="14" fill="{INK}"/><circle cx="{cx}" cy="{cy + 42}" r="14" fill="{INK}"/>',
        "Equal": bar(cx - 60, cy - 30, 120, t) + bar(cx - 60, cy + 8, 120, t),
    }
    return _frame(shapes[name])
