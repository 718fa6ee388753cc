// The loan file: every kind of refusal by the JSON pointer it names (fields,
// then the whole file: its size, its bytes, its nesting, its syntax), the two
// example files read to their loans, and the canonical writing read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/LoanFile.h"
#include "ledger/Refused.h"
#include "tests/ledger/DateTexts.h"
#include "tests/ledger/ExampleLoans.h"

using namespace jorvane::ledger;
using jorvane::ledger::testing::D;

namespace {

// A file of one 商业 part: `top` adds top-level members, `part` the part's.
std::string LoanText(const std::string& top, const std::string& part = "",
                     const std::string& rate = R"({"type": "LPR", "spread_bp": -20})") {
  return R"({"format": "jorvane-loan", "version": 1, "start": "2021-06-15")" + top +
         R"(, "parts": [{"kind": "商业", "loan": "80", "months": 360, "rate": )" + rate + part + "}]}";
}

std::string FixedRate(const char* annual) {
  return std::string(R"({"type": "固定", "annual": ")") + annual + "\"}";
}

// The pointer a refusal names, or "read" when the text reads.
std::string RefusedAt(const std::string& text, std::string* why = nullptr) {
  try {
    ReadLoanFile(text);
  } catch (const Refused& refused) {
    if (why) *why = refused.what();
    return refused.Field();
  }
  return "read";
}

constexpr const char* kStatement =
    R"(, "from": {"date": "2025-04-15", "balance": "712345.67", "months_left": 314, "rate": "3.05")";

}  // namespace

