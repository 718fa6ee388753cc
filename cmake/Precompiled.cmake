# Qt's headers, compiled once. Every source built on Qt Widgets parses a few
# hundred thousand lines of them before its own first line; that was most of
# the test command's compile time. Two precompiled headers are made, each in
# a small target of its own, and every other target takes one of them
# (REUSE_FROM) instead of making its own:
#
#   jorvane_qt_pch      Qt's modules: libraries, the program, helper programs
#   jorvane_qttest_pch  the same and Qt Test: the Qt Test programs
#
# GCC uses a precompiled header only where the macros it tests are defined
# alike, and refuses it otherwise (-Winvalid-pch, an error in the test
# command's builds). Qt's module headers test none of the QT_*_LIB macros,
# so one header serves every target. Qt Test's test three (QT_GUI_LIB,
# QT_WIDGETS_LIB, QT_NETWORK_LIB) and the folder macros that Qt6::Test puts
# on each program (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR, only for
# QFINDTESTDATA, which no test of ours uses): the Qt Test programs all link
# the same modules, and the folder macros are left out.
include_guard(GLOBAL)

option(JORVANE_PRECOMPILED_HEADERS "Compile Qt's headers once for all targets" ON)

# The Qt classes our sources include, not whole modules: GCC loads a
# precompiled header in time proportional to its size (a module's header
# brings every class of it: 330 MB for these modules, 2.4 s of processor time
# to load in each source; these classes, 215 MB and 1.6 s). A source that
# includes a class not listed still builds: it parses that header itself.
set(JORVANE_QT_PCH_HEADERS
  # Qt Core
  <QAbstractItemModel> <QAbstractTableModel> <QBuffer> <QByteArray> <QCoreApplication> <QDebug> <QDir>
  <QElapsedTimer> <QEvent> <QFile> <QFileInfo> <QIODevice> <QItemSelectionModel> <QJsonArray>
  <QJsonDocument> <QJsonObject> <QList> <QLocale> <QMetaMethod> <QMetaObject> <QMetaType> <QObject>
  <QPoint> <QPointer> <QProcess> <QRect> <QRectF> <QRegularExpression> <QSaveFile> <QSet> <QSize>
  <QStandardPaths> <QStorageInfo> <QString> <QStringList> <QTemporaryDir> <QThread> <QTimer> <QUrl>
  # Qt GUI
  <QAccessible> <QAction> <QClipboard> <QCloseEvent> <QColor> <QContextMenuEvent> <QDesktopServices>
  <QFocusEvent> <QFont> <QFontInfo> <QGuiApplication> <QIcon> <QImage> <QKeyEvent> <QMouseEvent>
  <QPageLayout> <QPageSize> <QPagedPaintDevice> <QPaintEvent> <QPainter> <QPdfWriter> <QPixmap>
  <QScreen> <QShowEvent> <QWheelEvent> <QWindow>
  # Qt Widgets
  <QAbstractButton> <QAbstractItemView> <QAccessibleWidget> <QApplication> <QComboBox> <QDialog>
  <QFileDialog> <QGraphicsScene> <QGridLayout> <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMenu>
  <QMessageBox> <QProgressDialog> <QPushButton> <QRadioButton> <QScrollBar> <QStyle>
  <QStyleOptionFocusRect> <QStyleOptionViewItem> <QStyledItemDelegate> <QTabWidget> <QTableView>
  <QToolTip> <QVBoxLayout> <QWidget>
  # Qt Network, Qt SVG, Qt Print Support
  <QTcpServer> <QTcpSocket> <QSvgGenerator> <QSvgRenderer> <QPrintDialog> <QPrinter>)

# After find_package(Qt6 ... Network Svg PrintSupport).
function(jorvane_add_qt_pch)
  if(NOT JORVANE_PRECOMPILED_HEADERS)
    return()
  endif()
  add_library(jorvane_qt_pch OBJECT ${JORVANE_SOURCE_ROOT}/cmake/precompiled.cpp)
  _jorvane_pch_target(jorvane_qt_pch)
  target_link_libraries(jorvane_qt_pch PRIVATE Qt6::Widgets jorvane_numeric jorvane_warnings)
  _jorvane_pch_headers_of(jorvane_qt_pch Qt6::Network Qt6::Svg Qt6::PrintSupport)
  target_precompile_headers(jorvane_qt_pch PRIVATE ${JORVANE_QT_PCH_HEADERS})
