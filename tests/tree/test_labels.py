#!/usr/bin/env python3
"""Every CTest test carries a label, so that a subset (ctest -L numeric)
leaves none out unnoticed, and is named test_<...>. jorvane_add_test refuses
a test without either; this finds a test added any other way. Fails naming
each such test.

    test_labels.py CTEST BUILD_DIR LABEL,LABEL,...
"""
import json
import re
import subprocess
import sys


def main():
    ctest, build, known = sys.argv[1], sys.argv[2], set(sys.argv[3].split(','))
    listing = subprocess.run([ctest, '--show-only=json-v1'], cwd=build, check=True,
                             capture_output=True, text=True).stdout
    tests = json.loads(listing)['tests']
    found = []
    for test in tests:
        name = test['name']
        labels = []
        for prop in test.get('properties', []):
            if prop['name'] == 'LABELS':
                labels = prop['value']
        if not set(labels) & known:
            found.append(f'{name}: no label of {sorted(known)} (labels: {labels})')
        if not re.fullmatch(r'test_[a-z0-9_]+', name):
            found.append(f'{name}: not named test_<unit>')
    for f in found:
        print(f)
    if found:
        print(f'{len(found)} problem(s) with the tests\' labels or names', file=sys.stderr)
        return 1
    print(f'all {len(tests)} tests labelled')
    return 0


if __name__ == '__main__':
    sys.exit(main())
