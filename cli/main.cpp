// jorvane-cli: a loan's plan (prepayments, rate changes) or a combined loan
// on the command line, with the calculator's own arithmetic, or the dated
// ledger of a loan file (--file), posted in whole cents. Exit status 0
// on success, 1 for an arithmetic error (where it arose, then the message
// the calculator's error box shows) or a failed write, 2 for a command line
// that cannot be used or a loan file that does not read or is refused; nothing on stdout for either error,
// whatever the format. `jorvane-cli --help` says how.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Arguments.h"
#include "cli/CsvOutput.h"
#include "cli/Echo.h"
#include "cli/JsonOutput.h"
#include "cli/LedgerOutput.h"
#include "cli/LoanFileInput.h"
#include "cli/LoanReading.h"
#include "cli/OutputBuffer.h"
#include "cli/TableOutput.h"
#include "ledger/Ledger.h"
#include "ledger/LoanFile.h"
#include "ledger/Refused.h"
#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"
#include "numeric/MathErrors.h"

#ifndef JORVANE_VERSION
#define JORVANE_VERSION "0"
#endif

namespace {

using jorvane::cli::LocatedError;
using jorvane::cli::Request;
using jorvane::cli::UsageError;
using jorvane::numeric::LoanInputs;
using jorvane::numeric::LoanPart;
using jorvane::numeric::LoanPlan;
using jorvane::numeric::MathError;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;

// Every line within 80 columns (a CJK character takes two).
constexpr const char* kUsage =
    R"(Usage: jorvane-cli --loan 万元 --months N --rate 年利率
         [--method 等额本息|等额本金]
         [--prepay K:万元[:缩短|减少]]... [--rate-change K:年利率]...
         [--commercial-loan 万元 --commercial-months N --commercial-rate 年利率
          [--commercial-prepay K:万元[:缩短|减少]]...
          [--commercial-rate-change K:年利率]...]
         [--csv | --json]
       jorvane-cli --file LOAN.json [--csv | --json] [--as-of YYYY-MM-DD]
       jorvane-cli --help | -h | --version

The repayments of a loan month by month, with prepayments after any month and
new rates from the month after, or of a combined loan (组合贷款: the plain
options are the 公积金 part, --commercial-* the 商业 part), computed exactly
as the Jorvane calculator computes them.

  --loan 万元             the loan in ten thousand yuan
  --months N              the term in months
  --rate 年利率           the annual rate in percent
  --method M              等额本息 (equal-installment, the default) or
                          等额本金 (equal-principal)
  --prepay K:万元[:C]     pay back 万元 after month K; C is 缩短 (shorten, the
                          default: the payment stays, the term shortens) or
                          减少 (lower: the term stays, the payment falls)
  --rate-change K:年利率  a new annual rate from month K+1 (with --prepay of
                          the same K: one event, the prepayment first)
  --file LOAN.json        instead: the dated ledger of a loan file (- reads
                          standard input), posted in whole cents on the
                          calendar as a bank posts it
  --as-of YYYY-MM-DD      with --file: where each part stands on the date
                          (over the file's own as_of)
  --csv                   the months (a ledger's rows) as CSV (UTF-8, LF)
  --json                  the figures as one JSON object
  -h, --help, --version

A value follows its option as the next argument or after "=" (--loan=10).
Numbers are read as the calculator's fields read them, with '.' as the
decimal separator; at most 1000 events a part. Without --csv or --json a
summary and the table follow.
Exit status: 0 done, 1 arithmetic error, 2 unusable command line or loan file.
)";

constexpr const char* kHelpHint = "Try 'jorvane-cli --help' for more information.\n";

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "jorvane-cli: %s\n", message.c_str());
  return status;
}

// One part of the loan as read, with its options as typed (shown as
// messages show arguments) to say where its arithmetic failed.
struct Part {
  const LoanInputs& inputs;
  const std::vector<std::string>& events;  // by the events' order in `inputs`
  std::string loan, months, rate;          // "--loan 10", "--commercial-rate 0"
};

