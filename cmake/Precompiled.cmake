# Qt's headers, compiled once. Every source built on Qt Widgets parses a few
# hundred thousand lines of them before its own first line; that was most of
# the test command's compile time. Two precompiled headers of the same Qt
# classes are made, each in a small target of its own, and every target that
# links Qt Widgets takes one of them (REUSE_FROM) instead of making its own:
#
#   jorvane_qt_pch      at the build's optimisation: libraries, the program,
#                       helper programs
#   jorvane_qttest_pch  at the test programs' (cmake/JorvaneTests.cmake): the
#                       Qt Test programs
#
# GCC uses a precompiled header only where the macros it tests are defined
# alike (and where __OPTIMIZE__ is, hence two), and refuses it otherwise
# (-Winvalid-pch, an error in the test command's builds). Qt's module headers
# test none of the QT_*_LIB macros, so one header serves targets of any
# modules. Qt Test is left out: its headers test the QT_*_LIB macros and the
# folders that Qt6::Test defines for each program (QT_TESTCASE_BUILDDIR and
# QT_TESTCASE_SOURCEDIR, for QFINDTESTDATA), which differ from one program to
# the next; each test program parses Qt Test itself.
#
# On two cores the sanitizer build (every source on its own) took 52 s with
# them and 110 s without; the normal build, whose libraries compile as one
# source each, 57 s and 62 s.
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
  _jorvane_add_pch(jorvane_qt_pch "")
endfunction()

# After find_package(Qt6 ... Test), with the test programs' options.
function(jorvane_add_qttest_pch)
  _jorvane_add_pch(jorvane_qttest_pch "${JORVANE_TEST_COMPILE_OPTIONS}")
endfunction()

# A header's own target makes the header and nothing else (no moc); its one
# source is there because CMake makes the header only for a target that
# uses it. It links Qt Widgets alone, and reaches the other modules' headers
# by their folders: GCC also refuses a header made with a macro that a
# target does not define.
function(_jorvane_add_pch target options)
  if(NOT JORVANE_PRECOMPILED_HEADERS)
    return()
  endif()
  add_library(${target} OBJECT ${JORVANE_SOURCE_ROOT}/cmake/precompiled.cpp)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_compile_options(${target} PRIVATE ${options})
  target_link_libraries(${target} PRIVATE Qt6::Widgets jorvane_numeric jorvane_warnings)
  foreach(module IN ITEMS Qt6::Network Qt6::Svg Qt6::PrintSupport)
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_precompile_headers(${target} PRIVATE ${JORVANE_QT_PCH_HEADERS})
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
# takes a precompiled header: a Qt Test program (marked by jorvane_add_test)
# the one at the tests' level, any other the plain one. A precompiled header
# comes before the source's first line, so a macro the source defines
# cannot reach it.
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
      if(test_program AND TARGET jorvane_qttest_pch)
        target_precompile_headers(${target} REUSE_FROM jorvane_qttest_pch)
      else()
        target_precompile_headers(${target} REUSE_FROM jorvane_qt_pch)
      endif()
    endforeach()
  endwhile()
endfunction()
