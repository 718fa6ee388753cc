#include "ledger/LoanFile.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ledger/Refused.h"
#include "numeric/Utf8.h"

namespace jorvane::ledger {

namespace {

// Objects keep the file's order of keys: a refusal names the first unknown
// key as the file has it, and the writer gives its keys in a fixed order.
using Json = nlohmann::ordered_json;

// The format nests four deep (parts, a part's events, an event); a little room
// for the fields a later version may add, and none for a hostile file's
// thousands of brackets.
constexpr int kMaxDepth = 16;

[[noreturn]] void Refuse(const std::string& pointer, const std::string& why) { throw Refused(pointer, why); }

// RFC 6901: a key's "~" and "/" escaped, so that the pointer names one field.
std::string PointerKey(const std::string& key) {
  std::string out;
  for (const char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

// ---- before parsing -------------------------------------------------------------

bool IsUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const numeric::CodePoint point = numeric::FirstUtf8(bytes);
    if (point.length == 0) return false;
    bytes.remove_prefix(point.length);
  }
  return true;
}

// The deepest nesting of brackets outside strings, counted as the parser
// reads strings (a backslash takes the next byte with it); it stops counting
// past the limit.
int Depth(std::string_view bytes) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > kMaxDepth) break;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// ---- parsing ----------------------------------------------------------------------

// Builds the document as nlohmann's own DOM parser does, and stops at the
// first key that an object already has (the library keeps the last one
// silently) or at the first syntax error.
class Builder {
 public:
  bool null() { return Add(Json(nullptr)); }
  bool boolean(bool value) { return Add(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string&) { return Add(Json(value)); }
  bool string(std::string& value) { return Add(Json(std::move(value))); }
  bool binary(Json::binary_t&) { return false; }  // not in JSON text
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& key) {
    Frame& frame = stack_.back();
    if (!frame.keys.insert(key).second) {
      std::string pointer;
      for (std::size_t i = 0; i + 1 < stack_.size(); ++i) pointer += "/" + stack_[i].Place();
      duplicate_ = pointer + "/" + PointerKey(key);
      return false;
    }
    frame.key = std::move(key);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    // nlohmann's reason without its prefix ("[json.exception...] parse error at line 1, column 9: ").
    std::string reason = error.what();
    const std::size_t column = reason.find(", column ");
    const std::size_t colon = column == std::string::npos ? std::string::npos : reason.find(": ", column);
    if (colon != std::string::npos) reason.erase(0, colon + 2);
    syntax_ = "not JSON at byte " + std::to_string(position) + ": " + reason;
    return false;
  }

  Json& Root() { return root_; }
  const std::string& Duplicate() const { return duplicate_; }
  const std::string& Syntax() const { return syntax_; }

 private:
  struct Frame {
    Json* value;
    std::unordered_set<std::string> keys;  // an object's keys so far
    std::string key;                       // the key whose value comes next
    // Where its newest member, the one open above it, stands.
    std::string Place() const {
      if (value->is_object()) return PointerKey(value->get_ref<const Json::object_t&>().back().first);
      return std::to_string(value->size() - 1);
    }
  };

