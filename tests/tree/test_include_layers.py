#!/usr/bin/env python3
"""The source folders form a one-way stack; every #include goes down it.

    numeric/ (no Qt) and platform/  ->  assets/  ->  schedule/  ->  forms/
      ->  charts/  ->  dialogs/  ->  loanview/  ->  calc/,  and update/ beside
      schedule/ .. calc/  ->  shell/
    numeric/  ->  ledger/ (the dated ledger, no Qt)  ->  cli/ (the command line, no Qt)
    ledger/  ->  loanview/ (the dated loan's window) and the folders above it

A file may include its own folder and the folders below its own, never one
above it nor its neighbour on the same step (calc/ and update/ do not see
each other, nor does update/ see the schedule table or the dialogs).
numeric/ takes nothing but its own headers and the standard library; ledger/
and cli/ take no Qt. A
source may include the build's meta-object code of its folder's header
(moc_X.cpp beside X.h).

Names follow the folders too: every namespace a folder's source opens is
jorvane::<folder> or one nested in it (anonymous ones anywhere), so no folder
adds to another's namespace, not even by a forward declaration. Fails naming
each file and line that breaks the stack or opens a namespace not its own.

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
    'loanview': {'ledger', 'dialogs', 'charts', 'forms', 'schedule', 'assets', 'numeric', 'platform'},
    'calc': {'loanview', 'ledger', 'dialogs', 'charts', 'forms', 'schedule', 'assets', 'numeric', 'platform'},
    'update': {'assets', 'numeric', 'platform'},
    'shell': {'calc', 'loanview', 'ledger', 'dialogs', 'charts', 'forms', 'schedule', 'update', 'assets', 'numeric', 'platform'},
    'ledger': {'numeric'},
    'cli': {'ledger', 'numeric'},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
MOC = re.compile(r'moc_([A-Za-z0-9_]+)\.cpp')
# What can hide a brace or the word namespace (comments, literals, directives),
# the openings of namespaces, and the braces that nest them.
TOKEN = re.compile(r'''
    //[^\n]* | /\*.*?\*/
  | R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"
  | "(?:\\.|[^"\\\n])*" | (?<![\w'])'(?:\\.|[^'\\\n])+'
  | ^[ \t]*\#[^\n]*
  | \bnamespace\b\s*(?P<name>[A-Za-z_][\w:]*)?\s*(?P<open>[{=])
  | [{}]''', re.S | re.M | re.X)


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
                elif folder in ('numeric', 'ledger', 'cli') and name.startswith('Q'):
                    yield f'{where}: {folder}/ takes no Qt'
                elif folder == 'numeric' and ('/' in name or '.' in name):
                    # The C++ standard headers have neither a folder nor an extension.
                    yield f'{where}: numeric/ takes only the standard library'


def namespace_problems(root):
    for folder in BELOW:
        own = f'jorvane::{folder}'
        for path in sorted((root / folder).rglob('*')):
            if path.suffix not in ('.h', '.cpp'):
                continue
            text = path.read_text(encoding='utf-8')
            opened = []  # per open brace: the namespace it opens, '' for an anonymous one, None for any other
            for m in TOKEN.finditer(text):
                token = m[0]
                if m['open'] == '=':
                    continue  # an alias names a namespace, it adds nothing to it
                if m['open'] == '{':
                    name = m['name'] or ''
                    if name:
                        full = '::'.join([n for n in opened if n] + [name])
                        if full != own and not full.startswith(own + '::'):
                            number = text.count('\n', 0, m.start()) + 1
                            yield (f'{path.relative_to(root)}:{number}: namespace {full}: '
                                   f'{folder}/ declares only in {own}')
                    opened.append(name)
                elif token == '{':
                    opened.append(None)
                elif token == '}' and opened:
                    opened.pop()


def main():
    root = pathlib.Path(sys.argv[1])
    found = list(problems(root))
    misplaced = list(namespace_problems(root))
    for p in found + misplaced:
        print(p)
    if found:
        print(f'{len(found)} include(s) against the stack', file=sys.stderr)
    if misplaced:
        print(f'{len(misplaced)} namespace(s) outside their folder\'s', file=sys.stderr)
    if found or misplaced:
        return 1
    print('every include goes down the stack, every namespace is its folder\'s')
    return 0


if __name__ == '__main__':
    sys.exit(main())
