#!/usr/bin/env python3
"""test_include_layers.py on small trees made here: what it lets through and
what it reports, by file and line.

    test_include_layers_cases.py
"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).with_name('test_include_layers.py')

# Each case: the tree's files, and the lines the script prints (none: it passes).
CASES = {
    'own namespaces, nested, anonymous, aliased, in comments and literals': ({
        'numeric/A.h': 'namespace jorvane::numeric {\nnamespace lanes {\n}  // namespace lanes\n'
                       '}  // namespace jorvane::numeric\n',
        'shell/B.cpp': '#include "assets/C.h"\n// namespace jorvane::calc {\nnamespace jorvane::shell {\n'
                       'namespace art = jorvane::assets;\nnamespace {\nconst char* s = "namespace jorvane::calc {";\n'
                       'const char* r = R"x(namespace jorvane::forms { )x";\n}  // namespace\n'
                       '}  // namespace jorvane::shell\n',
        'assets/C.h': '#include "platform/D.h"\nnamespace jorvane::assets {}\n',
        'platform/D.h': '#include <QString>\n',
    }, []),
    'the loan window between the dialogs and the panel, on the ledger': ({
        'loanview/A.h': '#include "ledger/L.h"\n#include "dialogs/D.h"\n#include "calc/C.h"\n'
                        'namespace jorvane::loanview {}\n',
        'calc/C.h': '#include "loanview/A.h"\n',
        'dialogs/D.h': '#include "loanview/A.h"\n',
        'ledger/L.h': '#include "loanview/A.h"\n',
    }, [
        'dialogs/D.h:1: #include "loanview/A.h": loanview/ is not below dialogs/',
        'loanview/A.h:3: #include "calc/C.h": calc/ is not below loanview/',
        'ledger/L.h:1: #include "loanview/A.h": loanview/ is not below ledger/',
    ]),
    'braces in literals do not end a namespace': ({
        'dialogs/A.cpp': 'namespace jorvane::dialogs {\nconst char* s = "}";\nchar c = \'}\';\n'
                         'namespace detail {}\n}  // namespace jorvane::dialogs\nnamespace jorvane::forms {}\n',
    }, ['dialogs/A.cpp:6: namespace jorvane::forms: dialogs/ declares only in jorvane::dialogs']),
    'another folder reopened, a forward declaration, a foreign or a look-alike name': ({
        'forms/A.h': '#pragma once\nnamespace jorvane::calc {\nclass X;\n}\n',
        'charts/B.h': 'namespace jorvane::numeric { class Schedule; }\nnamespace jorvane::charts {}\n',
        'shell/C.cpp': 'namespace art {\n}\n',
        'calc/D.cpp': 'namespace jorvane::calcs {\n}\n',
        'update/E.h': 'namespace jorvane {\nnamespace update {\n}\n}\n',
    }, [
        'forms/A.h:2: namespace jorvane::calc: forms/ declares only in jorvane::forms',
        'charts/B.h:1: namespace jorvane::numeric: charts/ declares only in jorvane::charts',
        'calc/D.cpp:1: namespace jorvane::calcs: calc/ declares only in jorvane::calc',
        'update/E.h:1: namespace jorvane: update/ declares only in jorvane::update',
        'shell/C.cpp:1: namespace art: shell/ declares only in jorvane::shell',
    ]),
    'the ledger on the core, under the command line, without Qt': ({
        'ledger/A.h': '#include "numeric/B.h"\n#include <QDate>\n#include "cli/C.h"\nnamespace jorvane::ledger {}\n'
                      'namespace jorvane::numeric {}\n',
        'numeric/B.h': '#include "ledger/A.h"\n',
        'cli/C.h': '#include "ledger/A.h"\n#include "numeric/B.h"\n',
    }, [
        'numeric/B.h:1: #include "ledger/A.h": ledger/ is not below numeric/',
        'ledger/A.h:2: #include <QDate>: ledger/ takes no Qt',
        'ledger/A.h:3: #include "cli/C.h": cli/ is not below ledger/',
        'ledger/A.h:5: namespace jorvane::numeric: ledger/ declares only in jorvane::ledger',
    ]),
    'an include up the stack, beside the namespaces': ({
        'assets/A.h': '#include "schedule/B.h"\nnamespace jorvane::assets {}\n',
        'schedule/B.h': 'namespace jorvane::schedule {}\n',
    }, ['assets/A.h:1: #include "schedule/B.h": schedule/ is not below assets/']),
}


class IncludeLayers(unittest.TestCase):
    def test_cases(self):
        for name, (files, expected) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, text in files.items():
                    (pathlib.Path(root) / path).parent.mkdir(parents=True, exist_ok=True)
                    (pathlib.Path(root) / path).write_text(text, encoding='utf-8')
                run = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
                printed = run.stdout.splitlines()
                if expected:
                    self.assertEqual(run.returncode, 1, run.stdout)
                    self.assertEqual(printed, expected)
                else:
                    self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == '__main__':
    unittest.main()
