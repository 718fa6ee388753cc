# How every test of ours is added (tests/README.md explains the scheme).
include_guard(GLOBAL)

# The labels a test may carry; each test carries at least one.
#   numeric  the numeric core's tests (Qt-free, built for every processor)
#   cli      jorvane-cli end to end (Qt-free, built for every processor)
#   ui       widgets, windows, X servers, the accessibility bus
#   net      HTTP: servers, clients, the response reader
#   slow     anything that takes over about 10 s
#   install  the installed tree and the Debian package
#   tree     checks of the source tree as a whole
set_property(GLOBAL PROPERTY JORVANE_TEST_LABELS numeric cli ui net slow install tree)

# A test program's own code is compiled unoptimised (-O0) where the build
# optimises; what it tests, the libraries, keeps the build's level. The
# gain is small (the normal build on two cores: 57 s, and 62 s with the
# tests at -O1; the tests ran in the same time), but at the build's -O2
# GCC 12 wrongly reports a copy out of bounds in test_number_text.cpp
# (-Warray-bounds, an error in the test command). The other
# processors' builds take -O1: their tests run under an emulator, where
# unoptimised test code cost more time than its compile saved. The test
# programs' precompiled header takes the same option (a header made at
# another level is refused).
set(JORVANE_TEST_OPTIMIZATION -O0 CACHE STRING
  "Optimisation of the test programs' own code in optimised builds (the libraries keep the build's)")
set(JORVANE_TEST_COMPILE_OPTIONS $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${JORVANE_TEST_OPTIMIZATION}>)

# jorvane_add_test(NAME
#   [SOURCES file...] [LIBS target...] [GTEST]  - a test unit built here
#   [OWN_PROGRAM]                               - ... as a program of its own
#   [COMMAND command arg...]                    - how it runs (default: its program)
#   [RERUN_OF test]                             - another run of a test unit
#   LABELS label...
#   [ENVIRONMENT var=value...] [TIMEOUT seconds])
#
# NAME is the file name without its extension: test_<unit>.cpp (or .py, .sh)
# in the folder of the tests that mirrors the source folder. A unit built
# from SOURCES is a Qt Test unit (run offscreen, in a UTF-8 C locale), or
# with GTEST a GoogleTest one (Qt-free, for the numeric core), in the
# folder's program, <folder>_tests (below). OWN_PROGRAM makes it a program
# of its own, NAME, for options or definitions that the folder's other units
# must not get, such as a Qt Test unit that sets Qt Test up with a macro
# before including it (QTEST_QPA_MOUSE_HANDLING changes Qt Test's inline
# functions, whose one body the linker would keep for every unit); such a
# unit ends with Qt Test's own main macro. Programs link jorvane_warnings.
# RERUN_OF names the unit a test runs again under other conditions (another
# locale, say); such a test may add a suffix to that unit's name.
# A Qt Test unit includes its moc output, test_<unit>.moc, at its end; the
# automatic moc makes it.

# The Qt modules every Qt Test program links, so that Qt Test's headers give
# every unit the same helpers (qtest_widgets.h, qtest_network.h).
set(JORVANE_QTTEST_MODULES Qt6::Test Qt6::Widgets Qt6::Network)

# The test program of the current folder, made by its first unit: every
# unit of the folder is a source of it (compiled as one where unity builds
# are on), run as `<folder>_tests test_<unit> [arguments]` for Qt Test
# (tests/support/QtTestMain.h) or `<folder>_tests --gtest_filter=<Unit>.*`
# for GoogleTest. A folder's units are of one kind, Qt Test or GoogleTest.
function(_jorvane_test_program out)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(${out} ${folder}_tests PARENT_SCOPE)
endfunction()

# The GoogleTest suite of unit test_<unit>: <unit> in camel case
# (test_number_text: NumberText). A folder program runs each unit's tests by
# GoogleTest's filter on it, so a unit's tests are of that suite alone.
function(_jorvane_gtest_suite name out)
  string(REGEX REPLACE "^test_" "" unit ${name})
  string(REPLACE "_" ";" words ${unit})
  set(suite "")
  foreach(word IN LISTS words)
    string(SUBSTRING ${word} 0 1 first)
    string(SUBSTRING ${word} 1 -1 others)
    string(TOUPPER ${first} first)
    string(APPEND suite ${first}${others})
  endforeach()
  set(${out} ${suite} PARENT_SCOPE)
endfunction()

