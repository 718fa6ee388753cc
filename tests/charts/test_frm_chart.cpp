// The chart window from the schedule tables' menus, driven as a user would:
// the entry, one window a table that follows its table (Esc closes it), the
// samples table and the words a screen reader hears, the charts' words whole
// at the default size, pointing at a month (a plan's before and after too),
// an event's marker, pictures read back (PNG pixels counted, SVG by Python's
// XML reader), a failed save, and the charts on the PDF's first page as
// poppler renders and reads it. Run under a comma locale too.
#include <QTest>

#include <QAction>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QValueAxis>

#include <sys/resource.h>
#include <csignal>

#include "calc/UFrmGjj.h"
#include "charts/ChartEntry.h"
#include "charts/ChartView.h"
#include "charts/LoanCharts.h"
#include "charts/UFrmChart.h"
#include "dialogs/UFrmCombined.h"
#include "dialogs/UFrmPlan.h"
#include "dialogs/UFrmPrepay.h"
#include "platform/ImageControl.h"
#include "schedule/ScheduleActions.h"
#include "schedule/ScheduleView.h"
#include "tests/support/FileDialogs.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/NamedChild.h"
#include "tests/support/PanelInput.h"
#include "tests/support/Programs.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/StandIns.h"
#include "tests/support/TableRows.h"

using jorvane::calc::TFrmGjj;
using jorvane::charts::ChartData;
using jorvane::charts::ChartKind;
using jorvane::charts::ChartRow;
using jorvane::charts::TFrmChart;
using jorvane::dialogs::TFrmCombined;
using jorvane::dialogs::TFrmPlan;
using jorvane::dialogs::TFrmPrepay;
using jorvane::testsupport::Calculate;
using jorvane::testsupport::Child;
using jorvane::testsupport::ChooseFile;
using jorvane::testsupport::Output;
using jorvane::testsupport::TableRow;

namespace {

TFrmChart* OpenChart(QWidget& owner) {
  auto* act = owner.findChild<QAction*>("ActChart");
  if (act == nullptr || !act->isEnabled()) return nullptr;
  act->trigger();
  TFrmChart* found = nullptr;
  for (auto* w : owner.window()->findChildren<TFrmChart*>())
    if (w->isVisible()) found = w;
  return found;
}

// A control of the window, found by its object name; the test stops here
// when the window has none of that name and type.
template <typename Control>
Control* Find(const QWidget* w, const char* name) {
  auto* control = w->findChild<Control*>(QLatin1String(name));
  if (control == nullptr) qFatal("%s has no %s", qPrintable(w->objectName()), name);
  return control;
}

// Prepays `amount` 万元 after `month` of the panel's schedule in the
// prepayment dialog, and gives `inside` the chart window of the dialog's
// table. True when all of it ran.
bool InPrepaidChart(TFrmGjj& panel, int month, const QString& amount,
                    const std::function<void(TFrmChart*)>& inside) {
  panel.LVMakvora->setCurrentIndex(panel.LVMakvora->model()->index(month - 1, 0));
  bool finished = false;
  const auto open = [&] { panel.findChild<QAction*>("ActPrepay")->trigger(); };
  const bool opened = jorvane::testsupport::InModal<TFrmPrepay>(open, [&](TFrmPrepay& d) {
    Child<QLineEdit>(d, "TxtAmount")->setText(amount);
    QTest::mouseClick(Child<QPushButton>(d, "BtnCalc"), Qt::LeftButton);
    TFrmChart* w = OpenChart(d);
    QVERIFY(w);
    inside(w);
    finished = !QTest::currentTestFailed();
  });
  return opened && finished;
}

QStringList MenuItems(QMenu* menu) {
  QStringList items;
  for (QAction* a : menu->actions()) items << (a->isSeparator() ? QString("-") : a->objectName());
  return items;
}

// A text of ours with the regional separator (the unit runs under a comma
// locale too).
QString Local(QString text) { return text.replace(u'.', QLocale::system().decimalPoint()); }

// A table row as the pointed line names it.
QString Pointed(const QStringList& row) {
  return QString("期次 %1　偿还本息 %2　偿还利息 %3　偿还本金 %4　剩余本金 %5")
      .arg(row[0], row[1], row[2], row[3], row[4]);
}

// Points at `month` of a chart in the window, low in its plot.
void PointAt(jorvane::charts::ChartView* view, std::int32_t month, std::int32_t lastMonth) {
  QChart* chart = view->chart();
  const auto* y = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
  const QPointF inChart = chart->mapToPosition(
      QPointF(jorvane::charts::MonthPosition(month, lastMonth), y->max() / 10), chart->series().first());
  // Sent to the view itself: under a modal dialog the pointer's window is
  // not always the one on top.
  const QPoint at = view->mapFromScene(chart->mapToScene(inChart));
  QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &move);
}

