"""Reads the content tables and works out which pictures and clips they name."""
import json
import os

LEVEL_TABLES = ("CountNumber", "PlusSubtract", "MultiplyDivision", "Instract")


class ContentError(Exception):
    pass


def _load(config_dir, name, warnings):
    path = os.path.join(config_dir, name + ".json")
    if not os.path.exists(path):
        warnings.append(f"{path} is missing; its pictures and clips are not made")
        return []
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except ValueError as err:
        raise ContentError(f"{path}: not valid JSON: {err}") from err
    if not isinstance(data, list):
        raise ContentError(f"{path}: the top level must be an array")
    return data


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
            for t in group.get("items", []):
                self.things.append((t.get("objectID", ""), t.get("objectName", ""), t.get("objectAudioID", "")))
                if t.get("objectAudioID") and t.get("objectName"):
                    self.lines["Things/" + t["objectAudioID"]] = t["objectName"]
        for unit in _load(config_dir, "UnitsAndAudios", self.warnings):
            if unit.get("audioID") and unit.get("unitName"):
                self.lines["Units/" + unit["audioID"]] = unit["unitName"]
        for q in _load(config_dir, "ApplicationAndAudios", self.warnings):
            for clip, text in zip(q.get("sentenceAudioID", []), q.get("sentenceStr", [])):
                if clip and text:
                    self.lines["Application/" + clip] = text
        for line in _load(config_dir, "SpeechLines", self.warnings):
            if line.get("clip") and line.get("text"):
                self.lines[line["clip"]] = line["text"]
        for table in LEVEL_TABLES:
            for li, level in enumerate(_load(config_dir, table, self.warnings)):
                for ii, item in enumerate(level.get("items", [])):
                    self._add_background(table, li, ii, item)
        if os.path.exists(emoji_tsv):
            self._read_emoji(emoji_tsv)
        else:
            self.warnings.append(f"{emoji_tsv} is missing; no thing pictures are made")

    def _add_background(self, table, li, ii, item):
        bg = item.get("backgroundID", "")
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
                    raise ContentError(f"{path}:{n}: expected 'thingID<TAB>codepoint'")
                self.emoji[parts[0]] = parts[1].lower()
        for thing, _, _ in self.things:
            if thing and thing not in self.emoji:
                self.warnings.append(f"{thing} has no emoji in {path}; its picture is not made")