# Adds unit `name` of `kind` (GTEST or QTEST) to `program`, made by the
# program's first unit. A program named as its unit is that unit's own: the
# framework's main (or, for Qt Test, the unit's own), its sources apart.
function(_jorvane_add_test_unit program kind name sources libs)
  if(NOT TARGET ${program})
    add_executable(${program})
    target_compile_options(${program} PRIVATE ${JORVANE_TEST_COMPILE_OPTIONS})
    set_target_properties(${program} PROPERTIES JORVANE_TEST_KIND ${kind})
    if(kind STREQUAL "GTEST")
      target_link_libraries(${program} PRIVATE GTest::gtest_main)
      set_target_properties(${program} PROPERTIES AUTOMOC OFF)  # no Qt at all
    else()
      if(NOT program STREQUAL name)
        target_link_libraries(${program} PRIVATE jorvane_qttest_main)
      endif()
      target_link_libraries(${program} PRIVATE ${JORVANE_QTTEST_MODULES})
      set_target_properties(${program} PROPERTIES JORVANE_QT_TEST TRUE)
    endif()
    target_link_libraries(${program} PRIVATE jorvane_warnings)
    get_target_property(unity ${program} UNITY_BUILD)
    if(unity)
      # Included by the one source, a unit counts to GCC as a header, whose
      # classes (shared by every source that includes it) should not hold
      # what is the source's own; here no other source includes it.
      target_compile_options(${program} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
  endif()
  get_target_property(made ${program} JORVANE_TEST_KIND)
  if(NOT made STREQUAL kind)
    message(FATAL_ERROR "jorvane_add_test(${name}): ${program} holds units of the other framework")
  endif()
  target_sources(${program} PRIVATE ${sources})
  target_link_libraries(${program} PRIVATE ${libs})
endfunction()

function(jorvane_add_test name)
  cmake_parse_arguments(T "GTEST;OWN_PROGRAM" "RERUN_OF;TIMEOUT" "SOURCES;LIBS;COMMAND;LABELS;ENVIRONMENT" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "jorvane_add_test(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()

  # The name is the file's.
  if(T_RERUN_OF)
    if(NOT name MATCHES "^${T_RERUN_OF}_[a-z0-9_]+$")
      message(FATAL_ERROR "jorvane_add_test(${name}): a run of ${T_RERUN_OF} is named ${T_RERUN_OF}_<what differs>")
    endif()
  else()
    if(NOT name MATCHES "^test_[a-z0-9_]+$")
      message(FATAL_ERROR "jorvane_add_test(${name}): tests are named test_<unit> in lower case")
    endif()
    # A program is built from test_<unit>.cpp, a script is test_<unit>.py or .sh.
    if(T_SOURCES)
      set(files ${name}.cpp)
    else()
      set(files ${name}.py ${name}.sh)
    endif()
    set(found FALSE)
    foreach(file IN LISTS files)
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
        set(found TRUE)
      endif()
    endforeach()
    if(NOT found)
      list(JOIN files " or " files)
      message(FATAL_ERROR "jorvane_add_test(${name}): no ${files} in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
  endif()

  # Its labels.
  get_property(known GLOBAL PROPERTY JORVANE_TEST_LABELS)
  if(NOT T_LABELS)
    message(FATAL_ERROR "jorvane_add_test(${name}): give it LABELS (${known})")
  endif()
  foreach(label IN LISTS T_LABELS)
    if(NOT label IN_LIST known)
      message(FATAL_ERROR "jorvane_add_test(${name}): no label ${label} (labels: ${known})")
    endif()
  endforeach()

  set(environment ${T_ENVIRONMENT})
  if(T_SOURCES)
    if(T_GTEST)
      set(kind GTEST)
    else()
      set(kind QTEST)
      if(NOT T_ENVIRONMENT)
        set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
      endif()
      if(NOT T_TIMEOUT)
        set(T_TIMEOUT 600)
      endif()
    endif()
    if(T_OWN_PROGRAM)
      _jorvane_add_test_unit(${name} ${kind} ${name} "${T_SOURCES}" "${T_LIBS}")
      set(run ${name})
    else()
      _jorvane_test_program(program)
      _jorvane_add_test_unit(${program} ${kind} ${name} "${T_SOURCES}" "${T_LIBS}")
      if(kind STREQUAL "GTEST")
        _jorvane_gtest_suite(${name} suite)
        set(run ${program} --gtest_filter=${suite}.*)
      else()
        set(run ${program} ${name})
      endif()
    endif()
  endif()
  # How the unit's program runs it, for a second run (RERUN_OF).
  if(run)
    set_property(GLOBAL PROPERTY JORVANE_TEST_RUN_${name} ${run})
  endif()
  if(NOT T_COMMAND)
    if(T_RERUN_OF)
      get_property(T_COMMAND GLOBAL PROPERTY JORVANE_TEST_RUN_${T_RERUN_OF})
      if(NOT T_COMMAND)
        message(FATAL_ERROR "jorvane_add_test(${name}): ${T_RERUN_OF} is no test program added before it")
      endif()
    elseif(T_SOURCES)
      set(T_COMMAND ${run})
    else()
      message(FATAL_ERROR "jorvane_add_test(${name}): give SOURCES or a COMMAND")
    endif()
  endif()

  add_test(NAME ${name} COMMAND ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  # No test talks to the desktop's session or accessibility bus: on a desktop
  # Qt's X11 plugin would connect to them (or autolaunch a bus), so a test's
  # outcome would depend on the machine. A test about the bus starts a
  # private one of its own (tests/shell/atspi_session.sh), which sets these
  # again. The address is one that fails at once, never autolaunches.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION
    "DBUS_SESSION_BUS_ADDRESS=set:unix:path=/nonexistent/jorvane-tests-use-no-session-bus;AT_SPI_BUS_ADDRESS=unset:")
  if(environment)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  if(T_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
endfunction()
