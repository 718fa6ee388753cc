#pragma once
// The Qt Test units of a folder are one program, compiled as one source: the
// units share the precompiled header's load and Qt Test's templates, which
// each program of its own compiled and linked again. The program's first
// argument names the unit, the rest go to Qt Test as they would to a
// program of its own:
//
//   dialogs_tests test_frm_plan                   every case of test_frm_plan.cpp
//   schedule_tests test_schedule_export csvWithCommaSeparator
//
// A unit ends with one of these in place of Qt Test's own main macros, each
// doing what its namesake does (the application, then the test object):
//
//   JORVANE_QTEST_MAIN(TestFrmPlan)            QTEST_MAIN: a QApplication
//   JORVANE_QTEST_GUILESS_MAIN(TestExportText) QTEST_GUILESS_MAIN: a QCoreApplication
//   JORVANE_QTEST_APPLESS_MAIN(TestReader)     QTEST_APPLESS_MAIN: none
//   JORVANE_QTEST_UNIT(RunShellApp)            its own `int RunShellApp(int argc, char** argv)`
//
// The unit is named by its file (test_frm_plan.cpp: test_frm_plan), and runs
// under that name as its application's name, as it did as a program.

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace jorvane::testsupport {

using UnitMain = int (*)(int argc, char** argv);

// Enters the unit of `file` (its __FILE__) in the program's list.
struct QtTestUnit {
  QtTestUnit(const char* file, UnitMain run);
};

}  // namespace jorvane::testsupport

#define JORVANE_QTEST_UNIT(run) \
  static const ::jorvane::testsupport::QtTestUnit jorvaneQtTestUnit_##run(__FILE__, run);

#define JORVANE_QTEST_WRAPPER_(TestObject, ...)                        \
  static int jorvaneRun_##TestObject(int argc, char** argv) {          \
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
    __VA_ARGS__                                                        \
    TestObject tc;                                                     \
    QTest::setMainSourcePath(__FILE__);                                \
    return QTest::qExec(&tc, argc, argv);                              \
  }                                                                    \
  JORVANE_QTEST_UNIT(jorvaneRun_##TestObject)

#define JORVANE_QTEST_MAIN(TestObject) \
  JORVANE_QTEST_WRAPPER_(TestObject, QApplication app(argc, argv); app.setAttribute(Qt::AA_Use96Dpi, true);)
#define JORVANE_QTEST_GUILESS_MAIN(TestObject)                         \
  JORVANE_QTEST_WRAPPER_(TestObject, QCoreApplication app(argc, argv); \
                         app.setAttribute(Qt::AA_Use96Dpi, true);)
#define JORVANE_QTEST_APPLESS_MAIN(TestObject) JORVANE_QTEST_WRAPPER_(TestObject)
