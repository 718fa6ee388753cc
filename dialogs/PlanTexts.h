#pragma once
// What a plan's events say in words, alike in the event list, the marked
// months of a plan's table, the pages and the boxes that refuse an event.
// Numbers are written as the panel's fields show them (normal forms), with
// the regional decimal separator.
//
//   {36, PlanPrepayment{10, ShortenTerm}, 3.1}
//     EventCells  -> "36", "10", "3.1", "缩短还款期限"
//     EventText   -> "第 36 期后提前还款 10 万元（缩短还款期限），年利率改为 3.1%"
//   PlanRefused(AfterPayOff, 1, 60, 36)
//     RefusalText -> "第 60 期后的调整无法进行：第 36 期后已一次还清。"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"

namespace jorvane::dialogs {

// A number as the panel's fields show it: the normal form with the regional
// decimal separator ("3.1", "10"), and a month or count ("36").
QString NormalText(double x);
QString MonthText(std::int32_t month);

// The cells of an event in the list: month, amount (万元), rate (%), choice;
// an empty text where the event has no prepayment or no rate.
QStringList EventCells(const numeric::PlanEvent& event);
// The event as a sentence.
QString EventText(const numeric::PlanEvent& event);
// Why the core refused an event, for a box; a part's refusal names its part.
QString RefusalText(const numeric::PlanRefused& refused);
// "无调整", "1 项调整", "12 项调整".
QString EventCountText(std::size_t events);

// The note of month index + 1 of `plan` (run to completion) when it is the
// first month after an event; empty for other months.
//   "调整后首期：第 36 期后提前还款 10 万元（缩短还款期限）"
std::u16string FirstMonthNote(const numeric::LoanPlan& plan, std::int32_t index);
// The same over both parts of a combined loan, each event with its part:
//   "调整后首期：商业贷款第 12 期后年利率改为 3.9%"
std::u16string FirstMonthNote(const numeric::CombinedLoan& loan, std::int32_t index);

}  // namespace jorvane::dialogs