Part PartOf(const jorvane::cli::PartOptions& options, const char* prefix, const LoanInputs& inputs,
            const std::vector<std::string>& events) {
  const auto typed = [&](const char* name, const std::optional<std::string>& value) {
    return std::string("--") + prefix + name + " " + jorvane::cli::Echo(value.value_or(""));
  };
  return {inputs, events, typed("loan", options.loan), typed("months", options.months),
          typed("rate", options.rate)};
}

// The options a part's preparation (the schedule's, the first step of its
// plan) failed on, or "" when it prepares: a term of 0 divides by zero; a
// rate of 0 with equal installments is an invalid operation, as a term of 0
// of no loan is with equal principal; an overflow is of the installment
// factor, formed from the term and the rate, or else of the amounts, formed
// from the loan.
std::string PreparationFault(const Part& part) {
  using namespace jorvane::numeric;
  const LoanInputs& in = part.inputs;
  try {
    Schedule::Prepare(in.method, in.months, in.loan, in.rate);
    return "";
  } catch (const EZeroDivide&) {
    return part.months;
  } catch (const EInvalidOp&) {
    return in.method == RepaymentMethod::EqualInstallment ? part.rate : part.months;
  } catch (const EOverflow&) {
    if (in.method == RepaymentMethod::EqualInstallment) {
      try {
        InstallmentFactor(MonthlyRateFor(in.rate), in.months);
      } catch (const EOverflow&) {
        return part.months + " " + part.rate;
      }
    }
    return part.loan;
  }
}

// The event whose arithmetic failed: a plan stops with the months before
// it run.
std::string FailedEvent(const Part& part, const LoanPlan& plan) {
  for (std::size_t i = 0; i < part.inputs.events.size(); ++i) {
    if (part.inputs.events[i].month == plan.RowCount()) return part.events[i];
  }
  return "";
}

// A refused event, named by the options that made it.
std::string Refusal(const jorvane::numeric::PlanRefused& e, const std::vector<std::string>& events) {
  if (e.Why() == jorvane::numeric::PlanRefused::Reason::TooManyEvents || e.Event() >= events.size()) {
    return e.what();
  }
  return events[e.Event()] + ": " + e.what();
}

// A plan's own figures, formed before anything is written so that every
// format refuses what one of them cannot show (the CSV shows no totals, but
// streams its rows before the others would form theirs). Every amount of a
// loan is in proportion to its principal: one beyond the double range is
// the loan's.
void CheckFigures(const LoanPlan& plan, const Part& part) {
  try {
    plan.Results();
    plan.Original();
  } catch (const MathError& e) {
    throw LocatedError(part.loan, e);
  }
}

template <typename Loan>
void Write(const Loan& loan, Request::Format format) {
  jorvane::cli::OutputBuffer out(STDOUT_FILENO);
  switch (format) {
    case Request::Format::Csv: WriteCsv(loan, out); break;
    case Request::Format::Json: WriteJson(loan, out); break;
    case Request::Format::Table: WriteTable(loan, out); break;
  }
  out.Flush();
}

void RunPlan(const Part& fund, Request::Format format) {
  std::optional<LoanPlan> plan;
  Schedule::Outcome outcome{};
  try {
    try {
      plan.emplace(fund.inputs);
    } catch (const MathError& e) {
      throw LocatedError(PreparationFault(fund), e);
    }
    try {
      outcome = plan->Run();
    } catch (const MathError& e) {
      throw LocatedError(FailedEvent(fund, *plan), e);
    }
  } catch (const jorvane::numeric::PlanRefused& e) {
    throw UsageError(Refusal(e, fund.events));
  }
  if (outcome != Schedule::Outcome::Complete) throw LocatedError(fund.loan, jorvane::numeric::EOverflow());
  CheckFigures(*plan, fund);
  Write(*plan, format);
}