  Json* Place(Json&& value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& frame = stack_.back();
    if (frame.value->is_array()) {
      frame.value->get_ref<Json::array_t&>().push_back(std::move(value));
      return &frame.value->get_ref<Json::array_t&>().back();
    }
    // Appended to the object's list itself: its keys are known to be new,
    // and ordered_map's own insertion searches the list first, which a file
    // of a hundred thousand keys would turn into hours.
    auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(
        frame.value->get_ref<Json::object_t&>());
    members.emplace_back(std::move(frame.key), std::move(value));
    return &members.back().second;
  }
  bool Add(Json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json&& value) {
    stack_.push_back(Frame{Place(std::move(value)), {}, {}});
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  Json root_;
  std::vector<Frame> stack_;
  std::string duplicate_;
  std::string syntax_;
};

Json Parse(std::string_view bytes) {
  if (bytes.size() > kLoanFileMaxBytes) Refuse("", "the file is over 1 MiB");
  if (!IsUtf8(bytes)) Refuse("", "not UTF-8");
  // nlohmann would skip it; a loan file is UTF-8 without one, as the command line writes.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") Refuse("", "a byte-order mark before the JSON");
  if (Depth(bytes) > kMaxDepth) Refuse("", "nested more than " + std::to_string(kMaxDepth) + " deep");
  Builder builder;
  if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
    if (!builder.Duplicate().empty()) Refuse(builder.Duplicate(), "a key given twice");
    Refuse("", builder.Syntax().empty() ? std::string("not JSON") : builder.Syntax());
  }
  return std::move(builder.Root());
}

// ---- the fields ---------------------------------------------------------------------

// An object with these keys and no others: the first unknown key in the
// file's order, then the first missing required one, is refused.
const Json& Object(const Json& value, const std::string& pointer, std::initializer_list<const char*> required,
                   std::initializer_list<const char*> optional = {}) {
  if (!value.is_object()) Refuse(pointer, "an object is needed");
  for (const auto& [key, member] : value.items()) {
    bool known = false;
    for (const char* k : required) known = known || key == k;
    for (const char* k : optional) known = known || key == k;
    if (!known) Refuse(pointer + "/" + PointerKey(key), "unknown key");
  }
  for (const char* k : required) {
    if (!value.contains(k)) Refuse(pointer + "/" + k, "missing");
  }
  return value;
}

const Json* Find(const Json& object, const char* key) {
  const auto at = object.find(key);
  return at == object.end() ? nullptr : &*at;
}

const std::string& String(const Json& value, const std::string& pointer) {
  if (!value.is_string()) Refuse(pointer, "a string is needed");
  return value.get_ref<const std::string&>();
}

// A JSON integer (not 3.0, not true) within [low, high] and int32.
std::int32_t Integer(const Json& value, const std::string& pointer, std::int64_t low = INT32_MIN,
                     std::int64_t high = INT32_MAX) {
  if (!value.is_number_integer()) Refuse(pointer, "an integer is needed");
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
    Refuse(pointer, "out of range");
  }
  const std::int64_t number = value.get<std::int64_t>();
  if (number < low || number > high) Refuse(pointer, "out of range");
  return static_cast<std::int32_t>(number);
}

Date DateField(const Json& value, const std::string& pointer) {
  const std::string& text = String(value, pointer);
  bool shaped = text.size() == 10;
  for (std::size_t i = 0; shaped && i < text.size(); ++i) {
    shaped = (i == 4 || i == 7) ? text[i] == '-' : text[i] >= '0' && text[i] <= '9';
  }
  if (!shaped) Refuse(pointer, "a date YYYY-MM-DD is needed");
  const auto date = Date::Parse(text);
  if (!date) Refuse(pointer, "not a date");
  return *date;
}

// digits[.digits], a minus in front where `signed_` allows it, at most
// `places` decimals; the text without the minus, and whether it had one.
std::pair<std::string_view, bool> Decimal(const Json& value, const std::string& pointer, int places,
                                          bool signed_) {
  std::string_view text = String(value, pointer);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative && signed_) text.remove_prefix(1);
  const std::size_t stop = text.find('.');
  const std::string_view whole = text.substr(0, stop);
  const std::string_view decimals =
      stop == std::string_view::npos ? std::string_view() : text.substr(stop + 1);
  auto digits = [](std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  };
  if (!digits(whole) || (stop != std::string_view::npos && !digits(decimals))) {
    Refuse(pointer, "a decimal number is needed");
  }
  if (decimals.size() > static_cast<std::size_t>(places)) {
    Refuse(pointer, "at most " + std::to_string(places) + " decimals");
  }
  return {text, negative};
}

// A rate: "-0" is zero, any other minus a negative rate.
Rate RateField(const Json& value, const std::string& pointer) {
  const auto [text, negative] = Decimal(value, pointer, 4, true);
  const auto rate = ReadRate(text);
  if (!rate) Refuse(pointer, "too large");
  if (negative && rate->tenThousandths != 0) Refuse(pointer, "a negative rate");
  return *rate;
}

