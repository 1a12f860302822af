"""Reads the content tables and works out which pictures and clips they name."""
import json
import os

LEVEL_TABLES = ("CountNumber", "PlusSubtract", "MultiplyDivision", "Instract")


def _load(config_dir, name, warnings):
    path = os.path.join(config_dir, name + ".json")
    if not os.path.exists(path):
        warnings.append(f"{path} is missing; its pictures and clips are not made")
        return []
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except ValueError as err:
        # Reported, not fatal: the tables' own tests catch it, and a typo in one table
        # should not stop every other set-up.
        warnings.append(f"{path}: not valid JSON ({err}); its pictures and clips are not made")
        return []
    if not isinstance(data, list):
        warnings.append(f"{path}: the top level is not an array; its pictures and clips are not made")
        return []
    return [r for r in data if isinstance(r, dict)]


def _dicts(items):
    return [r for r in items if isinstance(r, dict)] if isinstance(items, list) else []


def _list(value):
    return value if isinstance(value, list) else []


def _text(value):
    return value if isinstance(value, str) else ""


def _split(text):
    return [p.strip() for p in str(text or "").split(",") if p.strip()]


class Content:
    """What the tables ask for: things, spoken lines, backgrounds."""

    def __init__(self, config_dir, emoji_tsv):
        self.warnings = []
        self.things = []  # (objectID, objectName, objectAudioID)
        self.lines = {}  # clip name under Audios -> text to say
        self.backgrounds = set()  # plain backgrounds drawn as art
        self.composed = {}  # backgroundID -> [(thingID, count)]
        self.emoji = {}  # thingID -> emoji codepoint file stem

        for group in _load(config_dir, "ThingsAndAudios", self.warnings):
            for t in _dicts(group.get("items")):
                thing, name, audio = _text(t.get("objectID")), _text(t.get("objectName")), _text(t.get("objectAudioID"))
                self.things.append((thing, name, audio))
                if audio and name:
                    self.lines["Things/" + audio] = name
        for unit in _load(config_dir, "UnitsAndAudios", self.warnings):
            if _text(unit.get("audioID")) and _text(unit.get("unitName")):
                self.lines["Units/" + unit["audioID"]] = unit["unitName"]
        for q in _load(config_dir, "ApplicationAndAudios", self.warnings):
            for clip, text in zip(_list(q.get("sentenceAudioID")), _list(q.get("sentenceStr"))):
                if _text(clip) and _text(text):
                    self.lines["Application/" + clip] = text
        for line in _load(config_dir, "SpeechLines", self.warnings):
            if _text(line.get("clip")) and _text(line.get("text")):
                self.lines[line["clip"]] = line["text"]
        for table in LEVEL_TABLES:
            for li, level in enumerate(_load(config_dir, table, self.warnings)):
                for ii, item in enumerate(_dicts(level.get("items"))):
                    self._add_background(table, li, ii, item)
        if os.path.exists(emoji_tsv):
            self._read_emoji(emoji_tsv)
        else:
            self.warnings.append(f"{emoji_tsv} is missing; no thing pictures are made")

    def _add_background(self, table, li, ii, item):
        bg = _text(item.get("backgroundID"))
        if not bg:
            return
        if not item.get("isThingsOnBackground"):
            self.backgrounds.add(bg)
            return
        ids, counts = _split(item.get("thingsID")), _split(item.get("thingsCount"))
        where = f"{table} level {li + 1} item {ii + 1}"
        if len(ids) != len(counts) or not all(c.isdigit() for c in counts):
            self.warnings.append(f"{where}: thingsID and thingsCount do not pair up; {bg} not made")
            return
        want = [(t, int(c)) for t, c in zip(ids, counts)]
        if bg in self.composed and self.composed[bg] != want:
            self.warnings.append(f"{where}: {bg} is already composed from other things; kept the first")
            return
        self.composed[bg] = want

    def _read_emoji(self, path):
        with open(path, encoding="utf-8") as f:
            for n, raw in enumerate(f, 1):
                line = raw.split("#", 1)[0].strip()
                if not line:
                    continue
                parts = line.split()
                if len(parts) != 2:
                    self.warnings.append(f"{path}:{n}: expected 'thingID<TAB>codepoint'; line skipped")
                    continue
                self.emoji[parts[0]] = parts[1].lower()
        for thing, _, _ in self.things:
            if thing and thing not in self.emoji:
                self.warnings.append(f"{thing} has no emoji in {path}; its picture is not made")
