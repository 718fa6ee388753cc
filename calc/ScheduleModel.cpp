/*
 * Feeds the repayment table row by row from a source function, so the model itself holds no more
 * than one row. SetSchedule wraps a schedule in such a source and SetRows installs it inside a
 * model reset; data then fetches the row, keeps it for the neighbouring cells and formats the
 * requested column as text.
 */
#include "calc/ScheduleModel.h"

#include <QString>

#include <utility>

#include "numeric/NumberText.h"
#include "platform/RegionalSettings.h"

namespace jorvane::calc {

namespace {

// Indexed by column number, so the order has to follow the model's column constants.
const char16_t* const kCaptions[ScheduleModel::ColumnCount] = {
    u"期次", u"偿还本息", u"偿还利息", u"偿还本金", u"剩余本金",
};

// The period column keeps the default left alignment; the amounts line up on
// the right. The delegate and the header of Qt 6.4 read the role as an int.
int Alignment(int column) {
  return column == ScheduleModel::PeriodColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                               : int(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

ScheduleModel::ScheduleModel(QObject* parent) : QAbstractTableModel(parent) {}

void ScheduleModel::Clear() { SetRows(0, {}); }

// A count of zero or less, or an empty source, gives an empty table with no source kept; FetchRow
// can therefore call source_ whenever a valid row exists.
void ScheduleModel::SetRows(std::int32_t rowCount, RowSource source) {
  beginResetModel();
  rowCount_ = (rowCount > 0 && source) ? rowCount : 0;
  source_ = rowCount_ > 0 ? std::move(source) : RowSource{};
  // Without this, a row cached from the old source would be shown for the same index of the new
  // one.
  cachedIndex_ = -1;
  endResetModel();
}

void ScheduleModel::SetSchedule(std::shared_ptr<const Schedule> schedule) {
  if (!schedule) {
    Clear();
    return;
  }
  const std::int32_t count = schedule->RowCount();
  // The count is read beforehand because the capture moves the pointer away. The lambda then keeps
  // the schedule alive for as long as the model uses it.
  SetRows(count, [schedule = std::move(schedule)](std::int32_t index) {
    return schedule->Row(index);
  });
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rowCount_;
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

// Drawing one row asks for five cells, and the cache lets them share one fetch. The reference
// holds only until a different index is fetched.
const ScheduleRow& ScheduleModel::FetchRow(std::int32_t index) const {
  if (index != cachedIndex_) {
    cachedRow_ = source_(index);
    cachedIndex_ = index;
  }
  return cachedRow_;
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.model() != this || index.row() >= rowCount_ ||
      index.column() >= ColumnCount)
    return {};
  if (role == Qt::TextAlignmentRole) return Alignment(index.column());
  if (role != Qt::DisplayRole) return {};

  const ScheduleRow& row = FetchRow(index.row());
  if (index.column() == PeriodColumn) return QString::number(row.month);

  double value = 0;
  switch (index.column()) {
    case PaymentColumn: value = row.payment; break;
    case InterestColumn: value = row.interest; break;
    case PrincipalColumn: value = row.principal; break;
    default: value = row.remaining; break;
  }
  // The separator is read for every text, so a change of the regional
  // settings shows at the next repaint.
  return QString::fromStdU16String(numeric::AmountText(value, platform::DecimalSeparator()));
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf16(kCaptions[section]);
  if (role == Qt::TextAlignmentRole) return Alignment(section);
  return {};
}

Qt::ItemFlags ScheduleModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace jorvane::calc