Cents Amount(const Json& value, const std::string& pointer, int places,
             std::optional<Cents> (*read)(std::string_view)) {
  const auto text = Decimal(value, pointer, places, false).first;
  const auto cents = read(text);
  if (!cents) Refuse(pointer, "too large");
  if (*cents <= 0) Refuse(pointer, "must be above zero");
  return *cents;
}
Cents WanYuan(const Json& value, const std::string& pointer) {
  return Amount(value, pointer, 6, [](std::string_view t) { return ReadWanYuan(t); });
}
Cents Yuan(const Json& value, const std::string& pointer) {
  return Amount(value, pointer, 2, [](std::string_view t) { return ReadYuan(t); });
}

// One of an enum's texts, the field's default when it is absent.
template <typename E, std::size_t N>
E Choice(const Json& object, const char* key, const std::string& pointer,
         const std::pair<const char*, E> (&texts)[N], E fallback, const char* why) {
  const Json* value = Find(object, key);
  if (!value) return fallback;
  const std::string& text = String(*value, pointer);
  for (const auto& [name, e] : texts) {
    if (text == name) return e;
  }
  Refuse(pointer, why);
}

constexpr std::pair<const char*, Method> kMethods[] = {{"等额本息", Method::EqualInstallment},
                                                       {"等额本金", Method::EqualPrincipal}};
constexpr std::pair<const char*, RateMode> kModes[] = {{"分段计息", RateMode::Split},
                                                       {"次期生效", RateMode::NextPeriod}};
constexpr std::pair<const char*, PartKind> kKinds[] = {{"公积金", PartKind::Fund},
                                                       {"商业", PartKind::Commercial}};
constexpr std::pair<const char*, RateKind> kRateKinds[] = {
    {"固定", RateKind::Fixed}, {"LPR", RateKind::Lpr}, {"公积金", RateKind::Fund}};
constexpr std::pair<const char*, LprTerm> kTerms[] = {{"5年期以上", LprTerm::OverFiveYears},
                                                      {"1年期", LprTerm::OneYear}};
constexpr std::pair<const char*, RepriceOrigin> kOrigins[] = {{"每年1月1日", RepriceOrigin::JanuaryFirst},
                                                              {"放款日对应日", RepriceOrigin::Anniversary}};
constexpr std::pair<const char*, PrepayChoice> kChoices[] = {{"缩短", PrepayChoice::Shorten},
                                                             {"减少", PrepayChoice::Reduce}};

template <typename E, std::size_t N>
const char* TextOf(const std::pair<const char*, E> (&texts)[N], E e) {
  for (const auto& [name, value] : texts) {
    if (value == e) return name;
  }
  return "";
}

// The first due date's checks that need no calendar of due dates: after the
// start, on the due day, at most two months on (the start's day two months
// later, clamped, allowed); the due dates must not run past 9999.
void CheckFirstDue(const Json& top, const Loan& loan, int dueDay) {
  const Json* given = Find(top, "first_due");
  if (!given) {
    if (!loan.start.AddMonths(1)) Refuse("/start", "the due dates run past 9999-12-31");
    return;
  }
  const Date first = *loan.firstDue;
  if (first <= loan.start) Refuse("/first_due", "must be after the start");
  if (first.Day() != first.OnDay(dueDay).Day()) Refuse("/first_due", "not on the due day");
  const auto twoMonthsOn = loan.start.AddMonths(2);
  if (!twoMonthsOn) Refuse("/start", "the due dates run past 9999-12-31");
  if (first > *twoMonthsOn) Refuse("/first_due", "more than two months after the start");
}

