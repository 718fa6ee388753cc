// Started by test_schedule_export in a process of its own, where the test
// can limit what it may write, drop its rights, or kill it midway:
//   export_helper csv|pdf PATH LOAN MONTHS RATE installments|principal
// calculates the schedule on a panel, exports it to PATH and prints what the
// user would have been told ("Jorvane: ..."), then "progress" once the
// export's progress dialog shows, and "result 1" or "result 0".

#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>

#include "calc/UFrmGjj.h"
#include "platform/ErrorHandler.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 7) return 2;
  jorvane::platform::SetErrorPresenter([](const QString& title, const QString& text) {
    std::printf("%s: %s\n", qPrintable(title), qPrintable(text));
    std::fflush(stdout);
  });
  TFrmGjj panel;
  panel.show();
  panel.TxtLoan->setText(QString::fromLocal8Bit(argv[3]));
  panel.TxtMonths->setText(QString::fromLocal8Bit(argv[4]));
  panel.TxtRate->setText(QString::fromLocal8Bit(argv[5]));
  (qstrcmp(argv[6], "principal") == 0 ? panel.RBtnBenJin : panel.RBtnBenXi)->setChecked(true);
  panel.BtnCalcClick();

  QTimer poll;
  bool announced = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = panel.findChild<QProgressDialog*>(QStringLiteral("ExportProgress"));
    if (!announced && dialog != nullptr && dialog->isVisible()) {
      announced = true;
      std::printf("progress\n");
      std::fflush(stdout);
    }
  });
  poll.start(10);
  const QString path = QString::fromLocal8Bit(argv[2]);
  const bool done = qstrcmp(argv[1], "pdf") == 0 ? panel.ExportPdf(path) : panel.ExportCsv(path);
  std::printf("result %d\n", done ? 1 : 0);
  return done ? 0 : 1;
}
