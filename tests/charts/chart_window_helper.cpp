// Started by test_chart_atspi_client.py: the panel with the 50 万元 example
// (240 months at the panel's 3.75 %) calculated and its chart window opened
// from the table's menu entry; ends when the panel is closed.
#include <QAction>
#include <QApplication>

#include "calc/UFrmGjj.h"
#include "tests/support/PanelInput.h"

using jorvane::calc::TFrmGjj;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TFrmGjj panel;
  panel.setWindowTitle(QStringLiteral("Jorvane"));
  panel.show();
  jorvane::testsupport::Calculate(panel, QStringLiteral("50"), QStringLiteral("240"), QStringLiteral("3.75"));
  auto* chart = panel.findChild<QAction*>(QStringLiteral("ActChart"));
  if (chart == nullptr || !chart->isEnabled()) return 2;
  chart->trigger();
  return app.exec();
}