void ReadLpr(const Json& list, Loan& loan) {
  if (!list.is_array()) Refuse("/lpr", "a list is needed");
  const LprLine& builtInLast = LprTable::BuiltIn().Lines().back();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string pointer = "/lpr/" + std::to_string(i);
    const Json& entry = list[i];
    if (!entry.is_array() || entry.size() != 3) Refuse(pointer, "[month, 1-year, 5-year] is needed");
    const std::string& month = String(entry[0], pointer + "/0");
    bool shaped = month.size() == 7 && month[4] == '-';
    for (std::size_t k = 0; shaped && k < month.size(); ++k) {
      shaped = k == 4 || (month[k] >= '0' && month[k] <= '9');
    }
    const int year = shaped ? std::stoi(month.substr(0, 4)) : 0;
    const int number = shaped ? std::stoi(month.substr(5)) : 0;
    if (!shaped || number < 1 || number > 12) Refuse(pointer + "/0", "a month YYYY-MM is needed");
    const LprLine& last = loan.lpr.empty() ? builtInLast : loan.lpr.back();
    if (year * 12 + number <= last.year * 12 + last.month) {
      Refuse(pointer + "/0", "not after the table's last month");
    }
    LprLine line{year, number, {}, {}};
    line.oneYear = RateField(entry[1], pointer + "/1");
    line.overFiveYears = RateField(entry[2], pointer + "/2");
    loan.lpr.push_back(line);
  }
}

RateTerms ReadRateTerms(const Json& value, const std::string& pointer) {
  if (!value.is_object() || !value.contains("type")) Refuse(pointer + "/type", "missing");
  RateTerms rate;
  rate.kind = Choice(value, "type", pointer + "/type", kRateKinds, RateKind::Fixed, "unknown rate type");
  switch (rate.kind) {
    case RateKind::Fixed:
      Object(value, pointer, {"type", "annual"});
      rate.annual = RateField(value["annual"], pointer + "/annual");
      break;
    case RateKind::Lpr:
      Object(value, pointer, {"type", "spread_bp"}, {"term", "reprice", "cycle_months", "initial"});
      rate.spreadBp = Integer(value["spread_bp"], pointer + "/spread_bp");
      rate.term = Choice(value, "term", pointer + "/term", kTerms, LprTerm::OverFiveYears, "unknown term");
      rate.reprice = Choice(value, "reprice", pointer + "/reprice", kOrigins, RepriceOrigin::JanuaryFirst,
                            "unknown repricing");
      if (const Json* cycle = Find(value, "cycle_months")) {
        rate.cycleMonths = Integer(*cycle, pointer + "/cycle_months");
        if (rate.cycleMonths != 12 && rate.cycleMonths != 6 && rate.cycleMonths != 3) {
          Refuse(pointer + "/cycle_months", "12, 6 or 3 months");
        }
      }
      if (const Json* initial = Find(value, "initial"))
        rate.initial = RateField(*initial, pointer + "/initial");
      break;
    case RateKind::Fund: Object(value, pointer, {"type"}); break;
  }
  return rate;
}

Statement ReadStatement(const Json& value, const std::string& pointer, Method method) {
  Object(value, pointer, {"date", "balance", "months_left", "rate"}, {"installment", "principal_part"});
  Statement from;
  from.date = DateField(value["date"], pointer + "/date");
  from.balance = Yuan(value["balance"], pointer + "/balance");
  from.monthsLeft = Integer(value["months_left"], pointer + "/months_left", 1);
  from.rate = RateField(value["rate"], pointer + "/rate");
  if (const Json* installment = Find(value, "installment")) {
    if (method != Method::EqualInstallment) Refuse(pointer + "/installment", "only for 等额本息");
    from.installment = Yuan(*installment, pointer + "/installment");
  }
  if (const Json* principal = Find(value, "principal_part")) {
    if (method != Method::EqualPrincipal) Refuse(pointer + "/principal_part", "only for 等额本金");
    from.principalPart = Yuan(*principal, pointer + "/principal_part");
  }
  return from;
}

Event ReadEvent(const Json& value, const std::string& pointer, RateKind rateKind) {
  if (!value.is_object()) Refuse(pointer, "an object is needed");
  Event event;
  if (value.contains("prepay")) {
    Object(value, pointer, {"date", "prepay"}, {"choice"});
    event.kind = Event::Kind::Prepay;
    event.amount = WanYuan(value["prepay"], pointer + "/prepay");
    event.choice =
        Choice(value, "choice", pointer + "/choice", kChoices, PrepayChoice::Shorten, "缩短 or 减少");
  } else if (value.contains("spread_bp")) {
    Object(value, pointer, {"date", "spread_bp"});
    event.kind = Event::Kind::Spread;
    event.spreadBp = Integer(value["spread_bp"], pointer + "/spread_bp");
    if (rateKind != RateKind::Lpr) Refuse(pointer + "/spread_bp", "a spread event needs an LPR rate");
  } else if (value.contains("rate")) {
    Object(value, pointer, {"date", "rate"});
    event.kind = Event::Kind::Rate;
    event.rate = RateField(value["rate"], pointer + "/rate");
    if (rateKind == RateKind::Lpr) Refuse(pointer + "/rate", "a rate event on an LPR rate");
  } else {
    Object(value, pointer, {"date"});
    Refuse(pointer, "prepay, spread_bp or rate is needed");
  }
  event.date = DateField(value["date"], pointer + "/date");
  return event;
}

