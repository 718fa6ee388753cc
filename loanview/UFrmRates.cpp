#include "loanview/UFrmRates.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

#include "dialogs/DialogAccessible.h"
#include "dialogs/DialogLayout.h"
#include "forms/FormLook.h"
#include "forms/UTUtils.h"
#include "ledger/RateData.h"
#include "loanview/LoanFields.h"
#include "platform/ErrorHandler.h"

namespace jorvane::loanview {

using jorvane::dialogs::TextTableModel;

namespace {

QString MonthText(int year, int month) {
  return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QStringList LprRow(const ledger::LprLine& l) {
  return {MonthText(l.year, l.month), RateFieldText(l.oneYear), RateFieldText(l.overFiveYears)};
}

std::vector<TextTableModel::Column> LprColumns() {
  return {{QStringLiteral("月份"), 90, Qt::AlignLeft},
          {QStringLiteral("1年期（%）"), 100, Qt::AlignRight},
          {QStringLiteral("5年期以上（%）"), 120, Qt::AlignRight}};
}

jorvane::schedule::ScheduleView* MakeRateTable(QWidget* parent, const char* name, TextTableModel* model) {
  jorvane::schedule::ScheduleView* view = jorvane::dialogs::MakeTable(parent, name);
  view->setModel(model);
  view->setMinimumSize(330, 150);
  return view;
}

}  // namespace

QString TableSource(const char* tableText) {
  // The header's first paragraph names the source; the reports that confirm
  // each line follow it in the file, too long for the window.
  QStringList lines;
  for (const QString& line : QString::fromUtf8(tableText).split(u'\n')) {
    const QString text = line.mid(1).trimmed();
    if (!line.startsWith(u'#') || text.isEmpty()) break;
    lines << text;
  }
  return lines.join(u' ');
}

TFrmRates::TFrmRates(std::vector<ledger::LprLine> lpr, QWidget* parent)
    : QDialog(parent), lines_(std::move(lpr)) {
  jorvane::dialogs::InstallAccessible();
  jorvane::dialogs::SetUpWindow(this, "FrmRates", QStringLiteral("LPR 利率表"));
  setSizeGripEnabled(true);

  auto* lprModel = new TextTableModel(LprColumns(), this);
  std::vector<QStringList> rows;
  for (const ledger::LprLine& l : ledger::LprTable::BuiltIn().Lines()) rows.push_back(LprRow(l));
  lprModel->SetRows(std::move(rows));
  auto* lprView = MakeRateTable(this, "LVLpr", lprModel);
  auto* gjjModel = new TextTableModel({{QStringLiteral("生效日期"), 100, Qt::AlignLeft},
                                       {QStringLiteral("五年以下（%）"), 110, Qt::AlignRight},
                                       {QStringLiteral("五年以上（%）"), 110, Qt::AlignRight}},
                                      this);
  rows.clear();
  for (const ledger::GjjLine& l : ledger::GjjTable::BuiltIn().Lines())
    rows.push_back({QString::fromStdString(l.effective.Text()), RateFieldText(l.upToFiveYears),
                    RateFieldText(l.overFiveYears)});
  gjjModel->SetRows(std::move(rows));
  auto* gjjView = MakeRateTable(this, "LVGjj", gjjModel);
  const auto source = [this](const char* name, const char* text) {
    platform::Label* label = jorvane::dialogs::MakeText(
        this, name, QStringLiteral("来源：") + TableSource(text), forms::FontRole::Note);
    label->setWordWrap(true);
    label->setMaximumWidth(340);
    return label;
  };
  platform::Label* lprSource = source("LblLprSource", ledger::data::kLprTable);
  platform::Label* gjjSource = source("LblGjjSource", ledger::data::kGjjTable);

  ownModel_ = new TextTableModel(LprColumns(), this);
  own_ = MakeRateTable(this, "LVOwnLpr", ownModel_);
  month_ = jorvane::dialogs::MakeEdit(this, "TxtLprMonth");
  month_->setPlaceholderText(QStringLiteral("YYYY-MM"));
  oneYear_ = jorvane::dialogs::MakeEdit(this, "TxtLprOneYear");
  fiveYears_ = jorvane::dialogs::MakeEdit(this, "TxtLprFiveYears");
  error_ = MakeFieldMessage(this, "LblMsgLpr");
  add_ = jorvane::dialogs::MakeButton(this, "BtnAddLpr", QStringLiteral("添加"));
  change_ = jorvane::dialogs::MakeButton(this, "BtnChangeLpr", QStringLiteral("修改"));
  remove_ = jorvane::dialogs::MakeButton(this, "BtnRemoveLpr", QStringLiteral("删除"));
  close_ = jorvane::dialogs::MakeButton(this, "BtnClose", QStringLiteral("关闭"));
  for (QPushButton* b : {add_, change_, remove_}) b->setAutoDefault(false);

  auto* tables = new QGridLayout;
  tables->setHorizontalSpacing(16);
  tables->setVerticalSpacing(4);
  const auto heading = [this](const char* name, const QString& text) {
    return jorvane::dialogs::MakeText(this, name, text);
  };
  tables->addWidget(heading("LblLprHeading", QStringLiteral("LPR（内置）")), 0, 0);
  tables->addWidget(lprView, 1, 0);
  tables->addWidget(lprSource, 2, 0);
  tables->addWidget(heading("LblGjjHeading", QStringLiteral("公积金贷款利率（内置，首套）")), 0, 1);
  tables->addWidget(gjjView, 1, 1);
  tables->addWidget(gjjSource, 2, 1);
  tables->addWidget(heading("LblOwnHeading", QStringLiteral("本文件的 LPR（内置表之后的月份）")), 3, 0, 1, 2);
  tables->addWidget(own_, 4, 0);
  auto* fields = new QGridLayout;
  fields->setVerticalSpacing(4);
  const auto caption = [this](const char* name, const QString& text) {
    return jorvane::dialogs::MakeCaption(this, name, text);
  };
  fields->addWidget(caption("LblLprMonth", QStringLiteral("月份：")), 0, 0);
  fields->addWidget(month_, 0, 1);
  fields->addWidget(caption("LblLprOneYear", QStringLiteral("1年期：")), 1, 0);
  fields->addWidget(oneYear_, 1, 1);
  fields->addWidget(jorvane::dialogs::MakeText(this, "LblLprOneYearUnit", QStringLiteral("%")), 1, 2);
  fields->addWidget(caption("LblLprFiveYears", QStringLiteral("5年期以上：")), 2, 0);
  fields->addWidget(fiveYears_, 2, 1);
  fields->addWidget(jorvane::dialogs::MakeText(this, "LblLprFiveYearsUnit", QStringLiteral("%")), 2, 2);
  fields->addWidget(error_, 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {add_, change_, remove_}) buttons->addWidget(b);
  fields->addLayout(buttons, 4, 0, 1, 3);
  fields->setRowStretch(5, 1);
  tables->addLayout(fields, 4, 1);

  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(16, 16, 16, 16);
  window->addLayout(tables, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(close_);
  window->addSpacing(8);
  window->addLayout(bottom);
  jorvane::dialogs::ChainTabs(
      {lprView, gjjView, own_, month_, oneYear_, fiveYears_, add_, change_, remove_, close_});

  jorvane::dialogs::MakeAccessible({
      .names = {{lprView, QStringLiteral("LPR（内置）")},
                {gjjView, QStringLiteral("公积金贷款利率（内置）")},
                {own_, QStringLiteral("本文件的 LPR")},
                {month_, QStringLiteral("月份（YYYY-MM）")},
                {oneYear_, QStringLiteral("1年期（%）")},
                {fiveYears_, QStringLiteral("5年期以上（%）")}},
      .captioned = {},
      .errors = {{error_, month_}},
      .announced = {},
  });

  connect(add_, &QPushButton::clicked, this, [this] { platform::Guarded([this] { AddLine(false); }); });
  connect(change_, &QPushButton::clicked, this, [this] { platform::Guarded([this] { AddLine(true); }); });
  connect(remove_, &QPushButton::clicked, this, [this] { platform::Guarded([this] { RemoveLine(); }); });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  ShowLines();
  connect(own_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { platform::Guarded([this] { PickLine(); }); });
  month_->setFocus(Qt::OtherFocusReason);
}

void TFrmRates::ShowLines() {
  std::vector<QStringList> rows;
  for (const ledger::LprLine& l : lines_) rows.push_back(LprRow(l));
  ownModel_->SetRows(std::move(rows));
  change_->setEnabled(!lines_.empty());
  remove_->setEnabled(!lines_.empty());
}

void TFrmRates::PickLine() {
  const int row = own_->currentIndex().row();
  if (row < 0 || static_cast<std::size_t>(row) >= lines_.size()) return;
  const QStringList cells = LprRow(lines_[static_cast<std::size_t>(row)]);
  month_->setText(cells[0]);
  oneYear_->setText(cells[1]);
  fiveYears_->setText(cells[2]);
}

void TFrmRates::AddLine(bool replace) {
  const int row = own_->currentIndex().row();
  if (replace && (row < 0 || static_cast<std::size_t>(row) >= lines_.size())) return;
  FieldReader read;
  ledger::LprLine line{};
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^(\\d{4})-(\\d{2})$")).match(month_->text().trimmed());
  const int month = m.hasMatch() ? m.captured(2).toInt() : 0;
  if (!m.hasMatch() || month < 1 || month > 12 || m.captured(1).toInt() < 1) {
    read.Fail(month_, error_, forms::TUtils::InvalidInputMessage);
  } else {
    line.year = m.captured(1).toInt();
    line.month = month;
  }
  // One message for the three fields, the same for each; a field that reads
  // does not take it away from one that did not.
  const bool monthFailed = read.Failed();
  const auto oneYear = read.Rate(oneYear_, error_);
  const auto fiveYears = read.Rate(fiveYears_, error_);
  if (oneYear) line.oneYear = *oneYear;
  if (fiveYears) line.overFiveYears = *fiveYears;
  if (monthFailed || read.Failed()) {
    platform::SetCaption(error_, forms::TUtils::InvalidInputMessage);
    error_->setVisible(true);
    read.FocusFirst();
    return;
  }
  std::vector<ledger::LprLine> lines = lines_;
  if (replace) lines.erase(lines.begin() + row);
  const auto at = std::lower_bound(lines.begin(), lines.end(), line, [](const auto& a, const auto& b) {
    return std::pair(a.year, a.month) < std::pair(b.year, b.month);
  });
  const bool taken = at != lines.end() && at->year == line.year && at->month == line.month;
  const auto& builtIn = ledger::LprTable::BuiltIn().Lines();
  const bool early = !builtIn.empty() &&
                     std::pair(line.year, line.month) <= std::pair(builtIn.back().year, builtIn.back().month);
  if (taken || early) {
    read.Fail(month_, error_,
              early ? QStringLiteral("月份须在内置表的最后一个月（%1）之后")
                          .arg(MonthText(builtIn.back().year, builtIn.back().month))
                    : QStringLiteral("这个月份已有利率"));
    read.FocusFirst();
    return;
  }
  const auto index = at - lines.begin();
  lines.insert(at, line);
  lines_ = std::move(lines);
  ClearFieldMessage(error_);
  ShowLines();
  own_->setCurrentIndex(ownModel_->index(static_cast<int>(index), 0));
}

void TFrmRates::RemoveLine() {
  const int row = own_->currentIndex().row();
  if (row < 0 || static_cast<std::size_t>(row) >= lines_.size()) return;
  lines_.erase(lines_.begin() + row);
  ShowLines();
}

}  // namespace jorvane::loanview

#include "moc_UFrmRates.cpp"
