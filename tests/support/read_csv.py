#!/usr/bin/env python3
"""Reads an exported schedule with Python's csv module, as a spreadsheet
script would, and prints what it found as JSON: the rows, whether the file
starts with a UTF-8 byte-order mark and whether every line ends in CRLF."""
import csv
import json
import sys

path = sys.argv[1]
with open(path, "rb") as f:
    raw = f.read()
with open(path, newline="", encoding="utf-8-sig") as f:
    rows = list(csv.reader(f))
body = raw.replace(b"\r\n", b"")
json.dump({
    "bom": raw.startswith(b"\xef\xbb\xbf"),
    "crlf": raw.endswith(b"\r\n") and b"\n" not in body and b"\r" not in body,
    "rows": rows,
}, sys.stdout, ensure_ascii=False)
