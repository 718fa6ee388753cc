#!/usr/bin/env python3
"""The user's page shows jorvane-cli --file at work: every example there,
run again in a shell with this build's jorvane-cli, prints what the page
says it prints. An example is an indented line "$ jorvane-cli --file ..." and
the indented lines after it (blank ones between them included), up to the
next "$" or the text that follows.

    test_readme_examples.py JORVANE_CLI SOURCE_ROOT
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

CLI, ROOT = sys.argv[1], pathlib.Path(sys.argv[2])


def examples(text):
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("    $ jorvane-cli --file"):
            command, out = line[len("    $ "):], []
            i += 1
            while i < len(lines) and not lines[i].startswith("    $ "):
                if lines[i].startswith("    "):
                    out.append(lines[i][4:])
                elif not lines[i] and i + 1 < len(lines) and lines[i + 1].startswith("    ") \
                        and not lines[i + 1].startswith("    $ "):
                    out.append("")  # a blank line inside the output
                else:
                    break
                i += 1
            yield command, out
        else:
            i += 1


class ReadmeExamples(unittest.TestCase):
    def test_every_example_prints_what_the_page_shows(self):
        found = list(examples((ROOT / "README.md").read_text(encoding="utf-8")))
        self.assertGreaterEqual(len(found), 3)
        with tempfile.TemporaryDirectory() as bin_dir:
            # The page's commands name the program as a user types it.
            shutil.copy(CLI, os.path.join(bin_dir, "jorvane-cli"))
            env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"])
            for command, shown in found:
                with self.subTest(command=command):
                    run = subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=ROOT, env=env,
                                         capture_output=True, text=True, encoding="utf-8")
                    got = [line.rstrip() for line in run.stdout.split("\n")]
                    while got and not got[-1]:
                        got.pop()
                    self.assertEqual(got, [line.rstrip() for line in shown], run.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
