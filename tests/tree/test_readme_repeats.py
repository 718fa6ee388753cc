#!/usr/bin/env python3
"""The READMEs say each thing once: three lines of text in a row that stand
twice in one file are a paragraph pasted into the wrong place. Fails naming
the file and the lines of each repeat.

    test_readme_repeats.py SOURCE_ROOT
"""
import pathlib
import sys

RUN = 3  # lines in a row; two alike (a table's rule, a closing fence) are common


def repeats(path):
    lines = path.read_text(encoding='utf-8').split('\n')
    first = {}
    for i in range(len(lines) - RUN + 1):
        run = tuple(line.strip() for line in lines[i:i + RUN])
        if not all(run):
            continue
        if run in first:
            yield f'{path}:{i + 1}: lines {i + 1}-{i + RUN} repeat lines {first[run] + 1}-{first[run] + RUN}'
        else:
            first[run] = i


def main():
    root = pathlib.Path(sys.argv[1])
    found = [r for name in ('README.md', 'tests/README.md') for r in repeats(root / name)]
    for r in found:
        print(r)
    if found:
        print(f'{len(found)} repeated run(s) of lines', file=sys.stderr)
        return 1
    print('no repeated lines')
    return 0


if __name__ == '__main__':
    sys.exit(main())
