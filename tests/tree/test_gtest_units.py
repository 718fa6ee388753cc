#!/usr/bin/env python3
"""A folder's GoogleTest program runs each unit by GoogleTest's filter on
the unit's suite (test_number_text: NumberText.*), so a test of a suite
named for no unit would never run. Every test of each program given runs in
exactly one CTest test, the one named for its suite. Fails naming each test
that does not.

    test_gtest_units.py CTEST BUILD_DIR PROGRAM...
"""
import json
import os
import subprocess
import sys


def listed(command):
    """The tests GoogleTest would run, as Suite.Test."""
    out = subprocess.run(command + ['--gtest_list_tests'], check=True, capture_output=True,
                         text=True).stdout
    tests, suite = [], None
    for line in out.splitlines():
        if line.startswith('  ') and suite:
            tests.append(suite + line.split('#')[0].strip())
        elif line.endswith('.'):
            suite = line
    return tests


def suite_of(name):
    return ''.join(word.capitalize() for word in name.removeprefix('test_').split('_'))


def main():
    ctest, build, programs = sys.argv[1], sys.argv[2], sys.argv[3:]
    listing = subprocess.run([ctest, '--show-only=json-v1'], cwd=build, check=True,
                             capture_output=True, text=True).stdout
    entries = json.loads(listing)['tests']
    found = []
    for program in programs:
        runs = {}
        for entry in entries:
            command = entry.get('command', [])
            if command and os.path.realpath(command[0]) == os.path.realpath(program):
                tests = listed(command)
                if not tests:
                    found.append(f'{entry["name"]}: runs no test')
                for test in tests:
                    runs.setdefault(test, []).append(entry['name'])
        for test in listed([program]):
            names = runs.get(test, [])
            if len(names) != 1:
                found.append(f'{program}: {test} runs in {len(names)} tests ({" ".join(names)})')
            elif test.split('.')[0] != suite_of(names[0]):
                found.append(f'{program}: {test} runs in {names[0]}, whose suite is {suite_of(names[0])}')
    for f in found:
        print(f)
    if found:
        print(f'{len(found)} problem(s) with the GoogleTest units', file=sys.stderr)
        return 1
    print(f'every test of {len(programs)} programs runs in its unit')
    return 0


if __name__ == '__main__':
    sys.exit(main())
