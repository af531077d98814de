#!/usr/bin/env python3
"""Merges translation fragments into the catalogue (assets/i18n.json).

A fragment is a JSON file shaped like the catalogue: {"hi": {"English text":
"translation", ...}, "mr": {...}, ...}. New texts are added, existing ones are
replaced by the fragment's, the result is sorted and written back with a
2-space indent. The read-modify-write holds a lock on the catalogue, so
several people can merge their fragments at the same time.

    tools/i18n/merge_translations.py fragment.json [more.json ...]
"""

import fcntl
import json
import os
import pathlib
import sys

root = pathlib.Path(__file__).resolve().parents[2]
catalogue = root / "assets" / "i18n.json"

if len(sys.argv) < 2:
    sys.exit(__doc__)

with open(str(catalogue) + ".lock", "w") as lock:
    fcntl.flock(lock, fcntl.LOCK_EX)
    data = json.loads(catalogue.read_text(encoding="utf-8"))
    added = 0
    for name in sys.argv[1:]:
        fragment = json.loads(pathlib.Path(name).read_text(encoding="utf-8"))
        for lang, texts in fragment.items():
            if lang not in data:
                sys.exit(f"{name}: unknown language {lang!r}")
            for key, value in texts.items():
                if not isinstance(value, str):
                    sys.exit(f"{name}: {lang} {key!r} is not a text")
                added += key not in data[lang]
                data[lang][key] = value
    data = {lang: dict(sorted(texts.items())) for lang, texts in data.items()}
    tmp = catalogue.with_suffix(".json.tmp")
    tmp.write_text(json.dumps(data, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    os.replace(tmp, catalogue)
    print(f"{catalogue.relative_to(root)}: {added} new entries")
