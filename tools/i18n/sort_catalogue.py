#!/usr/bin/env python3
"""Sorts the texts of each language in a catalogue file (default
assets/i18n.json) and writes it back with a 2-space indent, keeping the
order of the languages. Also works on tools/i18n/glossary.json."""

import json
import pathlib
import sys

root = pathlib.Path(__file__).resolve().parents[2]
paths = [pathlib.Path(p) for p in sys.argv[1:]] or [root / "assets" / "i18n.json"]
for path in paths:
    data = json.loads(path.read_text(encoding="utf-8"))
    # Python orders texts by code point, the same order as their UTF-8 bytes.
    data = {lang: dict(sorted(texts.items())) for lang, texts in data.items()}
    path.write_text(json.dumps(data, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
