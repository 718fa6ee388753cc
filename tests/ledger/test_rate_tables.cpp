// The built-in rate tables as published, the LPR of a date (the month
// before), the 公积金 rate of a new and of a running loan, and the repricing
// dates of both origins and every cycle.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ledger/RateTables.h"
#include "ledger/Refused.h"
#include "tests/ledger/DateTexts.h"

using namespace jorvane::ledger;
using jorvane::ledger::testing::D;

namespace {

std::string Percent(const std::optional<Rate>& rate) {
  if (!rate) return "none";
  const std::int64_t v = rate->tenThousandths;
  std::string decimals = std::to_string(10000 + v % 10000).substr(1);
  while (decimals.size() > 2 && decimals.back() == '0') decimals.pop_back();
  return std::to_string(v / 10000) + "." + decimals;
}

}  // namespace

TEST(RateTables, BuiltInTablesHoldThePublishedValues) {
  const char* const lpr[][3] = {
      {"2019-08", "4.25", "4.85"}, {"2019-09", "4.20", "4.85"}, {"2019-11", "4.15", "4.80"},
      {"2020-02", "4.05", "4.75"}, {"2020-04", "3.85", "4.65"}, {"2021-12", "3.80", "4.65"},
      {"2022-01", "3.70", "4.60"}, {"2022-05", "3.70", "4.45"}, {"2022-08", "3.65", "4.30"},
      {"2023-06", "3.55", "4.20"}, {"2023-08", "3.45", "4.20"}, {"2024-02", "3.45", "3.95"},
      {"2024-07", "3.35", "3.85"}, {"2024-10", "3.10", "3.60"}, {"2025-05", "3.00", "3.50"},
  };
  const auto& lines = LprTable::BuiltIn().Lines();
  ASSERT_EQ(lines.size(), std::size(lpr));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(Date::Make(lines[i].year, lines[i].month, 1)->Text().substr(0, 7), lpr[i][0]);
    EXPECT_EQ(Percent(lines[i].oneYear), lpr[i][1]) << lpr[i][0];
    EXPECT_EQ(Percent(lines[i].overFiveYears), lpr[i][2]) << lpr[i][0];
  }
  const char* const gjj[][3] = {
      {"2015-10-24", "2.75", "3.25"},
      {"2022-10-01", "2.60", "3.10"},
      {"2024-05-18", "2.35", "2.85"},
      {"2025-05-08", "2.10", "2.60"},
  };
  const auto& fund = GjjTable::BuiltIn().Lines();
  ASSERT_EQ(fund.size(), std::size(gjj));
  for (std::size_t i = 0; i < fund.size(); ++i) {
    EXPECT_EQ(fund[i].effective.Text(), gjj[i][0]);
    EXPECT_EQ(Percent(fund[i].upToFiveYears), gjj[i][1]) << gjj[i][0];
    EXPECT_EQ(Percent(fund[i].overFiveYears), gjj[i][2]) << gjj[i][0];
  }
}

