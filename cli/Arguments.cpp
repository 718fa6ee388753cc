#include "cli/Arguments.h"

#include <string_view>

#include "cli/Echo.h"

namespace jorvane::cli {
namespace {

// Where a single-valued option's text goes.
std::optional<std::string>* Single(Request& r, std::string_view name) {
  if (name == "--method") return &r.method;
  if (name == "--loan") return &r.fund.loan;
  if (name == "--months") return &r.fund.months;
  if (name == "--rate") return &r.fund.rate;
  if (name == "--commercial-loan") return &r.commercial.loan;
  if (name == "--commercial-months") return &r.commercial.months;
  if (name == "--commercial-rate") return &r.commercial.rate;
  if (name == "--file") return &r.file;
  if (name == "--as-of") return &r.asOf;
  return nullptr;
}

bool TakesNoValue(std::string_view name) {
  return name == "--help" || name == "--version" || name == "--csv" || name == "--json";
}

[[noreturn]] void Unusable(const std::string& message) { throw UsageError(message, true); }

bool IsEvent(std::string_view name) {
  return name == "--prepay" || name == "--rate-change" || name == "--commercial-prepay" ||
         name == "--commercial-rate-change";
}

}  // namespace

Request ParseArguments(const std::vector<std::string>& args) {
  Request r;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") r.help = true;
    if (a == "--version") r.version = true;
  }
  if (r.help || r.version) return r;

  bool csv = false, json = false;
  std::optional<std::string> loanOption;  // the first one given
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--csv" || arg == "--json") {
      (arg == "--csv" ? csv : json) = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) Unusable("unexpected argument \"" + Echo(arg) + "\"");
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (TakesNoValue(name)) Unusable(name + " takes no value");
    std::optional<std::string>* single = Single(r, name);
    if (single == nullptr && !IsEvent(name)) Unusable("unknown option " + Echo(name));
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      value = args[++i];
    } else {
      Unusable(name + " needs a value");
    }
    if (name.rfind("--commercial-", 0) == 0) r.combined = true;
    if (name != "--file" && name != "--as-of" && !loanOption) loanOption = name;
    if (single != nullptr) {
      if (*single) Unusable(name + " is given twice");
      *single = value;
      continue;
    }
    PartOptions& part = name.rfind("--commercial-", 0) == 0 ? r.commercial : r.fund;
    part.events.push_back({name, value, name.ends_with("prepay")});
  }
  if (csv && json) Unusable("--csv and --json exclude each other");
  // A loan file holds the whole loan: an option of a loan beside it would
  // make it one of two loans.
  if (r.file && loanOption) Unusable("--file and " + Echo(*loanOption) + " exclude each other");
  if (r.asOf && !r.file) Unusable("--as-of needs --file");
  r.format = csv ? Request::Format::Csv : (json ? Request::Format::Json : Request::Format::Table);
  return r;
}

}  // namespace jorvane::cli
