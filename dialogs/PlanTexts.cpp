#include "dialogs/PlanTexts.h"

#include <algorithm>
#include <utility>

#include "numeric/EventWords.h"
#include "numeric/NumberText.h"
#include "platform/RegionalSettings.h"

namespace jorvane::dialogs {

namespace {

using numeric::PlanEvent;
using numeric::PlanRefused;

QString ChoiceText(numeric::PrepayChoice choice) {
  return QStringView(numeric::ChoiceWords(choice)).toString();
}

// The events after which month index + 1 is the first of a segment.
QString EventsBefore(const numeric::LoanPlan& plan, std::int32_t index) {
  const std::span<const numeric::PlanSegment> segments = plan.Segments();
  const auto it =
      std::lower_bound(segments.begin(), segments.end(), index + 1,
                       [](const numeric::PlanSegment& s, std::int32_t m) { return s.firstMonth < m; });
  if (it == segments.end() || it->firstMonth != index + 1 || it->event < 0) return {};
  return EventText(plan.Events()[static_cast<std::size_t>(it->event)]);
}

}  // namespace

QString NormalText(double x) {
  return QString::fromStdU16String(numeric::NormalForm(numeric::Extended(x), platform::DecimalSeparator()));
}

QString MonthText(std::int32_t month) { return QString::fromStdU16String(numeric::IntegerText(month)); }

QStringList EventCells(const PlanEvent& event) {
  return {MonthText(event.month), event.prepayment ? NormalText(event.prepayment->amount) : QString(),
          event.rate ? NormalText(*event.rate) : QString(),
          event.prepayment ? ChoiceText(event.prepayment->choice) : QString()};
}

QString EventText(const PlanEvent& event) {
  return QString::fromStdU16String(numeric::EventWords(event, platform::DecimalSeparator()));
}

QString RefusalText(const PlanRefused& refused) {
  QString part;
  if (const auto* p = dynamic_cast<const numeric::PartRefused*>(&refused))
    part = p->Part() == numeric::LoanPart::Fund ? QStringLiteral("公积金贷款") : QStringLiteral("商业贷款");
  const QString event = part + QStringLiteral("第 %1 期后的调整无法进行：").arg(MonthText(refused.Month()));
  using Reason = PlanRefused::Reason;
  switch (refused.Why()) {
    case Reason::AfterPayOff:
      return event + QStringLiteral("第 %1 期后已一次还清。").arg(MonthText(refused.Limit()));
    case Reason::NotBeforeLastMonth:
      return event + QStringLiteral("还款计划到第 %1 期就结束了。").arg(MonthText(refused.Limit()));
    case Reason::MonthBeforeFirst: return event + QStringLiteral("期次不在还款期内。");
    case Reason::SameMonth: return event + QStringLiteral("这一期后已有一项调整。");
    case Reason::Empty: return event + QStringLiteral("既没有提前还款金额，也没有新利率。");
    case Reason::BadAmount: return event + QStringLiteral("提前还款金额不正确。");
    case Reason::BadRate: return event + QStringLiteral("新利率不正确。");
    case Reason::TooManyEvents:
      return part + QStringLiteral("最多只能有 %1 项调整。").arg(numeric::LoanPlan::kMaxEvents);
  }
  return event;
}

QString EventCountText(std::size_t events) {
  return events == 0 ? QStringLiteral("无调整") : QStringLiteral("%1 项调整").arg(events);
}

std::u16string FirstMonthNote(const numeric::LoanPlan& plan, std::int32_t index) {
  const QString events = EventsBefore(plan, index);
  return events.isEmpty() ? std::u16string() : (QStringLiteral("调整后首期：") + events).toStdU16String();
}

std::u16string FirstMonthNote(const numeric::CombinedLoan& loan, std::int32_t index) {
  QStringList notes;
  for (const auto& [part, name] : {std::pair{numeric::LoanPart::Fund, QStringLiteral("公积金贷款")},
                                   std::pair{numeric::LoanPart::Commercial, QStringLiteral("商业贷款")}}) {
    const numeric::LoanPlan& plan = loan.Part(part);
    if (index >= plan.RowCount()) continue;
    const QString events = EventsBefore(plan, index);
    if (!events.isEmpty()) notes << name + events;
  }
  return notes.isEmpty() ? std::u16string()
                         : (QStringLiteral("调整后首期：") + notes.join(u'；')).toStdU16String();
}

}  // namespace jorvane::dialogs
