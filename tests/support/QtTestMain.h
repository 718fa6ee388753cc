#pragma once
// The Qt Test units of a folder are one program (compiled as one source in
// unity builds): the units share Qt Test's headers and templates, which each
// program of its own compiled and linked again. The program's first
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

#include <string_view>

namespace jorvane::testsupport {

using UnitMain = int (*)(int argc, char** argv);

template <typename TestObject>
void CallInitMain() {
  if constexpr (requires { TestObject::initMain(); }) TestObject::initMain();
}

// The unit's source and, where Qt6::Test gives it, its program's build
// folder: where QFINDTESTDATA looks.
inline void SetMainSourcePath(const char* file) {
#ifdef QT_TESTCASE_BUILDDIR
  QTest::setMainSourcePath(file, QT_TESTCASE_BUILDDIR);
#else
  QTest::setMainSourcePath(file);
#endif
}

// Enters the unit of `file` (its __FILE__) in the program's list.
struct QtTestUnit {
  QtTestUnit(const char* file, UnitMain run);
};

}  // namespace jorvane::testsupport

#define JORVANE_QTEST_UNIT(run) \
  static const ::jorvane::testsupport::QtTestUnit jorvaneQtTestUnit_##run(__FILE__, run);

// What QTEST_MAIN's main does, with Qt Test's public functions: the test
// class's own initMain() first where it has one, the application, the test
// object, the source's folders for QFINDTESTDATA, then Qt Test's run of it.
#define JORVANE_QTEST_WRAPPER_(TestObject, ...)               \
  static int jorvaneRun_##TestObject(int argc, char** argv) { \
    JORVANE_QTEST_NO_SETUP_MACRO_                             \
    ::jorvane::testsupport::CallInitMain<TestObject>();       \
    __VA_ARGS__                                               \
    TestObject tc;                                            \
    ::jorvane::testsupport::SetMainSourcePath(__FILE__);      \
    return QTest::qExec(&tc, argc, argv);                     \
  }                                                           \
  JORVANE_QTEST_UNIT(jorvaneRun_##TestObject)

// A unit that sets Qt Test up with a macro (QTEST_QPA_MOUSE_HANDLING) would
// change Qt Test's inline functions for every unit of its program: such a
// unit is a program of its own (OWN_PROGRAM) that ends with Qt Test's own
// main macro. An undefined macro's name is its own text.
#define JORVANE_QTEST_TEXT_(macro) #macro
#define JORVANE_QTEST_EXPANDED_TEXT_(macro) JORVANE_QTEST_TEXT_(macro)
#define JORVANE_QTEST_NO_SETUP_MACRO_                                                       \
  static_assert(std::string_view(JORVANE_QTEST_EXPANDED_TEXT_(QTEST_QPA_MOUSE_HANDLING)) == \
                    "QTEST_QPA_MOUSE_HANDLING",                                             \
                "a unit that defines QTEST_QPA_MOUSE_HANDLING is a program of its own (OWN_PROGRAM)");

#define JORVANE_QTEST_MAIN(TestObject) \
  JORVANE_QTEST_WRAPPER_(TestObject, QApplication app(argc, argv); app.setAttribute(Qt::AA_Use96Dpi, true);)
#define JORVANE_QTEST_GUILESS_MAIN(TestObject)                         \
  JORVANE_QTEST_WRAPPER_(TestObject, QCoreApplication app(argc, argv); \
                         app.setAttribute(Qt::AA_Use96Dpi, true);)
#define JORVANE_QTEST_APPLESS_MAIN(TestObject) JORVANE_QTEST_WRAPPER_(TestObject)
