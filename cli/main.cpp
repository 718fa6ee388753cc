// jorvane-cli: a loan's plan (prepayments, rate changes) or a combined loan
// on the command line, with the calculator's own arithmetic. Exit status 0
// on success, 1 for an arithmetic error (the message the calculator's error
// box shows) or a failed write, 2 for a command line that cannot be used
// (nothing on stdout then). `jorvane-cli --help` says how.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Arguments.h"
#include "cli/CsvOutput.h"
#include "cli/JsonOutput.h"
#include "cli/LoanReading.h"
#include "cli/OutputBuffer.h"
#include "cli/TableOutput.h"
#include "numeric/CombinedLoan.h"
#include "numeric/LoanPlan.h"
#include "numeric/MathErrors.h"

#ifndef JORVANE_VERSION
#define JORVANE_VERSION "0"
#endif

namespace {

using jorvane::cli::Request;
using jorvane::cli::UsageError;

constexpr const char* kUsage =
    R"(Usage: jorvane-cli --loan 万元 --months N --rate 年利率 [--method 等额本息|等额本金]
                   [--prepay K:万元[:缩短|减少]]... [--rate-change K:年利率]...
                   [--commercial-loan 万元 --commercial-months N --commercial-rate 年利率
                    [--commercial-prepay K:万元[:缩短|减少]]... [--commercial-rate-change K:年利率]...]
                   [--csv | --json]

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
  --csv                   the months as CSV (UTF-8, LF)
  --json                  the figures as one JSON object
  --help, --version

Numbers are read as the calculator's fields read them, with '.' as the
decimal separator. Without --csv or --json a summary and the table follow.
Exit status: 0 done, 1 arithmetic error, 2 unusable command line.
)";

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "jorvane-cli: %s\n", message.c_str());
  return status;
}

// The calculator's error box: a full stop after a message that ends in a
// letter or digit.
std::string BoxText(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

// A refused event, named by the options that made it.
std::string Refusal(const jorvane::numeric::PlanRefused& e, const std::vector<std::string>& events) {
  if (e.Why() == jorvane::numeric::PlanRefused::Reason::TooManyEvents || e.Event() >= events.size()) {
    return e.what();
  }
  return events[e.Event()] + ": " + e.what();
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
  const jorvane::cli::ReadLoan read = jorvane::cli::ReadLoanOptions(request);
  using jorvane::numeric::Schedule;
  if (read.commercial) {
    std::optional<jorvane::numeric::CombinedLoan> loan;
    try {
      loan.emplace(read.fund, *read.commercial);
      if (loan->Run() != Schedule::Outcome::Complete) throw jorvane::numeric::EOverflow();
    } catch (const jorvane::numeric::PartRefused& e) {
      throw UsageError(
          Refusal(e, e.Part() == jorvane::numeric::LoanPart::Fund ? read.fundEvents : read.commercialEvents));
    }
    Write(*loan, request.format);
  } else {
    std::optional<jorvane::numeric::LoanPlan> plan;
    try {
      plan.emplace(read.fund);
      if (plan->Run() != Schedule::Outcome::Complete) throw jorvane::numeric::EOverflow();
    } catch (const jorvane::numeric::PlanRefused& e) {
      throw UsageError(Refusal(e, read.fundEvents));
    }
    Write(*plan, request.format);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    return Fail(2, e.what());
  } catch (const jorvane::numeric::MathError& e) {
    return Fail(1, BoxText(e.what()));
  } catch (const std::system_error& e) {
    return Fail(1, e.what());
  } catch (const std::exception& e) {
    return Fail(1, BoxText(e.what()));
  }
}
