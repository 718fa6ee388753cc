#!/usr/bin/env python3
"""Reads an SVG picture with Python's XML reader and counts its <path>
elements by the fill colour they are painted with (their own, or the nearest
enclosing group's), as JSON: {"paths": {"#2b6cb0": 1, ...}}. A file that is
not well-formed XML fails here.

    svg_paths.py FILE
"""
import json
import sys
import xml.etree.ElementTree as ET

SVG = '{http://www.w3.org/2000/svg}'


def main(path):
    root = ET.parse(path).getroot()
    if root.tag != SVG + 'svg':
        raise SystemExit(f'{path}: the root is {root.tag}, not svg')
    counts = {}

    def walk(node, fill):
        fill = node.get('fill', fill)
        if node.tag == SVG + 'path' and fill:
            counts[fill.lower()] = counts.get(fill.lower(), 0) + 1
        for child in node:
            walk(child, fill)

    walk(root, None)
    print(json.dumps({'paths': counts}))


if __name__ == '__main__':
    main(sys.argv[1])
