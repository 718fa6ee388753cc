#include "loanview/LedgerModel.h"

#include <QColor>

#include <string>

#include "ledger/CellTexts.h"
#include "schedule/ScheduleView.h"

namespace jorvane::loanview {

namespace {

// Paid rows: a pale green that black text reads on, apart from the amber of
// a plan's noted rows.
constexpr QRgb kPaidRow = 0xFFDDF2DD;

QStringList Texts(const std::vector<std::string>& cells) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(cells.size()));
  for (const std::string& cell : cells) texts << QString::fromStdString(cell);
  return texts;
}

}  // namespace

LedgerModel::LedgerModel(QObject* parent) : QAbstractTableModel(parent) {
  header_ = Texts(ledger::LedgerHeader(false));
}

void LedgerModel::Show(const ledger::LoanLedger& ledger, ledger::Date asOf) {
  beginResetModel();
  header_ = Texts(ledger::LedgerHeader(ledger.parts.size() > 1));
  rows_.clear();
  dates_.clear();
  for (const ledger::LoanLedger::Place place : ledger.Merged()) {
    rows_.push_back(Texts(ledger::LedgerCells(ledger, place)));
    dates_.push_back(ledger.parts[place.part].rows[place.row].date);
  }
  paid_.assign(dates_.size(), false);
  for (std::size_t i = 0; i < dates_.size(); ++i) paid_[i] = dates_[i] <= asOf;
  endResetModel();
}

void LedgerModel::SetAsOf(ledger::Date asOf) {
  for (std::size_t i = 0; i < dates_.size(); ++i) paid_[i] = dates_[i] <= asOf;
  if (!dates_.empty()) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                     {Qt::BackgroundRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
  }
}

void LedgerModel::Clear() {
  beginResetModel();
  rows_.clear();
  dates_.clear();
  paid_.clear();
  endResetModel();
}

bool LedgerModel::IsPaid(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < paid_.size() && paid_[static_cast<std::size_t>(row)];
}

int LedgerModel::NextDueRow() const {
  for (std::size_t i = 0; i < paid_.size(); ++i) {
    if (!paid_[i]) return static_cast<int>(i);
  }
  return -1;
}

int LedgerModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LedgerModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(header_.size());
}

QVariant LedgerModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.model() != this || index.row() >= rowCount() ||
      index.column() >= columnCount())
    return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole: return rows_[row].value(index.column());
    // The delegate of Qt 6.4 reads the role as an int.
    case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole: return paid_[row] ? QVariant(QColor::fromRgba(kPaidRow)) : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: return paid_[row] ? QVariant(QStringLiteral("已还")) : QVariant();
    default: return {};
  }
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return header_[section];
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role == schedule::ScheduleView::kColumnWidthRole) {
    // Dates and amounts as wide as their texts in the table's font; the
    // period and the part narrower, the rate of a split period wider.
    const QString& caption = header_[section];
    if (caption == QStringLiteral("期次") || caption == QStringLiteral("部分")) return 48;
    if (caption == QStringLiteral("日期")) return 96;
    if (caption == QStringLiteral("剩余本金")) return 100;
    if (caption == QStringLiteral("年利率")) return 84;
    if (caption == QStringLiteral("说明")) return 72;
    return 92;
  }
  return {};
}

Qt::ItemFlags LedgerModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace jorvane::loanview

#include "moc_LedgerModel.cpp"