TEST(LoanFile, RefusesAFieldByItsPointer) {
  const std::string fixed = FixedRate("3.65");
  struct Case {
    const char* what;
    std::string text;
    const char* pointer;
  } const cases[] = {
      // Unknown keys: the first in the file's order, escaped as a pointer.
      {"unknown top key", LoanText(R"(, "colour": 1)"), "/colour"},
      {"first unknown in file order", LoanText(R"(, "zz": 1, "aa": 2)"), "/zz"},
      {"unknown key with / and ~", LoanText(R"(, "a/b~c": 1)"), "/a~1b~0c"},
      {"unknown rate key", LoanText("", "", R"({"type": "LPR", "spread": -20})"), "/parts/0/rate/spread"},
      {"a key of another rate type", LoanText("", "", R"({"type": "公积金", "annual": "3.1"})"),
       "/parts/0/rate/annual"},
      {"two kinds in one event",
       LoanText("", R"(, "events": [{"date": "2022-01-15", "prepay": "1", "rate": "3"}])"),
       "/parts/0/events/0/rate"},
      // Missing fields.
      {"no parts", R"({"format": "jorvane-loan", "version": 1, "start": "2021-06-15"})", "/parts"},
      {"no format", R"({"version": 1, "start": "2021-06-15", "parts": []})", "/format"},
      {"no months", R"({"format": "jorvane-loan", "version": 1, "start": "2021-06-15",
                        "parts": [{"kind": "商业", "loan": "80", "rate": {"type": "公积金"}}]})",
       "/parts/0/months"},
      {"no spread", LoanText("", "", R"({"type": "LPR"})"), "/parts/0/rate/spread_bp"},
      {"no annual", LoanText("", "", R"({"type": "固定"})"), "/parts/0/rate/annual"},
      {"no rate type", LoanText("", "", R"({"annual": "3.65"})"), "/parts/0/rate/type"},
      {"rate not an object", LoanText("", "", R"("3.65")"), "/parts/0/rate/type"},
      {"statement without rate",
       LoanText("", R"(, "from": {"date": "2025-04-15", "balance": "1", "months_left": 3})"),
       "/parts/0/from/rate"},
      {"event without date", LoanText("", R"(, "events": [{"prepay": "1"}])"), "/parts/0/events/0/date"},
      {"event of no kind", LoanText("", R"(, "events": [{"date": "2022-01-15"}])"), "/parts/0/events/0"},
      // Wrong types, integers that are JSON integers within int32.
      {"document not an object", "[1]", ""},
      {"version as text", LoanText("").replace(LoanText("").find("1,"), 1, "\"1\""), "/version"},
      {"months 360.0", LoanText("").replace(LoanText("").find("360"), 3, "360.0"), "/parts/0/months"},
      {"months 3.6e2", LoanText("").replace(LoanText("").find("360"), 3, "3.6e2"), "/parts/0/months"},
      {"months true", LoanText("").replace(LoanText("").find("360"), 3, "true"), "/parts/0/months"},
      {"months past int32", LoanText("").replace(LoanText("").find("360"), 3, "2147483648"),
       "/parts/0/months"},
      {"months zero", LoanText("").replace(LoanText("").find("360"), 3, "0"), "/parts/0/months"},
      {"spread below int32", LoanText("", "", R"({"type": "LPR", "spread_bp": -2147483649})"),
       "/parts/0/rate/spread_bp"},
      {"spread past uint64", LoanText("", "", R"({"type": "LPR", "spread_bp": 18446744073709551616})"),
       "/parts/0/rate/spread_bp"},
      {"spread as text", LoanText("", "", R"({"type": "LPR", "spread_bp": "-20"})"),
       "/parts/0/rate/spread_bp"},
      {"amount as a number", LoanText("").replace(LoanText("").find("\"80\""), 4, "80"), "/parts/0/loan"},
      {"events not a list", LoanText("", R"(, "events": {})"), "/parts/0/events"},
      {"event not an object", LoanText("", R"(, "events": ["2022-01-15"])"), "/parts/0/events/0"},
      {"due day 32", LoanText(R"(, "due_day": 32)"), "/due_day"},
      {"three parts", LoanText("").replace(LoanText("").rfind("}]"), 2, R"(}, {}, {}])"), "/parts"},
      {"no part", LoanText("").replace(LoanText("").find("[{"), LoanText("").size(), "[]}"), "/parts"},
      // Values: format, version, dates.
      {"another format", LoanText("").replace(LoanText("").find("jorvane-loan"), 12, "jorvane"), "/format"},
      {"version 2", LoanText("").replace(LoanText("").find("1,"), 1, "2"), "/version"},
      {"short date", LoanText("").replace(LoanText("").find("2021-06-15"), 10, "2021-6-15"), "/start"},
      {"30 February", LoanText("").replace(LoanText("").find("2021-06-15"), 10, "2021-02-30"), "/start"},
      {"due dates past 9999", LoanText("").replace(LoanText("").find("2021-06-15"), 10, "9999-12-01"),
       "/start"},
      {"first due on the start", LoanText(R"(, "first_due": "2021-06-15")"), "/first_due"},
      {"first due off the due day", LoanText(R"(, "first_due": "2021-07-16")"), "/first_due"},
      {"first due past two months", LoanText(R"(, "due_day": 16, "first_due": "2021-08-16")"), "/first_due"},
      {"as of not a date", LoanText(R"(, "as_of": "2027-01-02T00:00")"), "/as_of"},
      // Amounts and rates: exact, more decimals refused rather than rounded.
      {"loan with 7 decimals", LoanText("").replace(LoanText("").find("\"80\""), 4, "\"80.0000001\""),
       "/parts/0/loan"},
      {"loan zero", LoanText("").replace(LoanText("").find("\"80\""), 4, "\"0.000000\""), "/parts/0/loan"},
      {"loan with a comma", LoanText("").replace(LoanText("").find("\"80\""), 4, "\"80,5\""),
       "/parts/0/loan"},
      {"loan negative", LoanText("").replace(LoanText("").find("\"80\""), 4, "\"-80\""), "/parts/0/loan"},
      {"loan past int64 cents", LoanText("").replace(LoanText("").find("\"80\""), 4, "\"9223372036855\""),
       "/parts/0/loan"},
      {"rate with 5 decimals", LoanText("", "", FixedRate("3.65001")), "/parts/0/rate/annual"},
      {"rate without decimals after the stop", LoanText("", "", FixedRate("3.")), "/parts/0/rate/annual"},
      {"negative rate", LoanText("", "", FixedRate("-3.65")), "/parts/0/rate/annual"},
      {"negative initial rate", LoanText("", "", R"({"type": "LPR", "spread_bp": 0, "initial": "-0.01"})"),
       "/parts/0/rate/initial"},
      {"balance with 3 decimals",
       LoanText(
           "", R"(, "from": {"date": "2025-04-15", "balance": "712345.678", "months_left": 3, "rate": "3"})"),
       "/parts/0/from/balance"},
      {"installment of 等额本金",
       LoanText(R"(, "method": "等额本金")", std::string(kStatement) + R"(, "installment": "3021.50"})"),
       "/parts/0/from/installment"},
      {"prepay of none", LoanText("", R"(, "events": [{"date": "2022-01-15", "prepay": "0"}])"),
       "/parts/0/events/0/prepay"},
      // Enums by their Chinese texts exactly.
      {"method", LoanText(R"(, "method": "等额本金 ")"), "/method"},
      {"rate mode", LoanText(R"(, "rate_mode": "split")"), "/rate_mode"},
      {"kind", LoanText("").replace(LoanText("").find("商业"), 6, "商贷"), "/parts/0/kind"},
      {"rate type", LoanText("", "", R"({"type": "lpr", "spread_bp": 0})"), "/parts/0/rate/type"},
      {"term", LoanText("", "", R"({"type": "LPR", "spread_bp": 0, "term": "5年"})"), "/parts/0/rate/term"},
      {"reprice", LoanText("", "", R"({"type": "LPR", "spread_bp": 0, "reprice": "每年"})"),
       "/parts/0/rate/reprice"},
      {"cycle", LoanText("", "", R"({"type": "LPR", "spread_bp": 0, "cycle_months": 4})"),
       "/parts/0/rate/cycle_months"},
      {"choice", LoanText("", R"(, "events": [{"date": "2022-01-15", "prepay": "1", "choice": "缩短期限"}])"),
       "/parts/0/events/0/choice"},
      {"two 商业 parts", LoanText("").replace(LoanText("").rfind("}]"), 2, R"(}, {"kind": "商业", "loan": "1",
                                   "months": 12, "rate": {"type": "公积金"}}])"),
       "/parts/1/kind"},
      // The file's LPR months: after the built-in table's last (2025-05) and ascending.
      {"lpr not a list", LoanText(R"(, "lpr": {})"), "/lpr"},
      {"lpr month of the table", LoanText(R"(, "lpr": [["2025-05", "3.00", "3.50"]])"), "/lpr/0/0"},
      {"lpr months not ascending",
       LoanText(R"(, "lpr": [["2026-01", "3.00", "3.50"], ["2025-12", "3.0", "3.5"]])"), "/lpr/1/0"},
      {"lpr month 13", LoanText(R"(, "lpr": [["2026-13", "3.00", "3.50"]])"), "/lpr/0/0"},
      {"lpr line of two", LoanText(R"(, "lpr": [["2026-01", "3.00"]])"), "/lpr/0"},
      {"lpr negative rate", LoanText(R"(, "lpr": [["2026-01", "3.00", "-3.50"]])"), "/lpr/0/2"},
      // Events against the part's rate and dates.
      {"spread event on a fixed rate",
       LoanText("", R"(, "events": [{"date": "2023-09-25", "spread_bp": -60}])", fixed),
       "/parts/0/events/0/spread_bp"},
      {"rate event on an LPR rate", LoanText("", R"(, "events": [{"date": "2023-09-25", "rate": "3.1"}])"),
       "/parts/0/events/0/rate"},
      {"event on the start", LoanText("", R"(, "events": [{"date": "2021-06-15", "prepay": "1"}])"),
       "/parts/0/events/0/date"},
      {"event on the statement's date",
       LoanText("", std::string(kStatement) + R"(}, "events": [{"date": "2025-04-15", "prepay": "1"}])"),
       "/parts/0/events/0/date"},
      {"two prepayments on one date",
       LoanText("",
                R"(, "events": [{"date": "2022-01-15", "prepay": "1"}, {"date": "2022-02-15", "prepay": "1"},
                                   {"date": "2022-01-15", "prepay": "2", "choice": "减少"}])"),
       "/parts/0/events/2/date"},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusedAt(c.text), c.pointer) << c.what << "\n" << c.text;

  // The message is the pointer and the reason, as the command line prints it.
  const std::pair<std::string, const char*> messages[] = {
      {LoanText("", "", R"({"type": "LPR", "spread_bp": 1.5})"),
       "/parts/0/rate/spread_bp: an integer is needed"},
      {LoanText("", "", FixedRate("3.65001")), "/parts/0/rate/annual: at most 4 decimals"},
      {LoanText("", "", FixedRate("-0.0001")), "/parts/0/rate/annual: a negative rate"},
  };
  for (const auto& [text, message] : messages) {
    std::string why;
    RefusedAt(text, &why);
    EXPECT_EQ(why, message);
  }
}