void RunCombined(const Part& fund, const Part& commercial, Request::Format format) {
  std::optional<jorvane::numeric::CombinedLoan> loan;
  Schedule::Outcome outcome{};
  // The parts run in turn, the 公积金 part first: the first that did not
  // complete is where a run failed.
  const auto failed = [&]() -> const Part& {
    return loan->Part(LoanPart::Fund).Completed() ? commercial : fund;
  };
  try {
    try {
      loan.emplace(fund.inputs, commercial.inputs);
    } catch (const MathError& e) {
      const std::string where = PreparationFault(fund);
      throw LocatedError(where.empty() ? PreparationFault(commercial) : where, e);
    }
    try {
      outcome = loan->Run();
    } catch (const MathError& e) {
      const Part& part = failed();
      throw LocatedError(
          FailedEvent(part, loan->Part(&part == &fund ? LoanPart::Fund : LoanPart::Commercial)), e);
    }
  } catch (const jorvane::numeric::PartRefused& e) {
    throw UsageError(Refusal(e, e.Part() == LoanPart::Fund ? fund.events : commercial.events));
  }
  if (outcome != Schedule::Outcome::Complete)
    throw LocatedError(failed().loan, jorvane::numeric::EOverflow());
  CheckFigures(loan->Part(LoanPart::Fund), fund);
  CheckFigures(loan->Part(LoanPart::Commercial), commercial);
  Write(*loan, format);
}

// The part of a refusal after the file's name: the field's JSON pointer and
// why, or why alone for the whole file (whose pointer is empty).
std::string RefusalText(const jorvane::ledger::Refused& e) {
  std::string text = e.what();
  if (e.Field().empty() && text.starts_with(": ")) text.erase(0, 2);
  return text;
}

// A loan file's ledger: every figure formed and the whole text made before
// a byte is written.
void RunLedger(const Request& request) {
  namespace ledger = jorvane::ledger;
  std::optional<ledger::Date> asOf;
  if (request.asOf) {
    asOf = ledger::Date::Parse(*request.asOf);
    if (!asOf) {
      throw UsageError("--as-of \"" + jorvane::cli::Echo(*request.asOf) + "\": a date YYYY-MM-DD is needed");
    }
  }
  const std::string& path = *request.file;
  const std::string bytes = jorvane::cli::ReadLoanFileBytes(path);
  const std::string shown = jorvane::cli::FileShown(path);
  std::string text;
  try {
    ledger::Loan loan = ledger::ReadLoanFile(bytes);
    if (asOf) loan.asOf = asOf;
    const ledger::LoanLedger posted = ledger::Post(loan);
    jorvane::cli::CheckLedgerFigures(posted);
    switch (request.format) {
      case Request::Format::Csv: text = jorvane::cli::LedgerCsv(posted); break;
      case Request::Format::Json: text = jorvane::cli::LedgerJson(loan, posted); break;
      case Request::Format::Table: text = jorvane::cli::LedgerTable(loan, posted); break;
    }
  } catch (const ledger::Refused& e) {
    // The message may quote the file's own keys: shown safely.
    throw UsageError(shown + ": " + jorvane::cli::Escape(RefusalText(e)));
  } catch (const MathError& e) {
    throw LocatedError(shown, e);
  }
  jorvane::cli::OutputBuffer out(STDOUT_FILENO);
  out.Put(text);
  out.Flush();
}

int Run(const std::vector<std::string>& args) {
  const Request request = jorvane::cli::ParseArguments(args);
  if (request.help) {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (request.version) {
    std::printf("jorvane-cli %s\n", JORVANE_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (request.file) {
    RunLedger(request);
    return 0;
  }
  const jorvane::cli::ReadLoan read = jorvane::cli::ReadLoanOptions(request);
  const Part fund = PartOf(request.fund, "", read.fund, read.fundEvents);
  if (read.commercial) {
    RunCombined(fund, PartOf(request.commercial, "commercial-", *read.commercial, read.commercialEvents),
                request.format);
  } else {
    RunPlan(fund, request.format);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    Fail(2, e.what());
    if (e.PointsToHelp()) std::fputs(kHelpHint, stderr);
    return 2;
  } catch (const LocatedError& e) {
    return Fail(1, e.what());
  } catch (const jorvane::numeric::MathError& e) {
    return Fail(1, jorvane::cli::BoxText(e.what()));
  } catch (const std::system_error& e) {
    return Fail(1, e.what());
  } catch (const std::exception& e) {
    return Fail(1, jorvane::cli::BoxText(e.what()));
  }
}