// The texts that `item` and the items in it draw now (a chart's title, its
// axes' numbers and titles, its legend), each as one line.
QStringList DrawnTexts(const QGraphicsItem* item) {
  QStringList texts;
  for (const QGraphicsItem* child : item->childItems()) {
    if (!child->isVisible()) continue;
    if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(child))
      texts << text->toPlainText().remove(QChar(0x2028)).remove(u'\n');
    texts << DrawnTexts(child);
  }
  return texts;
}

QString Hex(QRgb rgb) { return QString("#%1").arg(rgb & 0xFFFFFF, 6, 16, QChar('0')); }

// Pixels of exactly `rgb` in `area`, and their bounding box.
struct Count {
  qint64 pixels = 0;
  QRect box;
};
Count CountColour(const QImage& image, QRgb rgb, const QRect& area) {
  Count c;
  const QRect within = area.intersected(image.rect());
  for (int y = within.top(); y <= within.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = within.left(); x <= within.right(); ++x) {
      if ((line[x] & 0xFFFFFF) == (rgb & 0xFFFFFF)) {
        ++c.pixels;
        c.box |= QRect(x, y, 1, 1);
      }
    }
  }
  return c;
}

// The plot area of a chart as PaintCharts lays it out in `size`, in the
// picture's pixels, and its axes' ranges.
struct Plot {
  QRect pixels;
  double xMax = 0, yMax = 0;
};
Plot PlotOf(ChartKind kind, const ChartData& data, const QSize& size, double scale) {
  QGraphicsScene scene;
  QChart* chart = jorvane::charts::MakeChart(kind, data).release();
  scene.addItem(chart);
  chart->setGeometry(jorvane::charts::ChartArea(kind, QSizeF(size)));
  const QRectF plot = chart->plotArea().translated(chart->pos());
  Plot p;
  p.pixels = QRect((plot.topLeft() * scale).toPoint(), (plot.size() * scale).toSize()).adjusted(2, 2, -2, -2);
  p.xMax = static_cast<QValueAxis*>(chart->axes(Qt::Horizontal).first())->max();
  p.yMax = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).first())->max();
  return p;
}

// The area under a piecewise linear curve, as a share of the plot.
double Share(const std::vector<QPointF>& points, const Plot& plot) {
  double area = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    area += (points[i].x() - points[i - 1].x()) * (points[i].y() + points[i - 1].y()) / 2;
  return area / (plot.xMax * plot.yMax);
}

double Seen(const QImage& image, QRgb rgb, const Plot& plot) {
  const QRect area = plot.pixels.intersected(image.rect());
  qint64 pixels = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) pixels += (line[x] & 0xFFFFFF) == (rgb & 0xFFFFFF);
  }
  return double(pixels) / (double(area.width()) * area.height());
}

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

}  // namespace

class TestFrmChart : public QObject {
  Q_OBJECT

  QStringList shown_;
  QTemporaryDir dir_;
  jorvane::testsupport::StandIns standIns_;

 private slots:
  void init() { standIns_.Errors(shown_); }
  void cleanup() { standIns_.Restore(); }

  // ActChart follows 打印… on the panel's menu, is on only with a completed
  // schedule, opens one window a table, which follows its table.
  void entryAndWindow() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    QMenu* menu = p.ScheduleMenu()->Menu();
    QCOMPARE(MenuItems(menu),
             (QStringList{"ActCopy", "ActSelectAll", "-", "ActExportCsv", "ActExportPdf", "ActPrint",
                          "ActChart", "-", "ActPrepay", "ActPlan", "ActCombined", "ActLedger"}));
    auto* act = p.findChild<QAction*>("ActChart");
    QCOMPARE(act->text(), QString("图表…"));
    QVERIFY(!act->isEnabled());

    Calculate(p, "10", "12", Local("4.9"), false);
    QVERIFY(act->isEnabled());
    TFrmChart* w = OpenChart(p);
    QVERIFY(w);
    QCOMPARE(w->objectName(), QString("FrmChart"));
    QCOMPARE(w->windowTitle(), QString("还款图表"));
    QVERIFY(w->isWindow() && !w->isModal());
    QVERIFY(w->minimumSize() != w->maximumSize());
    QCOMPARE(w->parentWidget(), p.window());
    QVERIFY(w->Data().has_value());
    QCOMPARE(w->Data()->lastMonth, 12);
    QCOMPARE(OpenChart(p), w);  // the same window again
    QCOMPARE(p.window()->findChildren<TFrmChart*>().size(), 1);