TEST(LoanFile, RefusesAWholeFileBeforeItsFields) {
  const std::string valid = LoanText("");
  const std::string nested = std::string(200000, '[') + std::string(200000, ']');
  struct Case {
    const char* what;
    std::string text;
    const char* pointer;
    const char* why;  // in the message
  } const cases[] = {
      {"1 byte over 1 MiB", valid + std::string(kLoanFileMaxBytes + 1 - valid.size(), ' '), "", "1 MiB"},
      {"20 MiB", valid + std::string(20 * kLoanFileMaxBytes, ' '), "", "1 MiB"},
      {"an overlong form", LoanText("").replace(LoanText("").find("80"), 2, "\xC0\xB1"), "", "not UTF-8"},
      {"a surrogate", LoanText(", \"x\": \"\xED\xA0\x80\""), "", "not UTF-8"},
      {"a byte-order mark", "\xEF\xBB\xBF" + valid, "", "byte-order"},
      // Where the parser would take them, these would be refused at /parts/0.
      {"200,000 nested brackets", LoanText("").replace(LoanText("").find("[{"), 1, "[" + nested + ","), "",
       "nested"},
      {"17 deep",
       LoanText("").replace(LoanText("").find("[{"), 1,
                            "[" + std::string(15, '[') + std::string(15, ']') + ","),
       "", "nested"},
      {"a bracket in a string", LoanText(R"(, "x": ")" + std::string(20, '[') + "\""), "/x", "unknown"},
      {"empty", "", "", "not JSON"},
      {"blanks", " \n", "", "not JSON"},
      {"trailing garbage", valid + " x", "", "not JSON at byte"},
      {"two documents", valid + valid, "", "not JSON"},
      {"a cut file", valid.substr(0, valid.size() - 1), "", "not JSON"},
      {"a comment", "// loan\n" + valid, "", "not JSON"},
      {"NaN", LoanText("").replace(LoanText("").find("360"), 3, "NaN"), "", "not JSON"},
      {"a key given twice", LoanText(R"(, "start": "2021-07-01")"), "/start", "twice"},
      {"a key twice in an event",
       LoanText(
           "",
           R"(, "events": [{"date": "2022-01-15", "prepay": "1"}, {"date": "2022-03-15", "prepay": "1", "date": "2022-04-15"}])"),
       "/parts/0/events/1/date", "twice"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(RefusedAt(c.text, &why), c.pointer) << c.what;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
  // The limits themselves pass: 1 MiB exactly reads, 16 deep reaches the fields.
  EXPECT_EQ(RefusedAt(valid + std::string(kLoanFileMaxBytes - valid.size(), ' ')), "read");
  const std::string deep16 = LoanText("").replace(LoanText("").find("[{"), 1,
                                                  "[" + std::string(14, '[') + std::string(14, ']') + ",");
  EXPECT_EQ(RefusedAt(deep16), "/parts/0");
}

TEST(LoanFile, ReadsTheExamples) {
  const Loan combined = ReadLoanFile(R"({"format": "jorvane-loan", "version": 1,
     "method": "等额本息", "rate_mode": "分段计息",
     "start": "2021-06-15", "due_day": 15, "first_due": "2021-07-15",
     "parts": [
       {"kind": "公积金", "loan": "50", "months": 360, "rate": {"type": "公积金"},
        "events": [{"date": "2024-06-15", "prepay": "10", "choice": "缩短"}]},
       {"kind": "商业", "loan": "80", "months": 360,
        "rate": {"type": "LPR", "spread_bp": -20, "term": "5年期以上", "reprice": "每年1月1日", "cycle_months": 12},
        "events": [{"date": "2023-09-25", "spread_bp": -60}]}],
     "lpr": [["2026-01", "3.00", "3.50"]],
     "as_of": "2027-01-02"})");
  EXPECT_EQ(combined, jorvane::ledger::testing::ExampleCombinedLoan());

  const Loan statement =
      ReadLoanFile(R"({"format": "jorvane-loan", "version": 1, "start": "2020-04-15", "parts": [
       {"kind": "商业", "loan": "100", "months": 360, "rate": {"type": "LPR", "spread_bp": -80},
        "from": {"date": "2025-04-15", "balance": "712345.67", "months_left": 314, "rate": "3.05", "installment": "3021.50"}}]})");
  Part part{PartKind::Commercial, 100'000'000, 360, {}, {}, {}};
  part.rate.kind = RateKind::Lpr;
  part.rate.spreadBp = -80;
  part.from = Statement{D("2025-04-15"), 71'234'567, 314, Rate{30500}, 302'150, std::nullopt};
  Loan expected2;
  expected2.start = D("2020-04-15");
  expected2.parts = {part};
  EXPECT_EQ(statement, expected2);
}

