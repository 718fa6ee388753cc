#!/usr/bin/env python3
"""The source folders form a one-way stack; every #include goes down it.

    numeric/ (no Qt) and platform/  ->  assets/  ->  schedule/  ->  forms/
      ->  charts/  ->  dialogs/  ->  calc/,  and update/ beside schedule/ .. calc/
      ->  shell/
    numeric/  ->  cli/ (the command line, no Qt)

A file may include its own folder and the folders below its own, never one
above it nor its neighbour on the same step (calc/ and update/ do not see
each other, nor does update/ see the schedule table or the dialogs).
numeric/ takes nothing but its own headers and the standard library. A
source may include the build's meta-object code of its folder's header
(moc_X.cpp beside X.h). Fails
naming each file and line that breaks the stack.

    test_include_layers.py SOURCE_ROOT
"""
import pathlib
import re
import sys

BELOW = {
    'numeric': set(),
    'platform': set(),
    'assets': {'numeric', 'platform'},
    'schedule': {'assets', 'numeric', 'platform'},
    'forms': {'schedule', 'assets', 'numeric', 'platform'},
    'charts': {'forms', 'schedule', 'assets', 'numeric', 'platform'},
    'dialogs': {'charts', 'forms', 'schedule', 'assets', 'numeric', 'platform'},
    'calc': {'dialogs', 'charts', 'forms', 'schedule', 'assets', 'numeric', 'platform'},
    'update': {'assets', 'numeric', 'platform'},
    'shell': {'calc', 'dialogs', 'charts', 'forms', 'schedule', 'update', 'assets', 'numeric', 'platform'},
    'cli': {'numeric'},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
MOC = re.compile(r'moc_([A-Za-z0-9_]+)\.cpp')


def problems(root):
    for folder, below in BELOW.items():
        for path in sorted((root / folder).rglob('*')):
            if path.suffix not in ('.h', '.cpp'):
                continue
            for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, name = m.groups()
                close = '>' if kind == '<' else '"'
                where = f'{path.relative_to(root)}:{number}: #include {kind}{name}{close}'
                top = name.split('/')[0]
                if kind == '"':
                    if (moc := MOC.fullmatch(name)) and (path.parent / (moc[1] + '.h')).is_file():
                        continue  # the meta-object code of its folder's header, made by the build
                    if top not in BELOW:
                        yield f'{where}: not a header of the source folders'
                    elif top != folder and top not in below:
                        yield f'{where}: {top}/ is not below {folder}/'
                elif folder in ('numeric', 'cli') and name.startswith('Q'):
                    yield f'{where}: {folder}/ takes no Qt'
                elif folder == 'numeric' and ('/' in name or '.' in name):
                    # The C++ standard headers have neither a folder nor an extension.
                    yield f'{where}: numeric/ takes only the standard library'


def main():
    root = pathlib.Path(sys.argv[1])
    found = list(problems(root))
    for p in found:
        print(p)
    if found:
        print(f'{len(found)} include(s) against the stack', file=sys.stderr)
        return 1
    print('every include goes down the stack')
    return 0


if __name__ == '__main__':
    sys.exit(main())
