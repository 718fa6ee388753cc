#include "schedule/ScheduleModel.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <utility>

#include "platform/RegionalSettings.h"
#include "schedule/RowTexts.h"
#include "schedule/ScheduleView.h"
#include "schedule/ViewText.h"

namespace jorvane::schedule {

namespace {

// The period column keeps the default left alignment; the amounts line up on
// the right. The delegate and the header of Qt 6.4 read the role as an int.
int Alignment(int column) {
  return column == ScheduleModel::PeriodColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                               : int(Qt::AlignRight | Qt::AlignVCenter);
}

// The shade of a row with a note: a pale amber that black text reads on and
// that the selection's colour still covers.
constexpr QRgb kNotedRow = 0xFFFFF1C6;

}  // namespace

std::shared_ptr<const TableRows> ScheduleModel::Rows::Texts() const {
  if (texts) return texts;
  return ScheduleRowTexts(source, monthOffset, batch);
}

ScheduleModel::ScheduleModel(QObject* parent, std::span<const std::u16string_view> captions)
    : QAbstractTableModel(parent),
      captions_(captions.subspan(0, std::min<std::size_t>(captions.size(), kMaxRowCells))) {}

void ScheduleModel::Clear() { SetRows(0, {}); }

void ScheduleModel::SetRows(std::int32_t rowCount, RowSource source, std::int32_t monthOffset) {
  Show({rowCount, std::move(source), monthOffset, {}});
}

void ScheduleModel::SetSchedule(std::shared_ptr<const Schedule> schedule, std::int32_t monthOffset) {
  if (!schedule) {
    Clear();
    return;
  }
  const std::int32_t count = schedule->RowCount();
  Show({count, [schedule](std::int32_t index) { return schedule->Row(index); }, monthOffset,
        [schedule](std::int32_t first, std::span<ScheduleRow> out) { schedule->FillRows(first, out); }});
}

void ScheduleModel::Show(Rows rows) {
  beginResetModel();
  const bool any = rows.count > 0 && (rows.source || rows.texts);
  rows_ = any ? std::move(rows) : Rows{};
  texts_ = any ? rows_.Texts() : nullptr;
  cachedIndex_ = -1;
  endResetModel();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.count; }

int ScheduleModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(captions_.size());
}

const RowCells& ScheduleModel::FetchTexts(std::int32_t index, char16_t sep) const {
  if (index != cachedIndex_ || sep != cachedSep_) {
    texts_->Render(index, 1, sep, [this](std::span<const CellText> cells) {
      std::copy_n(cells.begin(), std::min(cells.size(), cachedTexts_.size()), cachedTexts_.begin());
    });
    cachedIndex_ = index;
    cachedSep_ = sep;
  }
  return cachedTexts_;
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.model() != this || index.row() >= rows_.count ||
      index.column() >= columnCount())
    return {};
  switch (role) {
    case Qt::TextAlignmentRole: return Alignment(index.column());
    case Qt::BackgroundRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
      if (!rows_.note) return {};
      const std::u16string note = rows_.note(index.row());
      if (note.empty()) return {};
      return role == Qt::BackgroundRole ? QVariant(QColor::fromRgba(kNotedRow)) : QVariant(ViewText(note));
    }
    case Qt::DisplayRole:
      // The separator is read for every text, so a change of the regional
      // settings shows at the next repaint.
      return ViewText(FetchTexts(index.row(), platform::DecimalSeparator())[index.column()].View());
    default: return {};
  }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return ViewText(captions_[section]);
  if (role == Qt::TextAlignmentRole) return Alignment(section);
  if (role == ScheduleView::kColumnWidthRole) return kColumnPixels[section];
  return {};
}

Qt::ItemFlags ScheduleModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace jorvane::schedule

#include "moc_ScheduleModel.cpp"