TEST(LoanFile, WritesCanonicallyAndReadsBack) {
  // One loan's bytes: the keys' order, the defaults, the shortest amounts, rates of two decimals at least.
  Loan equalPrincipal;
  equalPrincipal.method = Method::EqualPrincipal;
  equalPrincipal.mode = RateMode::NextPeriod;
  equalPrincipal.start = D("2019-12-31");
  equalPrincipal.dueDay = 31;
  equalPrincipal.firstDue = D("2020-02-29");
  Part fixed{PartKind::Commercial, 1, 12, {}, {}, {}};
  fixed.rate.annual = Rate{33250};
  fixed.from = Statement{D("2020-06-30"), 302'150, 6, Rate{0}, std::nullopt, 1'005};
  fixed.events = {Event::NewRate(D("2020-07-31"), Rate{35000}),
                  Event::Prepay(D("2020-08-31"), 12'500'000, PrepayChoice::Reduce)};
  equalPrincipal.parts = {fixed};
  const std::string bytes = WriteLoanFile(equalPrincipal);
  EXPECT_EQ(bytes, R"({
  "format": "jorvane-loan",
  "version": 1,
  "method": "等额本金",
  "rate_mode": "次期生效",
  "start": "2019-12-31",
  "due_day": 31,
  "first_due": "2020-02-29",
  "parts": [
    {
      "kind": "商业",
      "loan": "0.000001",
      "months": 12,
      "rate": {
        "type": "固定",
        "annual": "3.325"
      },
      "from": {
        "date": "2020-06-30",
        "balance": "3021.5",
        "months_left": 6,
        "rate": "0.00",
        "principal_part": "10.05"
      },
      "events": [
        {
          "date": "2020-07-31",
          "rate": "3.50"
        },
        {
          "date": "2020-08-31",
          "prepay": "12.5",
          "choice": "减少"
        }
      ]
    }
  ]
}
)");

  // Loans of every shape: Read(Write(loan)) == loan, and writing again gives the same bytes.
  Loan fund;
  fund.start = D("2024-01-20");
  fund.firstDue = D("2024-03-01");
  fund.dueDay = 1;
  Part gjj{PartKind::Fund, 50'000'000, 60, {}, {}, {}};
  gjj.rate.kind = RateKind::Fund;
  fund.parts = {gjj};

  Loan combined;
  combined.start = D("2021-06-15");
  combined.asOf = D("2027-01-02");
  combined.lpr = {LprLine{2025, 6, Rate{30000}, Rate{35000}}, LprLine{2026, 1, Rate{29500}, Rate{34525}}};
  Part lpr{PartKind::Commercial, 123'456'789, 300, {}, {}, {}};
  lpr.rate.kind = RateKind::Lpr;
  lpr.rate.spreadBp = -2147483647 - 1;
  lpr.rate.term = LprTerm::OneYear;
  lpr.rate.reprice = RepriceOrigin::Anniversary;
  lpr.rate.cycleMonths = 3;
  lpr.rate.initial = Rate{52000};
  lpr.events = {Event::Spread(D("2023-09-25"), 2147483647), Event::Prepay(D("2023-09-25"), 999'999'999'999)};
  Part gjjFixed{PartKind::Fund, 30'000'000, 240, {}, {}, {}};
  gjjFixed.rate.annual = Rate{32500};
  gjjFixed.events = {Event::NewRate(D("2025-01-01"), Rate{28500})};
  combined.parts = {gjjFixed, lpr};

  Loan statement;
  statement.start = D("2020-04-15");
  Part fromBank{PartKind::Commercial, 100'000'000, 360, {}, {}, {}};
  fromBank.rate.kind = RateKind::Lpr;
  fromBank.rate.spreadBp = -80;
  fromBank.from = Statement{D("2025-04-15"), 71'234'567, 314, Rate{30500}, 302'150, std::nullopt};
  fromBank.events = {Event::Prepay(D("2026-04-15"), 10'000'000)};
  statement.parts = {fromBank};

  for (const Loan& loan : {equalPrincipal, fund, combined, statement}) {
    const std::string written = WriteLoanFile(loan);
    Loan read;
    ASSERT_NO_THROW(read = ReadLoanFile(written)) << written;
    EXPECT_EQ(read, loan) << written;
    EXPECT_EQ(WriteLoanFile(read), written);
  }

  // A file in other forms is written the one way: defaults out, zeros gone, escapes undone.
  const Loan loose = ReadLoanFile(
      R"({"parts": [{"rate": {"spread_bp": -20, "type": "LPR"}, "months": 360, "loan": "080.500000", "kind": "\u5546\u4e1a"}],
          "start": "2021-06-15", "version": 1, "format": "jorvane-loan"})");
  EXPECT_EQ(WriteLoanFile(loose),
            WriteLoanFile(ReadLoanFile(LoanText("").replace(LoanText("").find("\"80\""), 4, "\"80.5\""))));
  EXPECT_NE(WriteLoanFile(loose).find(R"("loan": "80.5",)"), std::string::npos);
  EXPECT_NE(WriteLoanFile(loose).find(R"("reprice": "每年1月1日",)"), std::string::npos);
}