TEST(RateTables, LprOfADateIsTheMonthBefore) {
  struct Case {
    const char* date;
    LprTerm term;
    const char* rate;
  } const cases[] = {
      {"2019-08-31", LprTerm::OneYear, "none"},  // July 2019: before the table
      {"2019-09-01", LprTerm::OneYear, "4.25"},
      {"2019-09-30", LprTerm::OneYear, "4.25"},
      {"2019-10-01", LprTerm::OneYear, "4.20"},
      {"2019-12-01", LprTerm::OverFiveYears, "4.80"},
      {"2021-01-01", LprTerm::OverFiveYears, "4.65"},
      {"2024-10-31", LprTerm::OverFiveYears, "3.85"},
      {"2024-11-01", LprTerm::OverFiveYears, "3.60"},
      {"2025-01-01", LprTerm::OverFiveYears, "3.60"},  // December 2024's
      {"2025-01-01", LprTerm::OneYear, "3.10"},
      {"2025-05-31", LprTerm::OverFiveYears, "3.60"},
      {"2025-06-01", LprTerm::OverFiveYears, "3.50"},
      {"2030-06-15", LprTerm::OneYear, "3.00"},  // the last line holds
      {"9999-12-31", LprTerm::OverFiveYears, "3.50"},
      {"0001-01-01", LprTerm::OneYear, "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Percent(LprTable::BuiltIn().For(D(c.date), c.term)), c.rate) << c.date;
  }
}

TEST(RateTables, LprAppendsOnlyLaterMonths) {
  LprTable table = LprTable::BuiltIn();
  for (const LprLine& line : {LprLine{2025, 5, Rate{29000}, Rate{34000}}, LprLine{2024, 12, Rate{1}, Rate{1}},
                              LprLine{2025, 13, Rate{1}, Rate{1}}}) {
    try {
      table.Append(line);
      ADD_FAILURE() << line.year << '-' << line.month << " accepted";
    } catch (const Refused& e) {
      EXPECT_EQ(e.Field(), "lpr");
    }
  }
  table.Append({2026, 1, Rate{29000}, Rate{34000}});
  EXPECT_EQ(Percent(table.For(D("2026-01-31"), LprTerm::OverFiveYears)), "3.50");
  EXPECT_EQ(Percent(table.For(D("2026-02-01"), LprTerm::OverFiveYears)), "3.40");
  EXPECT_EQ(Percent(table.For(D("2026-02-01"), LprTerm::OneYear)), "2.90");
  EXPECT_EQ(LprTable::BuiltIn().Lines().size(), 15u);  // the built-in table stays as it is
}

TEST(RateTables, UnreadableTablesAreRefused) {
  for (const char* text :
       {"", "# only a comment\n", "2019-8\t4.25\t4.85\n", "2019-08\t4.25\n", "2019-08\t4.25\t4.85\t1\n",
        "2019-08\t4.255555\t4.85\n", "2019-08\t4,25\t4.85\n", "2019-09\t4.2\t4.8\n2019-08\t4.25\t4.85\n",
        "2019-08\t4.2\t4.8\n2019-08\t4.2\t4.8\n", "2019-08-01\t4.25\t4.85\n"}) {
    EXPECT_THROW(LprTable::Read(text), std::invalid_argument) << text;
  }
  for (const char* text : {"", "2015-10-24\t2.75\n", "2015-10-32\t2.75\t3.25\n", "2015-10\t2.75\t3.25\n",
                           "2022-10-01\t2.6\t3.1\n2015-10-24\t2.75\t3.25\n"}) {
    EXPECT_THROW(GjjTable::Read(text), std::invalid_argument) << text;
  }
  EXPECT_EQ(LprTable::Read("# c\n\n2019-08\t4.25\t4.85\n").Lines().size(), 1u);
}

TEST(RateTables, ProvidentFundRates) {
  EXPECT_EQ(BandOfTerm(60), GjjBand::UpToFiveYears);
  EXPECT_EQ(BandOfTerm(61), GjjBand::OverFiveYears);
  const GjjTable& table = GjjTable::BuiltIn();
  struct AtStart {
    const char* start;
    GjjBand band;
    const char* rate;
  } const starts[] = {
      {"2015-10-23", GjjBand::OverFiveYears, "none"}, {"2015-10-24", GjjBand::OverFiveYears, "3.25"},
      {"2015-10-24", GjjBand::UpToFiveYears, "2.75"}, {"2024-05-17", GjjBand::OverFiveYears, "3.10"},
      {"2024-05-18", GjjBand::OverFiveYears, "2.85"}, {"2026-01-01", GjjBand::UpToFiveYears, "2.10"},
  };
  for (const AtStart& c : starts) EXPECT_EQ(Percent(table.AtStart(D(c.start), c.band)), c.rate) << c.start;

  struct Applies {
    const char* effective;
    const char* from;
  } const applies[] = {{"2024-05-18", "2025-01-01"},
                       {"2025-01-01", "2025-01-01"},
                       {"2022-12-31", "2023-01-01"},
                       {"2025-01-02", "2026-01-01"},
                       {"9999-03-01", "none"}};
  for (const Applies& c : applies) {
    const auto from = GjjTable::AppliesToExistingFrom(D(c.effective));
    EXPECT_EQ(from ? from->Text() : "none", c.from) << c.effective;
  }

  struct Running {
    const char *start, *date;
    GjjBand band;
    const char* rate;
  } const running[] = {
      {"2023-03-01", "2024-06-01", GjjBand::OverFiveYears, "3.10"},
      {"2023-03-01", "2024-12-31", GjjBand::OverFiveYears, "3.10"},
      {"2023-03-01", "2025-01-01", GjjBand::OverFiveYears, "2.85"},
      {"2023-03-01", "2025-12-31", GjjBand::OverFiveYears, "2.85"},
      {"2023-03-01", "2026-01-01", GjjBand::OverFiveYears, "2.60"},
      {"2023-03-01", "2026-01-01", GjjBand::UpToFiveYears, "2.10"},
      {"2022-06-01", "2022-12-31", GjjBand::OverFiveYears, "3.25"},
      {"2022-06-01", "2023-01-01", GjjBand::OverFiveYears, "3.10"},
      {"2024-06-01", "2024-06-01", GjjBand::OverFiveYears, "2.85"},
      {"2024-06-01", "2025-12-31", GjjBand::OverFiveYears, "2.85"},
      {"2024-06-01", "2026-01-01", GjjBand::OverFiveYears, "2.60"},
      {"2025-05-08", "2025-05-08", GjjBand::OverFiveYears, "2.60"},
      {"2015-01-01", "2030-01-01", GjjBand::OverFiveYears, "none"},
  };
  for (const Running& c : running) {
    EXPECT_EQ(Percent(table.ForExistingLoan(D(c.start), D(c.date), c.band)), c.rate)
        << c.start << ' ' << c.date;
  }
  // A change effective on a 1 January applies from that very day.
  const GjjTable january = GjjTable::Read("2020-01-01\t2.00\t3.00\n2021-01-01\t1.50\t2.50\n");
  EXPECT_EQ(Percent(january.ForExistingLoan(D("2020-06-01"), D("2020-12-31"), GjjBand::OverFiveYears)),
            "3.00");
  EXPECT_EQ(Percent(january.ForExistingLoan(D("2020-06-01"), D("2021-01-01"), GjjBand::OverFiveYears)),
            "2.50");
}

TEST(RateTables, RepricingDates) {
  struct Case {
    const char* start;
    RepriceOrigin origin;
    int cycle;
    const char* through;
    std::vector<std::string> dates;
  } const cases[] = {
      {"2021-06-15",
       RepriceOrigin::JanuaryFirst,
       12,
       "2024-01-01",
       {"2022-01-01", "2023-01-01", "2024-01-01"}},
      {"2021-01-01", RepriceOrigin::JanuaryFirst, 12, "2022-12-31", {"2022-01-01"}},
      {"2021-06-15",
       RepriceOrigin::JanuaryFirst,
       6,
       "2022-07-01",
       {"2021-07-01", "2022-01-01", "2022-07-01"}},
      {"2021-06-15",
       RepriceOrigin::JanuaryFirst,
       3,
       "2022-01-01",
       {"2021-07-01", "2021-10-01", "2022-01-01"}},
      {"2021-07-01", RepriceOrigin::JanuaryFirst, 3, "2021-12-31", {"2021-10-01"}},
      {"2020-08-31", RepriceOrigin::Anniversary, 6, "2022-03-01", {"2021-02-28", "2021-08-31", "2022-02-28"}},
      {"2024-02-29",
       RepriceOrigin::Anniversary,
       12,
       "2028-03-01",
       {"2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}},
      {"2021-05-31", RepriceOrigin::Anniversary, 3, "2022-02-28", {"2021-08-31", "2021-11-30", "2022-02-28"}},
      {"2021-05-31", RepriceOrigin::Anniversary, 12, "2022-05-30", {}},
      {"9999-06-15", RepriceOrigin::Anniversary, 12, "9999-12-31", {}},
      {"9998-12-31",
       RepriceOrigin::JanuaryFirst,
       3,
       "9999-12-31",
       {"9999-01-01", "9999-04-01", "9999-07-01", "9999-10-01"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> dates;
    for (const Date d : RepricingDates(D(c.start), c.origin, c.cycle, D(c.through)))
      dates.push_back(d.Text());
    EXPECT_EQ(dates, c.dates) << c.start << " every " << c.cycle;
  }
  for (const int cycle : {0, 1, 4, 24, -12}) {
    try {
      RepricingDates(D("2021-06-15"), RepriceOrigin::Anniversary, cycle, D("2030-01-01"));
      ADD_FAILURE() << cycle << " accepted";
    } catch (const Refused& e) {
      EXPECT_EQ(e.Field(), "cycle_months");
    }
  }
}
