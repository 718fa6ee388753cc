#include "schedule/ScheduleModel.h"

#include <QString>

#include <utility>

#include "platform/RegionalSettings.h"
#include "schedule/RowTexts.h"

namespace jorvane::calc {

namespace {

// The period column keeps the default left alignment; the amounts line up on
// the right. The delegate and the header of Qt 6.4 read the role as an int.
int Alignment(int column) {
  return column == ScheduleModel::PeriodColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                               : int(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

ScheduleModel::ScheduleModel(QObject* parent) : QAbstractTableModel(parent) {}

void ScheduleModel::Clear() { SetRows(0, {}); }

void ScheduleModel::SetRows(std::int32_t rowCount, RowSource source, std::int32_t monthOffset) {
  beginResetModel();
  rows_.count = (rowCount > 0 && source) ? rowCount : 0;
  rows_.source = rows_.count > 0 ? std::move(source) : RowSource{};
  rows_.batch = {};
  rows_.monthOffset = rows_.count > 0 ? monthOffset : 0;
  cachedIndex_ = -1;
  endResetModel();
}

void ScheduleModel::SetSchedule(std::shared_ptr<const Schedule> schedule, std::int32_t monthOffset) {
  if (!schedule) {
    Clear();
    return;
  }
  const std::int32_t count = schedule->RowCount();
  SetRows(
      count, [schedule](std::int32_t index) { return schedule->Row(index); }, monthOffset);
  rows_.batch = [schedule = std::move(schedule)](std::int32_t first, std::span<ScheduleRow> out) {
    schedule->FillRows(first, out);
  };
}

int ScheduleModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.count; }

int ScheduleModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

const ScheduleRow& ScheduleModel::FetchRow(std::int32_t index) const {
  if (index != cachedIndex_) {
    cachedRow_ = rows_.source(index);
    cachedIndex_ = index;
  }
  return cachedRow_;
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.model() != this || index.row() >= rows_.count ||
      index.column() >= kColumnCount)
    return {};
  if (role == Qt::TextAlignmentRole) return Alignment(index.column());
  if (role != Qt::DisplayRole) return {};

  // The separator is read for every text, so a change of the regional
  // settings shows at the next repaint.
  CellText cell;
  FillCell(FetchRow(index.row()), index.column(), rows_.monthOffset, platform::DecimalSeparator(), cell);
  return QString::fromUtf16(cell.View().data(), static_cast<qsizetype>(cell.View().size()));
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  if (role == Qt::DisplayRole) {
    const std::u16string_view caption = kColumnCaptions[section];
    return QString::fromUtf16(caption.data(), static_cast<qsizetype>(caption.size()));
  }
  if (role == Qt::TextAlignmentRole) return Alignment(section);
  return {};
}

Qt::ItemFlags ScheduleModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace jorvane::calc