    // A new calculation redraws it; a reset empties it and the entry goes off.
    Calculate(p, "50", "240", Local("3.25"), true);
    QCOMPARE(w->Data()->lastMonth, 240);
    QVERIFY(w->accessibleDescription().contains("利息总额 " + p.TxtInterest->text() + " 元"));
    QVERIFY(Find<QPushButton>(w, "BtnSavePicture")->isEnabled());
    QTest::mouseClick(p.BtnReset, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!act->isEnabled());
    QVERIFY(!w->Data().has_value());
    QVERIFY(!Find<QPushButton>(w, "BtnSavePicture")->isEnabled());
    QCOMPARE(Find<QTableView>(w, "TblSamples")->model()->rowCount(), 0);
    QVERIFY(w->accessibleDescription().contains("没有还款计划"));
    // An overflow leaves no completed schedule to chart.
    Calculate(p, Local("1.7E304"), "10", "360", true);
    QCOMPARE(shown_, QStringList{"Jorvane: Floating point overflow."});
    QVERIFY(!act->isEnabled());
    // Esc closes it, wherever the focus is in it.
    QTest::keyClick(Find<jorvane::charts::ChartView>(w, "ChartRemaining"), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
  }

  // At the window's default size every text of the charts shows whole: the
  // ring's names with their amounts, the axes' numbers (with the regional
  // separator) and titles, amounts from 10^6 yuan in 万元 and from 10^10 in
  // 亿元 with the unit in the axis's title.
  void wordsAtDefaultSize_data() {
    QTest::addColumn<QString>("loan");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("amounts");  // the remaining principal's axis
    QTest::addColumn<QString>("time");
    QTest::addColumn<QStringList>("times");
    QTest::newRow("50 万元, 20 years")
        << "50"
        << "240"
        << "金额（元）" << QStringList{"0", "100000", "500000"} << "年" << QStringList{"0", "5", "20"};
    QTest::newRow("130 万元, 9 years") << "130"
                                       << "108"
                                       << "金额（万元）" << QStringList{"0", "50", "150"} << "年"
                                       << QStringList{Local("0.0"), Local("2.0"), Local("10.0")};
    QTest::newRow("150 亿元, 36 months")
        << Local("1.5E6") << "36"
        << "金额（亿元）" << QStringList{"0", "50", "150"} << "期" << QStringList{"0", "10", "30"};
  }
  void wordsAtDefaultSize() {
    QFETCH(QString, loan);
    QFETCH(QString, months);
    QFETCH(QString, unit);
    QFETCH(QStringList, amounts);
    QFETCH(QString, time);
    QFETCH(QStringList, times);
    TFrmGjj p;
    p.show();
    Calculate(p, loan, months, Local("4.9"), false);
    TFrmChart* w = OpenChart(p);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const auto closing = qScopeGuard([w] { w->close(); });
    QChart* remaining = Find<jorvane::charts::ChartView>(w, "ChartRemaining")->chart();
    QCOMPARE(static_cast<QValueAxis*>(remaining->axes(Qt::Vertical).first())->titleText(), unit);
    const QStringList drawn = DrawnTexts(remaining);
    for (const QString& text : amounts + times + QStringList{unit, time})
      QVERIFY2(drawn.contains(text), qPrintable(text + " not in " + drawn.join(u'|')));
    for (jorvane::charts::ChartView* view : {Find<jorvane::charts::ChartView>(w, "ChartRemaining"),
                                             Find<jorvane::charts::ChartView>(w, "ChartPayments"),
                                             Find<jorvane::charts::ChartView>(w, "ChartShare")}) {
      for (const QString& text : DrawnTexts(view->chart()))
        QVERIFY2(!text.contains(u'…') && !text.isEmpty(), qPrintable(view->objectName() + ": " + text));
    }
    // The ring's legend: each slice's whole name, as the slice has it.
    QChart* share = Find<jorvane::charts::ChartView>(w, "ChartShare")->chart();
    const auto* ring = qobject_cast<QPieSeries*>(share->series().first());
    QStringList names;
    for (const QPieSlice* slice : ring->slices()) names << slice->label();
    QCOMPARE(names.size(), 2);
    QCOMPARE(DrawnTexts(share->legend()), names);
  }

