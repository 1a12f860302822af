"""The external programs the generator drives, and their versions."""
import glob
import os
import shutil
import subprocess

# program -> Debian package that provides it
REQUIRED = {
    "espeak-ng": "espeak-ng",
    "sox": "sox",
    "rsvg-convert": "librsvg2-bin",
    "node": "nodejs",
    "npm": "npm (bundled with some nodejs builds, else Debian's npm)",
}


# Repeatable mode: dither and synthesised noise use the same random numbers on
# every run, so the same inputs give byte-identical clips.
SOX = ["sox", "-R"]


class ToolError(Exception):
    pass


def check_tools():
    """Fails with a message naming every missing program and its package."""
    missing = [f"{prog} (package {pkg})" for prog, pkg in REQUIRED.items() if shutil.which(prog) is None]
    if missing:
        raise ToolError("missing tools: " + ", ".join(missing) + "; run scripts/setup or install them")


def tool_fingerprint():
    """Names the installed tools cheaply (path, size, time of each program and of
    the Korean voice data), so an upgrade regenerates what they made."""
    parts = []
    for prog in ("espeak-ng", "sox", "rsvg-convert"):
        path = os.path.realpath(shutil.which(prog))
        st = os.stat(path)
        parts.append(f"{path}:{st.st_size}:{st.st_mtime_ns}")
    for data in glob.glob("/usr/lib/*/espeak-ng-data/ko_dict") + glob.glob("/usr/share/espeak-ng-data/ko_dict"):
        st = os.stat(data)
        parts.append(f"{data}:{st.st_size}:{st.st_mtime_ns}")
    return "\n".join(parts)


def run(args, **kw):
    """Runs a program; a failure names the command and its error output."""
    res = subprocess.run(args, capture_output=True, **kw)
    if res.returncode != 0:
        err = res.stderr.decode(errors="replace").strip() if isinstance(res.stderr, bytes) else res.stderr
        raise ToolError(f"{' '.join(str(a) for a in args)} failed ({res.returncode}): {err}")
    return res
