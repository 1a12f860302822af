"""Background music loops and interface sounds, synthesised with sox."""
import os
import random
import shutil
import tempfile
import zlib

from .tools import SOX, run

RATE = "22050"
FMT = ["-r", RATE, "-c", "1", "-b", "16", "-e", "signed-integer"]

# Name -> (beats per minute, pentatonic root in Hz, pad voice, bars of four beats).
# Each course gets its own key and pace; all stay slow and soft.
TRACKS = {
    "认数": (84, 261.63, "sine", 8),
    "数数": (96, 293.66, "sine", 8),
    "加减": (90, 329.63, "triangle", 8),
    "乘除": (80, 246.94, "sine", 8),
    "时间认知": (72, 220.00, "triangle", 8),
}
PENTATONIC = [0, 2, 4, 7, 9, 12, 14, 16]


def _semis(root, n):
    return root * 2 ** (n / 12)


def bgm(name, out_wav):
    bpm, root, pad_voice, bars = TRACKS[name]
    beat = 60.0 / bpm
    length = beat * 4 * bars
    rng = random.Random(zlib.crc32(name.encode()))
    work = tempfile.mkdtemp(prefix="bgm-")
    try:
        # Melody: a gentle random walk over the scale, one note per beat with
        # rests, ending on the root so the loop closes.
        notes, step = [], 2
        for i in range(4 * bars):
            if i == 4 * bars - 1:
                step = 0
            elif rng.random() < 0.75:
                step = max(0, min(len(PENTATONIC) - 1, step + rng.choice([-2, -1, -1, 1, 1, 2])))
            rest = i % 8 == 7 or (i % 4 and rng.random() < 0.15)
            path = os.path.join(work, f"n{i:03d}.wav")
            if rest:
                run([*SOX, "-n", *FMT, path, "trim", "0", f"{beat:.4f}"])
            else:
                f = _semis(root * 2, PENTATONIC[step])
                run([*SOX, "-n", *FMT, path, "synth", f"{beat:.4f}", "pluck", f"{f:.2f}",
                     "fade", "q", "0.01", f"{beat:.4f}", f"{beat * 0.6:.4f}", "gain", "-8"])
            notes.append(path)
        melody = os.path.join(work, "melody.wav")
        run([*SOX, *notes, melody])
        # Pad: the root chord, two bars on the tonic, two on the fourth.
        pad = os.path.join(work, "pad.wav")
        chords = []
        for b in range(bars // 2):
            r = root / 2 * (1 if b % 2 == 0 else 2 ** (5 / 12))
            cp = os.path.join(work, f"c{b}.wav")
            run([*SOX, "-n", *FMT, cp, "synth", f"{beat * 8:.4f}",
                 pad_voice, f"{r:.2f}", pad_voice, f"{r * 1.25:.2f}", pad_voice, f"{r * 1.5:.2f}",
                 "remix", "-", "fade", "h", f"{beat:.4f}", f"{beat * 8:.4f}", f"{beat:.4f}", "gain", "-22"])
            chords.append(cp)
        run([*SOX, *chords, pad])
        run([*SOX, "-m", melody, pad, *FMT, "-t", "wav", out_wav, "trim", "0", f"{length:.4f}",
             "lowpass", "2800", "reverb", "30", "50", "60", "fade", "0.05", f"{length:.4f}", "0.05", "norm", "-6"])
    finally:
        shutil.rmtree(work, ignore_errors=True)


# Short interface sounds: name -> sox synth arguments after the output file.
UI_SOUNDS = {
    "click": ["synth", "0.05", "sine", "1400-900", "fade", "0", "0.05", "0.04", "gain", "-6"],
    "tick": ["synth", "0.03", "square", "2200", "lowpass", "3000", "fade", "0", "0.03", "0.025", "gain", "-12"],
    "pop": ["synth", "0.12", "sine", "300-1100", "fade", "0", "0.12", "0.08", "gain", "-4"],
    "box": ["synth", "0.35", "pluck", "196", "synth", "0.35", "pluck", "mix", "294", "fade", "0", "0.35", "0.3",
            "gain", "-3"],
    "chime": ["synth", "0.9", "pluck", "784", "synth", "0.9", "pluck", "mix", "1047", "synth", "0.9", "sine",
              "amod", "4", "fade", "0", "0.9", "0.8", "gain", "-8"],
}


def ui_sound(name, out_wav):
    run([*SOX, "-n", *FMT, "-t", "wav", out_wav, *UI_SOUNDS[name], "norm", "-3"])