Part ReadPart(const Json& value, const std::string& pointer, const Loan& loan) {
  Object(value, pointer, {"kind", "loan", "months", "rate"}, {"events", "from"});
  Part part;
  part.kind = Choice(value, "kind", pointer + "/kind", kKinds, PartKind::Commercial, "unknown kind");
  part.loan = WanYuan(value["loan"], pointer + "/loan");
  part.months = Integer(value["months"], pointer + "/months", 1);
  part.rate = ReadRateTerms(value["rate"], pointer + "/rate");
  if (const Json* from = Find(value, "from"))
    part.from = ReadStatement(*from, pointer + "/from", loan.method);
  const Json* events = Find(value, "events");
  if (!events) return part;
  if (!events->is_array()) Refuse(pointer + "/events", "a list is needed");
  // Events start after the start, or after the statement, which holds the earlier ones.
  const Date floor = part.from ? part.from->date : loan.start;
  std::set<std::pair<Event::Kind, Date>> seen;
  for (std::size_t i = 0; i < events->size(); ++i) {
    const std::string at = pointer + "/events/" + std::to_string(i);
    Event event = ReadEvent((*events)[i], at, part.rate.kind);
    if (event.date <= floor) {
      Refuse(at + "/date", part.from ? "on or before the statement's date" : "on or before the start");
    }
    if (!seen.insert({event.kind, event.date}).second)
      Refuse(at + "/date", "two events of one kind on one date");
    part.events.push_back(event);
  }
  return part;
}

// ---- writing ----------------------------------------------------------------------

// A count of 10^-scale units as the shortest decimal text that reads back to it.
std::string ScaledText(std::int64_t value, int scale) {
  std::string sign = value < 0 ? "-" : "";
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::uint64_t unit = 1;
  for (int i = 0; i < scale; ++i) unit *= 10;
  std::string decimals = std::to_string(magnitude % unit);
  decimals.insert(0, static_cast<std::size_t>(scale) - decimals.size(), '0');
  return sign + std::to_string(magnitude / unit) + "." + decimals;
}

std::string AmountText(Cents cents, int scale) {
  std::string text = ScaledText(cents, scale);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// At least two decimals, as rates are quoted ("3.65", "3.325").
std::string RateText(Rate rate) {
  std::string text = ScaledText(rate.tenThousandths, 4);
  while (text.back() == '0' && text.size() - text.find('.') > 3) text.pop_back();
  return text;
}

Json RateJson(const RateTerms& rate) {
  Json out = Json::object();
  out["type"] = TextOf(kRateKinds, rate.kind);
  if (rate.kind == RateKind::Fixed) out["annual"] = RateText(rate.annual);
  if (rate.kind == RateKind::Lpr) {
    out["spread_bp"] = rate.spreadBp;
    out["term"] = TextOf(kTerms, rate.term);
    out["reprice"] = TextOf(kOrigins, rate.reprice);
    out["cycle_months"] = rate.cycleMonths;
    if (rate.initial) out["initial"] = RateText(*rate.initial);
  }
  return out;
}

Json PartJson(const Part& part) {
  Json out = Json::object();
  out["kind"] = TextOf(kKinds, part.kind);
  out["loan"] = AmountText(part.loan, 6);
  out["months"] = part.months;
  out["rate"] = RateJson(part.rate);
  if (part.from) {
    const Statement& s = *part.from;
    Json from = Json::object();
    from["date"] = s.date.Text();
    from["balance"] = AmountText(s.balance, 2);
    from["months_left"] = s.monthsLeft;
    from["rate"] = RateText(s.rate);
    if (s.installment) from["installment"] = AmountText(*s.installment, 2);
    if (s.principalPart) from["principal_part"] = AmountText(*s.principalPart, 2);
    out["from"] = std::move(from);
  }
  if (!part.events.empty()) {
    Json events = Json::array();
    for (const Event& e : part.events) {
      Json event = Json::object();
      event["date"] = e.date.Text();
      switch (e.kind) {
        case Event::Kind::Prepay:
          event["prepay"] = AmountText(e.amount, 6);
          event["choice"] = TextOf(kChoices, e.choice);
          break;
        case Event::Kind::Spread: event["spread_bp"] = e.spreadBp; break;
        case Event::Kind::Rate: event["rate"] = RateText(e.rate); break;
      }
      events.push_back(std::move(event));
    }
    out["events"] = std::move(events);
  }
  return out;
}

std::string MonthText(int year, int month) {
  std::string text = std::to_string(year);
  text.insert(0, text.size() < 4 ? 4 - text.size() : 0, '0');
  return text + (month < 10 ? "-0" : "-") + std::to_string(month);
}

}  // namespace

