#pragma once
// The command line of jorvane-cli as given: which options, with their texts,
// before anything is read as a number. Reading is numeric/'s (LoanReading.h).
//
//   jorvane-cli --loan 50 --months 240 --rate 3.25 --prepay 36:10 --csv
//   -> fund {loan "50", months "240", rate "3.25", events {"--prepay", "36:10"}},
//      format Csv
//   jorvane-cli --file loan.json --as-of 2027-01-02 --json
//   -> file "loan.json", asOf "2027-01-02", format Json
//
// Options take their value as the next argument or after "=" (--loan=50);
// a next argument that starts with "--" is the next option, not a value
// (--loan=--x gives it the value "--x"). --help, -h, --version, --csv and
// --json take none.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace jorvane::cli {

// A command line that cannot be used: exit status 2, the message on stderr.
// One whose form is wrong (an option missing, unknown or without its value)
// also points to --help, which shows the form; a value that does not read
// is named by its own message.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message, bool pointsToHelp = false)
      : std::runtime_error(message), pointsToHelp_(pointsToHelp) {}
  bool PointsToHelp() const { return pointsToHelp_; }

 private:
  bool pointsToHelp_;
};

// One --prepay or --rate-change (or their --commercial- forms) as typed.
struct EventOption {
  std::string option;  // "--prepay", "--commercial-rate-change", ...
  std::string value;   // "36:10:缩短"
  bool prepayment = false;
};

// The options of one part of the loan (the only part without --commercial-*).
struct PartOptions {
  std::optional<std::string> loan, months, rate;
  std::vector<EventOption> events;  // in the order given
};

struct Request {
  enum class Format { Table, Csv, Json };
  Format format = Format::Table;
  bool help = false;
  bool version = false;
  std::optional<std::string> method;
  PartOptions fund;        // the plain options: the loan, or a combined loan's 公积金 part
  PartOptions commercial;  // --commercial-*
  bool combined = false;   // any --commercial-* option given
  // A dated loan from its loan file ("-": standard input) instead of the
  // options above, and the date it is seen from.
  std::optional<std::string> file, asOf;
};

// Throws UsageError (pointing to --help) for an unknown option, a missing
// value, a value given to an option that takes none, a value given twice,
// --csv with --json, --file with any option of a loan or --as-of without
// it, or an argument that is no option; the arguments it
// quotes are shown as Echo shows them (cli/Echo.h). --help and
// --version win over anything else on the line.
Request ParseArguments(const std::vector<std::string>& args);

}  // namespace jorvane::cli
