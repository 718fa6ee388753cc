// Started by test_schedule_export in a process of its own, where the test
// can limit what it may write, drop its rights, or kill it midway:
//   export_helper csv|pdf PATH LOAN MONTHS RATE installments|principal
// calculates the schedule on a panel, exports it to PATH and prints what the
// user would have been told ("Jorvane: ..."), then "progress" once the
// export's progress dialog shows, and "result 1" or "result 0".

#include <QApplication>
#include <QProgressDialog>

#include <cstdio>

#include "calc/UFrmGjj.h"
#include "tests/support/PanelInput.h"
#include "tests/support/ProgressWatch.h"
#include "tests/support/StandIns.h"

using jorvane::calc::TFrmGjj;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 7) return 2;
  jorvane::testsupport::StandIns standIns;
  standIns.Errors([](const QString& title, const QString& text) {
    std::printf("%s: %s\n", qPrintable(title), qPrintable(text));
    std::fflush(stdout);
  });
  TFrmGjj panel;
  panel.show();
  jorvane::testsupport::Calculate(panel, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                                  QString::fromLocal8Bit(argv[5]), qstrcmp(argv[6], "principal") == 0);

  bool announced = false;
  const auto announce = [&](QProgressDialog&) {
    if (announced) return;
    announced = true;
    std::printf("progress\n");
    std::fflush(stdout);
  };
  const QString path = QString::fromLocal8Bit(argv[2]);
  bool done = false;
  jorvane::testsupport::WatchProgress(&panel, QStringLiteral("ExportProgress"), announce, [&] {
    done = qstrcmp(argv[1], "pdf") == 0 ? panel.ExportPdf(path) : panel.ExportCsv(path);
  });
  std::printf("result %d\n", done ? 1 : 0);
  return done ? 0 : 1;
}