  // The window opens over its table and all of it inside the screen's free
  // area, made smaller where it would not fit (the offscreen screen is
  // 800 x 600, less than the window's 900 x 680).
  void opensOverItsTable() {
    TFrmGjj p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    Calculate(p, "50", "240", Local("3.25"), false);
    TFrmChart* w = OpenChart(p);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect available = w->screen()->availableGeometry();
    QVERIFY2(available.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(w->x())
                                                                    .arg(w->y())
                                                                    .arg(w->frameGeometry().width())
                                                                    .arg(w->frameGeometry().height())));
    QVERIFY(w->geometry().contains(p.LVMakvora->mapToGlobal(p.LVMakvora->rect().center())));
    w->close();
  }

  // The samples as a table under the five captions, each row the panel
  // table's own at that month, and the words of the whole picture.
  void samplesAndDescription() {
    TFrmGjj p;
    p.show();
    Calculate(p, "50", "2400", Local("3.25"), false);
    TFrmChart* w = OpenChart(p);
    QVERIFY(w);
    const QAbstractItemModel* model = Find<QTableView>(w, "TblSamples")->model();
    QStringList captions;
    for (int c = 0; c < model->columnCount(); ++c)
      captions << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(captions, (QStringList{"期次", "偿还本息", "偿还利息", "偿还本金", "剩余本金"}));
    QCOMPARE(model->rowCount(), 2000);
    QCOMPARE(Find<QTableView>(w, "TblSamples")->accessibleName(), QString("图表数据"));
    for (const int i : {0, 1, 999, 1998, 1999}) {
      const QStringList row = TableRow(Find<QTableView>(w, "TblSamples"), i);
      QCOMPARE(row, TableRow(p.LVMakvora, row[0].toInt() - 1));
    }
    QCOMPARE(TableRow(Find<QTableView>(w, "TblSamples"), 1999)[0], QString("2400"));
    const ChartData& data = *w->Data();
    const QString description = w->accessibleDescription();
    QCOMPARE(description, data.Description(QLocale::system().decimalPoint().at(0).unicode()));
    QVERIFY(description.contains("利息总额 " + p.TxtInterest->text() + " 元"));
    QVERIFY(description.contains(QString("从第 %1 期起本金多于利息").arg(*data.crossover)));
    for (const int m : {600, 1200, 1800})
      QVERIFY2(description.contains(QString("第 %1 期后 %2 元").arg(m).arg(TableRow(p.LVMakvora, m - 1)[4])),
               qPrintable(description));
    QCOMPARE(Find<QLabel>(w, "LblSummary")->text(), description);
    w->close();
  }

  // Pointing at the payments chart shows the month's row as the table does.
  void pointing() {
    TFrmGjj p;
    p.show();
    Calculate(p, "50", "240", Local("3.25"), false);
    TFrmChart* w = OpenChart(p);
    QVERIFY(w);
    w->resize(900, 700);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    jorvane::charts::ChartView* view = Find<jorvane::charts::ChartView>(w, "ChartPayments");
    QChart* chart = view->chart();
    // The charts stay where they are under the pointer.
    const QSize charts = Find<QWidget>(w, "ChartsPage")->size();
    for (const int month : {1, 84, 240}) {
      // The month's place on the axis (years beyond 60 months), halfway up.
      const QPointF inChart = chart->mapToPosition(QPointF(month / 12.0, 100), chart->series().first());
      const QPoint at = view->mapFromScene(chart->mapToScene(inChart));
      QTest::mouseMove(view->viewport(), at);
      QTRY_VERIFY(!Find<QLabel>(w, "LblPointed")->text().isEmpty());
      const QStringList row = TableRow(p.LVMakvora, month - 1);
      QCOMPARE(Find<QLabel>(w, "LblPointed")->text(), Pointed(row));
      QCoreApplication::sendPostedEvents();
      QCOMPARE(Find<QWidget>(w, "ChartsPage")->size(), charts);
      Find<QLabel>(w, "LblPointed")->clear();
    }
    w->close();
  }

  // A prepaid loan of 9000 亿元 at the window's default width: the pointed
  // month, after and before, shows whole in its line.
  void pointedLineHoldsLongAmounts() {
    TFrmGjj p;
    p.show();
    Calculate(p, "90000000", "360", Local("4.9"), false);
    QVERIFY(InPrepaidChart(p, 12, "1000", [&](TFrmChart* w) {
      QVERIFY(w->Data()->hasBefore);
      w->resize(900, 680);
      QVERIFY(QTest::qWaitForWindowExposed(w));
      auto* line = Find<QLabel>(w, "LblPointed");
      PointAt(Find<jorvane::charts::ChartView>(w, "ChartPayments"), 13, w->Data()->beforeLastMonth);
      QTRY_VERIFY(line->text().startsWith("调整后：期次 13　"));
      QVERIFY(line->text().contains("\n调整前：期次 13　偿还本息 " + TableRow(p.LVMakvora, 12)[1]));
      QVERIFY2(line->sizeHint().width() <= line->width(),
               qPrintable(QString("%1 > %2").arg(line->sizeHint().width()).arg(line->width())));
    }));
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }

  // A PNG at twice the screen's density, each series' colour over its share
  // of the chart; an SVG that Python's XML reader takes, one path a series.
  void savedPictures_data() {
    QTest::addColumn<bool>("prepaid");
    QTest::newRow("the panel's schedule") << false;
    QTest::newRow("a prepayment, before and after") << true;
  }
  void savedPictures() {
    QFETCH(bool, prepaid);
    TFrmGjj p;
    p.show();
    Calculate(p, "50", "240", Local("3.75"), false);
    QString png = dir_.filePath("chart.png"), svg = dir_.filePath("chart.svg"), offered;
    QFile::remove(png);  // the file dialog would ask before replacing it
    std::optional<ChartData> data;
    QSize size;
    const auto save = [&](TFrmChart* w) {
      w->resize(900, 700);
      QVERIFY(QTest::qWaitForWindowExposed(w));
      size = w->PictureSize();
      data = *w->Data();
      offered = ChooseFile(png, [&] {
                  QTest::mouseClick(Find<QPushButton>(w, "BtnSavePicture"), Qt::LeftButton);
                }).offered;
      QVERIFY(w->SavePicture(svg));
      w->close();
    };
    if (prepaid) {
      p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(35, 0));
      QTimer::singleShot(0, &p, [&] {
        auto* d = qobject_cast<TFrmPrepay*>(QApplication::activeModalWidget());
        QVERIFY(d);
        const auto closing = qScopeGuard([d] { d->close(); });  // also when a check fails
        Child<QLineEdit>(*d, "TxtAmount")->setText("10");
        QTest::mouseClick(Child<QPushButton>(*d, "BtnCalc"), Qt::LeftButton);
        TFrmChart* w = OpenChart(*d);
        QVERIFY(w);
        QVERIFY(w->Data()->hasBefore);
        QVERIFY(w->accessibleDescription().contains(
            "调整后节省利息 " + Child<QLineEdit>(*d, "TxtSavedInterest")->text() + " 元"));
        save(w);
      });
      p.findChild<QAction*>("ActPrepay")->trigger();
    } else {
      save(OpenChart(p));
    }
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    QVERIFY(data.has_value());
    QCOMPARE(offered, prepaid ? QString("还款计划_50万_240期_第36期后提前还款10万_图表.png")
                              : QString("还款计划_50万_240期_图表.png"));

    QImage image(png);
    QCOMPARE(image.size(), size * 2);
    const double scale = 2;
    // Each area series covers the share of its plot that the area under its
    // samples does (on the axes' scales), counted from its pixels.
    const std::int32_t last = std::max(data->lastMonth, data->beforeLastMonth);
    const auto x = [&](std::int32_t month) { return jorvane::charts::MonthPosition(month, last); };
    const auto check = [&](QRgb rgb, const std::vector<QPointF>& points, const Plot& plot, double hidden) {
      const double seen = Seen(image, rgb, plot), expected = Share(points, plot) - hidden;
      QVERIFY2(seen > 0.02 && std::fabs(seen - expected) < 0.02,
               qPrintable(QString("%1: %2 against %3").arg(Hex(rgb)).arg(seen).arg(expected)));
    };
    const Plot remainingPlot = PlotOf(ChartKind::Remaining, *data, size, scale);
    const auto remainingOf = [&](const std::vector<ChartRow>& rows) {
      std::vector<QPointF> points{{0, jorvane::charts::Yuan(data->principal)}};
      for (const ChartRow& r : rows) points.push_back({x(r.month), jorvane::charts::Yuan(r.remaining)});
      return points;
    };
    check(jorvane::charts::kRemainingColour, remainingOf(data->samples), remainingPlot, 0);
    if (prepaid) {
      // The loan without the change shows where it lies above the one with it.
      check(jorvane::charts::kBeforeColour, remainingOf(data->beforeSamples), remainingPlot,
            Share(remainingOf(data->samples), remainingPlot));
    }
    const Plot paymentsPlot = PlotOf(ChartKind::Payments, *data, size, scale);
    std::vector<QPointF> interest, principal;
    for (const ChartRow& r : data->samples) {
      interest.push_back({x(r.month), jorvane::charts::Yuan(r.interest)});
      principal.push_back({x(r.month), jorvane::charts::Yuan(r.principal)});
    }
    check(jorvane::charts::kInterestColour, interest, paymentsPlot, 0);
    check(jorvane::charts::kPrincipalColour, principal, paymentsPlot, 0);
    const auto area = [&](ChartKind kind) {
      const QRectF r = jorvane::charts::ChartArea(kind, QSizeF(size));
      return QRect((r.topLeft() * scale).toPoint(), (r.size() * scale).toSize());
    };
    // The ring: the interest's share of it.
    const Count ringInterest = CountColour(image, jorvane::charts::kInterestColour, area(ChartKind::Share));
    const Count ringPrincipal = CountColour(image, jorvane::charts::kPrincipalColour, area(ChartKind::Share));
    const double ring = double(ringInterest.pixels) / double(ringInterest.pixels + ringPrincipal.pixels);
    QVERIFY2(std::fabs(ring - data->InterestShare()) < 0.02,
             qPrintable(QString("%1 against %2").arg(ring).arg(data->InterestShare())));

    // The SVG, read by Python's XML reader: one path for each area series
    // and each slice of the ring.
    const QJsonObject paths = QJsonDocument::fromJson(Output("python3", {SVG_PATHS_SCRIPT, svg}))
                                  .object()
                                  .value("paths")
                                  .toObject();
    QCOMPARE(paths.value(Hex(jorvane::charts::kRemainingColour)).toInt(), 1);
    QCOMPARE(paths.value(Hex(jorvane::charts::kBeforeColour)).toInt(), prepaid ? 1 : 0);
    QCOMPARE(paths.value(Hex(jorvane::charts::kInterestColour)).toInt(), 2);   // the stacked area, the slice
    QCOMPARE(paths.value(Hex(jorvane::charts::kPrincipalColour)).toInt(), 2);  // the same
  }

  // A save that fails (the file-size limit a full disk gives, a missing
  // folder) says why, and the old file stays as it was.
  void failedSave() {
    TFrmGjj p;
    p.show();
    Calculate(p, "50", "240", Local("3.25"), false);
    TFrmChart* w = OpenChart(p);
    QVERIFY(w);
    for (const char* suffix : {"png", "svg"}) {
      const QString path = dir_.filePath(QString("old.") + suffix);
      WriteFile(path, "old picture");
      shown_.clear();
      rlimit before{};
      QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
      const auto previous = std::signal(SIGXFSZ, SIG_IGN);
      rlimit small = before;
      small.rlim_cur = 4096;
      QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
      const bool saved = w->SavePicture(path);
      QCOMPARE(setrlimit(RLIMIT_FSIZE, &before), 0);
      std::signal(SIGXFSZ, previous);
      QVERIFY(!saved);
      QCOMPARE(shown_.size(), 1);
      QCOMPARE(
          shown_[0],
          QString("Jorvane: 无法保存文件“%1”：文件超出了系统允许的大小。原有的文件保持原样。").arg(path));
      QCOMPARE(Contents(path), QByteArray("old picture"));
      QCOMPARE(
          QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).filter(QString("old.") + suffix).size(), 1);
    }
    shown_.clear();
    const QString missing = dir_.filePath("no such folder/chart.png");
    QVERIFY(!w->SavePicture(missing));
    QCOMPARE(shown_, QStringList{QString("Jorvane: 无法保存文件“%1”：文件夹不存在。").arg(missing)});
    w->close();
  }

  // The marker of an event after the first month lies on the plot's corner:
  // it is drawn whole inside the plot, at most its radius from its place,
  // at any size of the window.
  void eventMarkerWhole() {
    TFrmGjj p;
    p.show();
    Calculate(p, "50", "240", Local("3.25"), false);
    QVERIFY(InPrepaidChart(p, 1, "10", [&](TFrmChart* w) {
      const auto closing = qScopeGuard([w] { w->close(); });
      const ChartData& data = *w->Data();
      QCOMPARE(data.events.size(), std::size_t{1});
      QCOMPARE(data.samples.front().month, 1);
      const QPointF place(jorvane::charts::MonthPosition(1, std::max(data.lastMonth, data.beforeLastMonth)),
                          jorvane::charts::Yuan(data.samples.front().remaining));
      for (const QSize size : {QSize(), QSize(1400, 900), QSize(500, 400)}) {
        if (size.isValid()) w->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
        QChart* chart = Find<jorvane::charts::ChartView>(w, "ChartRemaining")->chart();
        QScatterSeries* marks = nullptr;
        for (QAbstractSeries* s : chart->series())
          if (auto* m = qobject_cast<QScatterSeries*>(s)) marks = m;
        QVERIFY(marks != nullptr && marks->count() == 1);
        const double r = marks->markerSize() / 2;
        const QPointF drawn = chart->mapToPosition(marks->at(0), marks);
        const QRectF disc(drawn - QPointF(r, r), QSizeF(2 * r, 2 * r));
        QVERIFY2(chart->plotArea().contains(disc), qPrintable(QString("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                                  .arg(disc.x())
                                                                  .arg(disc.y())
                                                                  .arg(disc.width())
                                                                  .arg(disc.height())
                                                                  .arg(chart->plotArea().x())
                                                                  .arg(chart->plotArea().y())
                                                                  .arg(chart->plotArea().width())
                                                                  .arg(chart->plotArea().height())));
        const QPointF moved = drawn - chart->mapToPosition(place, marks);
        const double most = r + marks->pen().widthF() + 0.01;
        QVERIFY(std::fabs(moved.x()) <= most && std::fabs(moved.y()) <= most);
      }
    }));
  }

  // The PDF's first page shows the three charts under the totals (poppler
  // renders it and the series' colours are found on it); the other pages
  // hold the table alone.
  void pdfFirstPage() {
    TFrmGjj p;
    p.show();
    Calculate(p, "50", "240", Local("3.1"), false);
    const QString pdf = dir_.filePath("schedule.pdf");
    QVERIFY(p.ExportPdf(pdf));
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
    for (const int page : {1, 2}) {
      const QString stem = dir_.filePath(QString("page%1").arg(page));
      Output("pdftoppm", {"-png", "-r", "150", "-f", QString::number(page), "-l", QString::number(page),
                          "-singlefile", pdf, stem});
      const QImage image(stem + ".png");
      QVERIFY(!image.isNull());
      for (const QRgb rgb : {jorvane::charts::kRemainingColour, jorvane::charts::kInterestColour,
                             jorvane::charts::kPrincipalColour}) {
        const Count c = CountColour(image, rgb, image.rect());
        if (page == 1) {
          QVERIFY2(c.pixels > 500, qPrintable(Hex(rgb) + QString(" %1").arg(c.pixels)));
          // Under the totals: below the page's head, above its lower part.
          QVERIFY(c.box.top() > image.height() / 10 && c.box.bottom() < image.height() * 6 / 10);
        } else {
          QCOMPARE(c.pixels, 0);
        }
      }
    }
    // The totals above them, the table's first months after them.
    const QString text = QString::fromUtf8(Output("pdftotext", {"-f", "1", "-l", "1", pdf, "-"}));
    QVERIFY(text.contains("利息总额：" + p.TxtInterest->text()));
    QVERIFY(text.indexOf("利息总额") < text.indexOf(TableRow(p.LVMakvora, 0)[4]));
    // The charts' words are text on the page, each whole: the titles, both
    // amount axes' and both year axes' titles, and their numbers.
    const QStringList words = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const char* word : {"每期还款构成", "本息比例", "500000", "400000", "300000", "200000", "100000",
                             "3000", "2000", "1000", "0", "5", "10", "15", "20"})
      QVERIFY2(words.contains(word), qPrintable(word));
    QCOMPARE(words.count("金额（元）"), 2);
    QCOMPARE(words.count("年"), 2);
    QVERIFY2(!text.contains(u'…'), qPrintable(text));
  }

  // The prepayment dialog's own table has the entry too; its window shows
  // the loan before and after, and follows a new amount.
  void prepaymentWindow() {
    TFrmGjj p;
    p.show();
    Calculate(p, "10", "12", Local("4.9"), false);
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(3, 0));
    bool checked = false;
    QTimer::singleShot(0, &p, [&] {
      auto* d = qobject_cast<TFrmPrepay*>(QApplication::activeModalWidget());
      QVERIFY(d);
      const auto closing = qScopeGuard([d] { d->close(); });  // also when a check fails
      QCOMPARE(MenuItems(d->ScheduleMenu()->Menu()),
               (QStringList{"ActCopy", "ActSelectAll", "-", "ActExportCsv", "ActExportPdf", "ActPrint",
                            "ActChart", "-", "ActLedger"}));
      QVERIFY(!d->findChild<QAction*>("ActChart")->isEnabled());
      Child<QLineEdit>(*d, "TxtAmount")->setText("3");
      QTest::mouseClick(Child<QPushButton>(*d, "BtnCalc"), Qt::LeftButton);
      TFrmChart* w = OpenChart(*d);
      QVERIFY(w);
      QVERIFY(!w->isModal() && w->isVisible());
      const ChartData& data = *w->Data();
      QVERIFY(data.hasBefore);
      QCOMPARE(data.lastMonth, 9);
      QCOMPARE(data.beforeLastMonth, 12);
      QCOMPARE(data.events.size(), std::size_t{1});
      QCOMPARE(data.events[0].text, QString("第 4 期后提前还款 3 万元（缩短还款期限）"));
      QVERIFY(w->accessibleDescription().contains(Local("调整后节省利息 783.78 元")));
      QCOMPARE(Child<QLineEdit>(*d, "TxtSavedInterest")->text(), Local("783.78"));
      // 减少每月还款: the window follows the dialog's new months.
      Child<QRadioButton>(*d, "RBtnLower")->setChecked(true);
      QTest::mouseClick(Child<QPushButton>(*d, "BtnCalc"), Qt::LeftButton);
      QCOMPARE(w->Data()->lastMonth, 12);
      QVERIFY(w->accessibleDescription().contains(Local("调整后节省利息 553.87 元")));
      checked = true;
    });
    p.findChild<QAction*>("ActPrepay")->trigger();
    QVERIFY(checked);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }

  // The plan window's table: the plan against the loan without events, both
  // events marked, the samples its rows; it follows a second calculation.
  void planWindow() {
    TFrmGjj p;
    p.show();
    Calculate(p, "10", "12", Local("4.9"), false);
    p.LVMakvora->setCurrentIndex(p.LVMakvora->model()->index(3, 0));
    bool checked = false;
    QVERIFY(jorvane::testsupport::InModal<TFrmPlan>(
        [&] { p.findChild<QAction*>("ActPlan")->trigger(); },
        [&](TFrmPlan& d) {
          QVERIFY(!d.findChild<QAction*>("ActChart")->isEnabled());
          Child<QLineEdit>(d, "TxtEventAmount")->setText("3");
          QTest::mouseClick(Child<QPushButton>(d, "BtnAddEvent"), Qt::LeftButton);
          Child<QLineEdit>(d, "TxtEventMonth")->setText("6");
          Child<QLineEdit>(d, "TxtEventRate")->setText(Local("3.1"));
          QTest::mouseClick(Child<QPushButton>(d, "BtnAddEvent"), Qt::LeftButton);
          QTest::mouseClick(Child<QPushButton>(d, "BtnCalc"), Qt::LeftButton);
          TFrmChart* w = OpenChart(d);
          QVERIFY(w);
          const ChartData& data = *w->Data();
          QVERIFY(data.hasBefore);
          QCOMPARE(QString::number(data.lastMonth), Child<QLineEdit>(d, "TxtNewEnd")->text());
          QCOMPARE(data.beforeLastMonth, 12);
          QCOMPARE(data.events.size(), std::size_t{2});
          QCOMPARE(data.events[0].month, 4);
          QCOMPARE(data.events[1].month, 6);
          QVERIFY2(w->accessibleDescription().contains(
                       "调整后节省利息 " + Child<QLineEdit>(d, "TxtSavedInterest")->text() + " 元"),
                   qPrintable(w->accessibleDescription()));
          QCOMPARE(data.events[1].text, Local("第 6 期后年利率改为 3.1%"));
          for (int i = 0; i < Find<QTableView>(w, "TblSamples")->model()->rowCount(); ++i) {
            const QStringList row = TableRow(Find<QTableView>(w, "TblSamples"), i);
            QCOMPARE(row, TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPlan"), row[0].toInt() - 1));
          }
          // Pointing at a month shows it in the plan and in the loan without
          // its events, each as its table shows it.
          w->resize(900, 700);
          QVERIFY(QTest::qWaitForWindowExposed(w));
          for (jorvane::charts::ChartView* view : {Find<jorvane::charts::ChartView>(w, "ChartRemaining"),
                                                   Find<jorvane::charts::ChartView>(w, "ChartPayments")}) {
            Find<QLabel>(w, "LblPointed")->clear();
            PointAt(view, 5, 12);
            QTRY_VERIFY(!Find<QLabel>(w, "LblPointed")->text().isEmpty());
            const QStringList after = TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVPlan"), 4),
                              before = TableRow(p.LVMakvora, 4);
            QVERIFY(after[4] != before[4]);
            QCOMPARE(Find<QLabel>(w, "LblPointed")->text(),
                     "调整后：" + Pointed(after) + "\n调整前：" + Pointed(before));
          }
          // Without the rate change: the window follows the table.
          Child<jorvane::schedule::ScheduleView>(d, "LVEvents")
              ->setCurrentIndex(Child<jorvane::schedule::ScheduleView>(d, "LVEvents")->model()->index(1, 0));
          QTest::mouseClick(Child<QPushButton>(d, "BtnRemoveEvent"), Qt::LeftButton);
          QTest::mouseClick(Child<QPushButton>(d, "BtnCalc"), Qt::LeftButton);
          QCOMPARE(w->Data()->events.size(), std::size_t{1});
          QVERIFY(w->accessibleDescription().contains(Local("调整后节省利息 783.78 元")));
          checked = true;
        }));
    QVERIFY(checked);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }

  // The combined loan's table: its months to the later part's end, the
  // samples the first five columns of its rows.
  void combinedWindow() {
    TFrmGjj p;
    p.show();
    Calculate(p, "10", "12", Local("4.9"), false);
    bool checked = false;
    QVERIFY(jorvane::testsupport::InModal<TFrmCombined>(
        [&] { p.findChild<QAction*>("ActCombined")->trigger(); },
        [&](TFrmCombined& d) {
          QVERIFY(!d.findChild<QAction*>("ActChart")->isEnabled());
          Child<QLineEdit>(d, "TxtBizLoan")->setText("20");
          Child<QLineEdit>(d, "TxtBizMonths")->setText("24");
          Child<QLineEdit>(d, "TxtBizRate")->setText(Local("4.2"));
          QTest::mouseClick(Child<QPushButton>(d, "BtnCalc"), Qt::LeftButton);
          TFrmChart* w = OpenChart(d);
          QVERIFY(w);
          const ChartData& data = *w->Data();
          QVERIFY(!data.hasBefore);
          QCOMPARE(data.lastMonth, 24);
          QCOMPARE(Child<QLineEdit>(d, "TxtLastMonth")->text(), QString("24"));
          QVERIFY(w->accessibleDescription().contains("利息总额 " +
                                                      Child<QLineEdit>(d, "TxtInterest")->text() + " 元"));
          QCOMPARE(Find<QTableView>(w, "TblSamples")->model()->rowCount(), 24);
          for (int i = 0; i < 24; ++i)
            QCOMPARE(TableRow(Find<QTableView>(w, "TblSamples"), i),
                     TableRow(Child<jorvane::schedule::ScheduleView>(d, "LVCombined"), i).mid(0, 5));
          checked = true;
        }));
    QVERIFY(checked);
    QVERIFY2(shown_.isEmpty(), qPrintable(shown_.join('\n')));
  }
};

JORVANE_QTEST_MAIN(TestFrmChart)
#include "test_frm_chart.moc"
