#!/usr/bin/env python3
"""The dev preset gives clangd and clang-tidy a compile command for every
C++ source of the tree: configured in a scratch folder, its
compile_commands.json names each .cpp file (outside build folders) as a
file of its own, none inside a unity build's combined source. Fails naming
each source without one.

    test_compile_commands.py CMAKE SOURCE_ROOT
"""
import json
import os
import pathlib
import subprocess
import sys
import tempfile


def sources(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [d for d in subfolders if not d.startswith(('build', '.'))]
        for name in files:
            if name.endswith('.cpp'):
                yield pathlib.Path(folder, name).resolve()


def main():
    cmake, root = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
    with tempfile.TemporaryDirectory(prefix='jorvane-dev-preset.') as build:
        configured = subprocess.run([cmake, '--preset', 'dev', '-B', build], cwd=root,
                                    capture_output=True, text=True)
        if configured.returncode != 0:
            print(configured.stdout + configured.stderr)
            print('the dev preset does not configure', file=sys.stderr)
            return 1
        entries = json.loads(pathlib.Path(build, 'compile_commands.json').read_text(encoding='utf-8'))
    listed = {pathlib.Path(e['directory'], e['file']).resolve() for e in entries}
    missing = sorted(str(s.relative_to(root)) for s in sources(root) if s not in listed)
    combined = sorted(str(f) for f in listed if f.suffix == '.cxx' and f.name.startswith('unity_'))
    for m in missing:
        print(f'{m}: no compile command of its own')
    for c in combined:
        print(f'{c}: a unity build\'s combined source')
    if missing or combined:
        print(f'{len(missing) + len(combined)} problem(s) with the dev preset\'s compile commands',
              file=sys.stderr)
        return 1
    print(f'all {len(listed)} sources have a compile command of their own')
    return 0


if __name__ == '__main__':
    sys.exit(main())
