"""Entry point: works out every output, makes the stale ones, reports."""
import argparse
import contextlib
import fcntl
import glob
import json
import os
import shutil
import sys
import time

from . import cards, music, pictures, speech
from .jobs import Job, Manifest, digest, file_digest
from .tables import Content
from .tools import ToolError, check_tools, run, tool_fingerprint

TOOLS_DIR = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
ROOT = os.path.dirname(TOOLS_DIR)


def _code(module):
    return file_digest(module.__file__)


def _inputs_digest(args):
    """Everything a run depends on, read cheaply: the generator, the lock file,
    the art, the tables and the installed tools."""
    files = sorted(glob.glob(os.path.join(TOOLS_DIR, "assetgen", "*.py")))
    files += [os.path.join(TOOLS_DIR, "generate-assets"), os.path.join(TOOLS_DIR, "package-lock.json")]
    files += sorted(p for p in glob.glob(os.path.join(args.art, "**", "*"), recursive=True) if os.path.isfile(p))
    files += sorted(glob.glob(os.path.join(args.config, "*.json")))
    files.append(args.emoji)
    files += cards.design_files(ROOT)
    parts = [tool_fingerprint(), args.config, args.emoji, args.art]
    for f in files:
        parts.append(f)
        parts.append(file_digest(f) if os.path.exists(f) else "-")
    return digest(*parts)