Loan ReadLoanFile(std::string_view bytes) {
  const Json doc = Parse(bytes);
  const Json& top = Object(doc, "", {"format", "version", "start", "parts"},
                           {"method", "rate_mode", "due_day", "first_due", "lpr", "as_of"});
  if (String(top["format"], "/format") != "jorvane-loan") Refuse("/format", "not a loan file");
  if (Integer(top["version"], "/version") != 1) Refuse("/version", "unknown version");
  Loan loan;
  loan.start = DateField(top["start"], "/start");
  loan.method = Choice(top, "method", "/method", kMethods, Method::EqualInstallment, "unknown method");
  loan.mode = Choice(top, "rate_mode", "/rate_mode", kModes, RateMode::Split, "unknown rate mode");
  if (const Json* day = Find(top, "due_day")) loan.dueDay = Integer(*day, "/due_day", 1, 31);
  if (const Json* first = Find(top, "first_due")) loan.firstDue = DateField(*first, "/first_due");
  CheckFirstDue(top, loan, loan.dueDay.value_or(loan.start.Day()));
  if (const Json* lpr = Find(top, "lpr")) ReadLpr(*lpr, loan);
  if (const Json* asOf = Find(top, "as_of")) loan.asOf = DateField(*asOf, "/as_of");
  const Json& parts = top["parts"];
  if (!parts.is_array() || parts.empty() || parts.size() > 2) Refuse("/parts", "one or two parts are needed");
  for (std::size_t i = 0; i < parts.size(); ++i)
    loan.parts.push_back(ReadPart(parts[i], "/parts/" + std::to_string(i), loan));
  if (loan.parts.size() == 2 && loan.parts[0].kind == loan.parts[1].kind) {
    Refuse("/parts/1/kind", "a combined loan is one 公积金 part and one 商业 part");
  }
  return loan;
}

std::string WriteLoanFile(const Loan& loan) {
  Json out = Json::object();
  out["format"] = "jorvane-loan";
  out["version"] = 1;
  out["method"] = TextOf(kMethods, loan.method);
  out["rate_mode"] = TextOf(kModes, loan.mode);
  out["start"] = loan.start.Text();
  if (loan.dueDay) out["due_day"] = *loan.dueDay;
  if (loan.firstDue) out["first_due"] = loan.firstDue->Text();
  Json parts = Json::array();
  for (const Part& part : loan.parts) parts.push_back(PartJson(part));
  out["parts"] = std::move(parts);
  if (!loan.lpr.empty()) {
    Json lpr = Json::array();
    for (const LprLine& line : loan.lpr) {
      lpr.push_back(Json::array(
          {MonthText(line.year, line.month), RateText(line.oneYear), RateText(line.overFiveYears)}));
    }
    out["lpr"] = std::move(lpr);
  }
  if (loan.asOf) out["as_of"] = loan.asOf->Text();
  return out.dump(2) + "\n";
}

}  // namespace jorvane::ledger