endfunction()

# A header's own target makes the header and nothing else: no moc. (Its one
# source, which a target needs, has to take the header: CMake makes the
# header only for a target that uses it.)
function(_jorvane_pch_target target)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# GCC also refuses a precompiled header made with a macro that a target does
# not define: the header's own targets link only the modules every user
# links, and reach the other modules' headers by their folders alone.
function(_jorvane_pch_headers_of target)
  foreach(module IN LISTS ARGN)
    target_include_directories(${target} SYSTEM PRIVATE
      $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()

# The Qt modules every Qt Test program links, so that Qt Test's headers see
# the same macros in all of them.
set(JORVANE_QTTEST_MODULES Qt6::Test Qt6::Widgets Qt6::Network)

# After find_package(Qt6 ... Test).
function(jorvane_add_qttest_pch)
  set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
  if(NOT JORVANE_PRECOMPILED_HEADERS)
    return()
  endif()
  add_library(jorvane_qttest_pch OBJECT ${JORVANE_SOURCE_ROOT}/cmake/precompiled.cpp)
  _jorvane_pch_target(jorvane_qttest_pch)
  target_link_libraries(jorvane_qttest_pch PRIVATE ${JORVANE_QTTEST_MODULES} jorvane_numeric jorvane_warnings)
  target_compile_options(jorvane_qttest_pch PRIVATE ${JORVANE_TEST_COMPILE_OPTIONS})  # the programs' own
  _jorvane_pch_headers_of(jorvane_qttest_pch Qt6::Svg Qt6::PrintSupport)
  target_precompile_headers(jorvane_qttest_pch PRIVATE ${JORVANE_QT_PCH_HEADERS} <QTest> <QSignalSpy>)
endfunction()

# Whether `target` links Qt Widgets, directly or through our own libraries.
function(_jorvane_links_widgets target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL "Qt6::Widgets")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(l IN LISTS links)
      if(NOT l MATCHES "^\\$<")
        list(APPEND queue ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Every target built from DIR and the folders below it that links Qt Widgets
# takes the precompiled header: a Qt Test program (marked by
# jorvane_add_test) the one with Qt Test, any other the plain one. A
# precompiled header comes before the source's first line, so a macro the
# source defines cannot reach it.
function(jorvane_use_qt_pch dir)
  if(NOT TARGET jorvane_qt_pch)
    return()
  endif()
  set(folders ${dir})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
        continue()
      endif()
      _jorvane_links_widgets(${target} widgets)
      if(NOT widgets)
        continue()
      endif()
      get_target_property(test_program ${target} JORVANE_QT_TEST)
      set(qttest ${test_program})
      # A program that sets Qt Test up with a macro before including it
      # (QTEST_QPA_MOUSE_HANDLING) must include it itself, after the macro.
      get_target_property(sources ${target} SOURCES)
      get_target_property(folder ${target} SOURCE_DIR)
      foreach(source IN LISTS sources)
        if(source MATCHES "\\.cpp$")
          file(STRINGS ${folder}/${source} configures REGEX "^#define QTEST_")
          if(configures)
            set(qttest FALSE)
          endif()
        endif()
      endforeach()
      if(qttest AND TARGET jorvane_qttest_pch)
        target_precompile_headers(${target} REUSE_FROM jorvane_qttest_pch)
      elseif(test_program AND JORVANE_TEST_OPTIMIZATION STREQUAL "-O0")
        # The plain header is made at the libraries' level: a test program
        # compiled at -O0 cannot take it (__OPTIMIZE__ differs) and parses
        # Qt's headers itself.
      else()
        target_precompile_headers(${target} REUSE_FROM jorvane_qt_pch)
      endif()
      # A library of Qt widgets compiles as one source: each source of its
      # own would load the header again (GCC: 2.7 s of processor time) and
      # instantiate the same Qt templates again.
      if(type STREQUAL "STATIC_LIBRARY" AND JORVANE_UNITY_QT_LIBRARIES)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
      endif()
      # Loading the header costs a second or more of its own, more than the
      # moc files of a target need: each source includes its header's moc
      # output at its end (moc_X.cpp, test_x.moc), compiled with the source,
      # which leaves the file of the target's other moc output empty.
      get_target_property(binary ${target} BINARY_DIR)
      set_source_files_properties(${binary}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endforeach()
  endwhile()
endfunction()
