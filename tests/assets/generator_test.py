"""Tests of the asset generator: layout of the counting scenes, the grey twins,
and the make-like behaviour of whole runs on a small fixture."""
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TOOL = os.path.join(ROOT, "tools", "generate-assets")
FIXTURE = os.path.join(HERE, "fixture")
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.dont_write_bytecode = True

from assetgen import pictures  # noqa: E402


def read_rgba(path):
    """Decodes an 8-bit RGB or RGBA, non-interlaced PNG (what rsvg-convert writes)
    into RGBA rows."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype in (2, 6) and interlace == 0, "expected 8-bit RGB(A)"
            bpp = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows = zlib.decompress(idat), w * bpp, []
    prev = bytearray(stride)
    for y in range(h):
        ftype, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if bpp == 3:
            line = b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3))
        rows.append(bytes(line))
    return w, h, rows


def opaque_pixels(path):
    _, _, rows = read_rgba(path)
    return [tuple(r[i:i + 3]) for r in rows for i in range(0, len(r), 4) if r[i + 3] > 200]


class LayoutTest(unittest.TestCase):
    AREA = (48, 170, 720, 874)

    def test_places_every_picture_apart_and_inside(self):
        for name, count, size in [("c0101", 7, 150), ("c0202", 20, 120), ("c0303", 1, 180), ("c0404", 40, 180)]:
            with self.subTest(name=name):
                spots = pictures.layout(name, [size] * count, self.AREA)
                self.assertEqual(len(spots), count)
                for i, (x, y, s) in enumerate(spots):
                    self.assertGreaterEqual(x, self.AREA[0])
                    self.assertGreaterEqual(y, self.AREA[1])
                    self.assertLessEqual(x + s, self.AREA[2])
                    self.assertLessEqual(y + s, self.AREA[3])
                    for other in spots[i + 1:]:
                        self.assertTrue(pictures.apart(x, y, s, other, 0), f"{name}: {spots[i]} overlaps {other}")

    def test_same_name_same_scene_other_name_other_scene(self):
        a = pictures.layout("c0101", [140] * 6, self.AREA)
        self.assertEqual(a, pictures.layout("c0101", [140] * 6, self.AREA))
        self.assertNotEqual(a, pictures.layout("c0102", [140] * 6, self.AREA))

    def test_composed_scene_draws_each_thing_its_count(self):
        emoji = {"w001": '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36"><path id="A"/></svg>',
                 "w002": '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36"><path id="B"/></svg>'}
        plain = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 768 1024"><rect/></svg>'
        svg, spots = pictures.compose_svg("c0101", [("w001", 3), ("w002", 4)], emoji, plain)
        self.assertEqual(svg.count('<path id="A"/>'), 3)
        self.assertEqual(svg.count('<path id="B"/>'), 4)
        self.assertEqual(len(spots), 7)


class LockFileTest(unittest.TestCase):
    def test_lock_file_pins_versions_and_names_no_host(self):
        with open(os.path.join(ROOT, "tools", "package-lock.json"), encoding="utf-8") as f:
            lock = json.load(f)
        for name, entry in lock["packages"].items():
            if name:
                self.assertNotIn("resolved", entry, name)
                self.assertIn("integrity", entry, name)


class RunTest(unittest.TestCase):
    """Whole runs of the generator on the fixture tables."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="assetgen-test-")
        cls.config = os.path.join(cls.tmp, "ConfigData")
        shutil.copytree(os.path.join(FIXTURE, "ConfigData"), cls.config)
        cls.out = os.path.join(cls.tmp, "out")
        cls.first = cls.generate()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    @classmethod
    def generate(cls, env=None):
        return subprocess.run(
            [sys.executable, TOOL, cls.out, "--config", cls.config, "--emoji", os.path.join(FIXTURE, "things-emoji.tsv")],
            capture_output=True, text=True, env=env, timeout=240)

    def path(self, rel):
        return os.path.join(self.out, rel)

    def test_1_first_run_makes_what_the_tables_name(self):
        self.assertEqual(self.first.returncode, 0, self.first.stderr)
        for rel in ["Images/Things/w001.png", "Images/Things/h013.png", "Images/Backgrounds/c0101.png",
                    "Images/Backgrounds/b0009.png", "Audios/Things/w013.wav", "Audios/Units/m0101.wav",
                    "Audios/Application/a016.wav", "Audios/BGM/数数.wav", "Audios/UI/click.wav"]:
            self.assertTrue(os.path.exists(self.path(rel)), rel)
        # An empty story piece has nothing to say, so it has no clip.
        self.assertFalse(os.path.exists(self.path("Audios/Application/a014.wav")))

    def test_2_grey_twin_is_grey_and_lighter(self):
        colour = opaque_pixels(self.path("Images/Things/w001.png"))
        grey = opaque_pixels(self.path("Images/Things/h001.png"))
        self.assertGreater(len(grey), 1000)
        self.assertTrue(all(max(p) - min(p) <= 2 for p in grey), "grey twin has colour")
        mean = lambda px: sum(sum(p) for p in px) / (3 * len(px))  # noqa: E731
        self.assertGreater(mean(grey), mean(colour) + 30)

    def test_3_composed_scene_shows_things_on_the_backdrop(self):
        plain = opaque_pixels(self.path("Images/Backgrounds/c0101.png"))
        # The apple is red and the pear green; the backdrop is near white.
        red = sum(1 for r, g, b in plain if r > 180 and g < 90 and b < 90)
        green = sum(1 for r, g, b in plain if g > r + 30 and g > b + 50)
        self.assertGreater(red, 3 * 1500)
        self.assertGreater(green, 4 * 1500)

    def test_4_second_run_does_nothing(self):
        before = {f: os.stat(os.path.join(d, f)).st_mtime_ns for d, _, fs in os.walk(self.out) for f in fs}
        res = self.generate()
        self.assertEqual(res.returncode, 0, res.stderr)
        self.assertEqual(res.stdout, "")
        after = {f: os.stat(os.path.join(d, f)).st_mtime_ns for d, _, fs in os.walk(self.out) for f in fs}
        self.assertEqual(before, after)

    def test_5_changed_table_remakes_only_what_changed(self):
        things = os.path.join(self.config, "ThingsAndAudios.json")
        with open(things, encoding="utf-8") as f:
            text = f.read()
        try:
            with open(things, "w", encoding="utf-8") as f:
                f.write(text.replace('"강아지"', '"멍멍이"').replace(
                    ',\n  {"objectID": "w002", "objectName": "배", "objectAudioID": "w002", "objectUnit": "개"}', ""))
            res = self.generate()
            self.assertEqual(res.returncode, 0, res.stderr)
            # One clip said anew; the pear's clip and both pictures are gone; c0101 cannot be
            # composed without the pear, which is reported.
            self.assertIn("1 made, 4 removed", res.stdout)
            self.assertIn("c0101", res.stderr)
            self.assertFalse(os.path.exists(self.path("Images/Things/h002.png")))
        finally:
            with open(things, "w", encoding="utf-8") as f:
                f.write(text)
        self.assertEqual(self.generate().returncode, 0)

    def test_6_forced_run_makes_the_same_bytes(self):
        def digests():
            out = {}
            for d, _, fs in os.walk(self.out):
                for f in fs:
                    if not f.startswith("."):
                        with open(os.path.join(d, f), "rb") as fh:
                            out[os.path.relpath(os.path.join(d, f), self.out)] = hashlib.sha256(fh.read()).hexdigest()
            return out

        before = digests()
        res = subprocess.run(
            [sys.executable, TOOL, self.out, "--force", "--config", self.config,
             "--emoji", os.path.join(FIXTURE, "things-emoji.tsv")], capture_output=True, text=True, timeout=240)
        self.assertEqual(res.returncode, 0, res.stderr)
        after = digests()
        self.assertEqual(sorted(before), sorted(after))
        self.assertEqual([f for f in before if before[f] != after[f]], [])

    def test_7_missing_tool_is_named(self):
        bin_dir = os.path.join(self.tmp, "bin")
        os.makedirs(bin_dir, exist_ok=True)
        for prog in ("espeak-ng", "rsvg-convert", "node", "npm", "env", "python3"):
            found = shutil.which(prog)
            if found and not os.path.exists(os.path.join(bin_dir, prog)):
                os.symlink(found, os.path.join(bin_dir, prog))
        res = self.generate(env={**os.environ, "PATH": bin_dir})
        self.assertEqual(res.returncode, 1)
        self.assertIn("sox (package sox)", res.stderr)


if __name__ == "__main__":
    unittest.main()
