"""Korean speech clips: espeak-ng, then silence trimmed and loudness evened
out with sox, written as 16-bit mono PCM WAV."""
import os
import re

from .tools import SOX, run

VOICE = ["-v", "ko+f2", "-s", "135", "-p", "55"]
RATE = "22050"
TARGET_RMS_DB = -18.0  # every clip about as loud as the next
PEAK_LIMIT_DB = -1.0
# Below this level (percent of full scale) counts as silence at either end.
TRIM = ["silence", "1", "0.02", "0.6%", "reverse", "silence", "1", "0.02", "0.6%", "reverse"]


def _stats(path):
    res = run([*SOX, path, "-n", "stats"], text=True)
    rms = float(re.search(r"RMS lev dB\s+(-?[\d.]+|-inf)", res.stderr).group(1).replace("-inf", "-100"))
    pk = float(re.search(r"Pk lev dB\s+(-?[\d.]+|-inf)", res.stderr).group(1).replace("-inf", "-100"))
    return rms, pk


def say(text, out_wav):
    raw = out_wav + ".raw.wav"
    trimmed = out_wav + ".trim.wav"
    try:
        run(["espeak-ng", *VOICE, "-w", raw, text])
        run([*SOX, raw, "-r", RATE, "-c", "1", "-b", "16", trimmed, *TRIM, "pad", "0.02", "0.08"])
        rms, pk = _stats(trimmed)
        gain = min(TARGET_RMS_DB - rms, PEAK_LIMIT_DB - pk)
        run([*SOX, trimmed, "-b", "16", "-e", "signed-integer", "-t", "wav", out_wav, "gain", f"{gain:.2f}"])
    finally:
        for p in (raw, trimmed):
            if os.path.exists(p):
                os.remove(p)