@contextlib.contextmanager
def _locked(folder):
    """Holds an exclusive lock on folder: several checkouts' scripts may run set-up
    at once, and npm ci empties node_modules before filling it."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield


def _read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError:
        return None


def _write(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def _install_emoji(node_dir):
    """npm ci of the pinned packages into the build tree, redone only when the
    lock file changes."""
    with _locked(node_dir):
        return _install_emoji_locked(node_dir)


def _install_emoji_locked(node_dir):
    lock = os.path.join(TOOLS_DIR, "package-lock.json")
    want = file_digest(lock)
    stamp = os.path.join(node_dir, ".lock-digest")
    emoji_dir = os.path.join(node_dir, "node_modules", "@twemoji", "svg")
    if _read(stamp) == want and os.path.isdir(emoji_dir):
        return emoji_dir
    for f in ("package.json", "package-lock.json"):
        shutil.copyfile(os.path.join(TOOLS_DIR, f), os.path.join(node_dir, f))
    run(["npm", "ci", "--no-audit", "--no-fund", "--ignore-scripts", "--loglevel=error"], cwd=node_dir)
    _write(stamp, want)
    return emoji_dir


def _read_lines(path):
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return {e["clip"]: e["text"] for e in json.load(f) if e.get("clip") and e.get("text")}


def _jobs(args, content, emoji_dir, tfp, design_cards):
    jobs = []
    pic_code, sp_code, mu_code, ca_code = _code(pictures), _code(speech), _code(music), _code(cards)

    # Things: colour picture w…, grey twin h….
    emoji_svgs = {}
    for thing, _, _ in content.things:
        code = content.emoji.get(thing)
        if not thing or not code:
            continue
        src = pictures.emoji_file(emoji_dir, code)
        if src is None:
            content.warnings.append(f"{thing}: emoji {code} is not in the emoji set")
            continue
        text = open(src, encoding="utf-8").read()
        emoji_svgs[thing] = text
        grey = "h" + thing[1:]
        px = pictures.THING_PX
        jobs.append(Job(f"Images/Things/{thing}.png", digest("colour", pic_code, text, tfp),
                        lambda out, s=src: pictures.rasterise(s, out, px, px)))
        jobs.append(Job(f"Images/Things/{grey}.png", digest("grey", pic_code, text, tfp),
                        lambda out, t=text: pictures.rasterise_text(pictures.grey_svg(t), out, px, px)))

    # Backgrounds drawn by hand, and counting scenes composed from things.
    bg_dir = os.path.join(args.art, "backgrounds")
    drawn = {os.path.splitext(os.path.basename(p))[0]: p for p in glob.glob(os.path.join(bg_dir, "*.svg"))}
    plain = drawn.pop("plain", None)
    for name, src in sorted(drawn.items()):
        jobs.append(Job(f"Images/Backgrounds/{name}.png", digest("bg", pic_code, file_digest(src), tfp),
                        lambda out, s=src: pictures.rasterise(s, out, pictures.BG_W, pictures.BG_H)))
    for name in sorted(content.backgrounds - set(drawn)):
        content.warnings.append(f"background {name} is named by a level but has no art in {bg_dir}")
    for name, counts in sorted(content.composed.items()):
        lost = [t for t, _ in counts if t not in emoji_svgs]
        if lost or plain is None:
            content.warnings.append(f"{name}: cannot compose (no picture for {', '.join(lost) or 'plain.svg'})")
            continue
        plain_text = open(plain, encoding="utf-8").read()
        svg_text, _ = pictures.compose_svg(name, counts, emoji_svgs, plain_text)
        jobs.append(Job(f"Images/Backgrounds/{name}.png", digest("composed", pic_code, svg_text, tfp),
                        lambda out, t=svg_text: pictures.rasterise_text(t, out, pictures.BG_W, pictures.BG_H)))

    # Interface pieces and the answer cartoons' parts, drawn for this project, at their own size.
    for folder, out_dir in (("ui", "Images/UI"), ("cartoon", "Images/Cartoon")):
        for src in sorted(glob.glob(os.path.join(args.art, folder, "*.svg"))):
            name = os.path.splitext(os.path.basename(src))[0]
            w, h = pictures.svg_size(open(src, encoding="utf-8").read())
            jobs.append(Job(f"{out_dir}/{name}.png", digest("drawn", pic_code, file_digest(src), tfp),
                            lambda out, s=src, w=w, h=h: pictures.rasterise(s, out, w, h)))

    for name in cards.names() if not design_cards else []:
        jobs.append(Job(f"Images/Cards/{name}.png", digest("card", ca_code, tfp),
                        lambda out, n=name: pictures.rasterise_text(cards.svg(n), out, cards.W, cards.H)))

    # Speech: the content tables' lines win over the generator's own ones.
    lines = _read_lines(os.path.join(args.art, "voice-lines.json"))
    for clip in sorted(set(lines) & set(content.lines)):
        if lines[clip] != content.lines[clip]:
            content.warnings.append(f"{clip}: said as in the content tables, not as in voice-lines.json")
    lines.update(content.lines)
    for clip, text in sorted(lines.items()):
        jobs.append(Job(f"Audios/{clip}.wav", digest("speech", sp_code, text, tfp),
                        lambda out, t=text: speech.say(t, out)))

    for name in music.TRACKS:
        jobs.append(Job(f"Audios/BGM/{name}.wav", digest("bgm", mu_code, name, tfp),
                        lambda out, n=name: music.bgm(n, out)))
    for name in music.UI_SOUNDS:
        jobs.append(Job(f"Audios/UI/{name}.wav", digest("ui", mu_code, name, tfp),
                        lambda out, n=name: music.ui_sound(n, out)))
    return jobs


def _generate(args, stamp, want):
    start = time.monotonic()
    emoji_dir = _install_emoji(os.path.join(ROOT, "build", "node"))
    content = Content(args.config, args.emoji)
    manifest = Manifest(args.out)
    if args.force:
        manifest.entries = {}
    tfp = tool_fingerprint()
    problem = cards.from_design(ROOT, args.out, tfp)
    if problem is None:
        manifest.disown("Images/Cards/")
    elif cards.design_files(ROOT):
        content.warnings.append(problem)
    made, removed = manifest.run(_jobs(args, content, emoji_dir, tfp, problem is None), args.jobs)
    for w in content.warnings:
        print(f"generate-assets: warning: {w}", file=sys.stderr)
    _write(stamp, want)
    print(f"generate-assets: {made} made, {removed} removed, {len(manifest.entries)} in {args.out} "
          f"({time.monotonic() - start:.1f} s)")


def main(argv):
    p = argparse.ArgumentParser(prog="generate-assets", description="Makes the app's pictures and sounds.")
    p.add_argument("out", help="output folder, e.g. build/assets")
    p.add_argument("--config", default=os.path.join(ROOT, "assets", "ConfigData"), help="content tables")
    p.add_argument("--art", default=os.path.join(ROOT, "assets", "art"), help="source art")
    p.add_argument("--emoji", default=None, help="thing -> emoji table (default: ART/things-emoji.tsv)")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    p.add_argument("--force", action="store_true", help="remake every picture and clip of this generator")
    args = p.parse_args(argv)
    args.emoji = args.emoji or os.path.join(args.art, "things-emoji.tsv")
    args.out = os.path.abspath(args.out)
    try:
        check_tools()
        stamp = os.path.join(args.out, ".stamp")
        want = _inputs_digest(args)
        if not args.force and _read(stamp) == want:
            return 0
        with _locked(args.out):
            # Another run may have finished the same work while we waited.
            if not args.force and _read(stamp) == want:
                return 0
            _generate(args, stamp, want)
        return 0
    except (ToolError, OSError, ValueError) as err:
        print(f"generate-assets: error: {err}", file=sys.stderr)
        return 1
