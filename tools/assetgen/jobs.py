"""Make-like bookkeeping: each output file remembers the key of the inputs it
was made from, so a run redoes only outputs whose key changed."""
import hashlib
import json
import os
import tempfile
from concurrent.futures import ThreadPoolExecutor


def digest(*parts):
    h = hashlib.sha256()
    for p in parts:
        h.update(p if isinstance(p, bytes) else str(p).encode())
        h.update(b"\0")
    return h.hexdigest()


def file_digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class Job:
    """One output file (relative to the output root), its key and its maker.
    make(tmp_path) writes the file; it is moved into place only when complete."""

    def __init__(self, rel, key, make):
        self.rel = rel
        self.key = key
        self.make = make


class Manifest:
    """Output path -> key of the inputs, stored beside the outputs."""

    def __init__(self, root):
        self.root = root
        self.path = os.path.join(root, ".manifest.json")
        try:
            with open(self.path, encoding="utf-8") as f:
                self.entries = json.load(f)
        except (OSError, ValueError):
            self.entries = {}

    def save(self):
        tmp = self.path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(self.entries, f, indent=0, sort_keys=True, ensure_ascii=False)
        os.replace(tmp, self.path)

    def disown(self, prefix):
        """Forgets outputs under prefix without removing them: another maker owns them now."""
        self.entries = {k: v for k, v in self.entries.items() if not k.startswith(prefix)}

    def run(self, jobs, workers):
        """Makes the stale outputs, removes outputs no job names any more.
        Returns (made, removed)."""
        wanted = {j.rel: j for j in jobs}
        stale = [
            j for j in jobs
            if self.entries.get(j.rel) != j.key or not os.path.exists(os.path.join(self.root, j.rel))
        ]
        try:
            with ThreadPoolExecutor(max_workers=workers) as pool:
                for job, _ in zip(stale, pool.map(self._make, stale)):
                    self.entries[job.rel] = job.key
        finally:
            self.save()
        removed = 0
        for rel in [r for r in self.entries if r not in wanted]:
            try:
                os.remove(os.path.join(self.root, rel))
            except FileNotFoundError:
                pass
            del self.entries[rel]
            removed += 1
        self.save()
        return len(stale), removed

    def _make(self, job):
        dest = os.path.join(self.root, job.rel)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        fd, tmp = tempfile.mkstemp(dir=os.path.dirname(dest), prefix=".tmp-", suffix=os.path.splitext(dest)[1])
        os.close(fd)
        try:
            job.make(tmp)
            os.chmod(tmp, 0o644)  # mkstemp makes files private; assets are for everyone
            os.replace(tmp, dest)
        finally:
            if os.path.exists(tmp):
                os.remove(tmp)
