// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/PhoneCandidates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "finder/PhoneWords.h"

namespace quillomar {
namespace {

constexpr std::size_t kMaxGapUnits = 6;      // " - ", " / (", ") (0) " stay well below
constexpr std::size_t kMinNumberDigits = 5;  // the fewest digits of a telephone number

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

struct CodePoint {
  char32_t value = 0;
  std::size_t begin = 0;
  std::size_t end = 0;  // one past its last byte
};

// The code point that starts at `i` (a stray byte reads as itself).
CodePoint CodePointAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (i + length > text.size()) length = 1;
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {lead, i, i + 1};
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  return {value, i, i + length};
}

// The code point that ends just before `i` (i > 0).
CodePoint CodePointBefore(std::string_view text, std::size_t i) {
  std::size_t begin = i - 1;
  while (begin > 0 && i - begin < 4 && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80)
    --begin;
  CodePoint point = CodePointAt(text, begin);
  return point.end == i ? point : CodePoint{static_cast<unsigned char>(text[i - 1]), i - 1, i};
}

bool IsUnicodeSpace(char32_t c) {
  return c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Hyphens and dashes people put between digit groups, Word's non-breaking hyphen and
// the soft hyphen included.
bool IsDashLike(char32_t c) {
  return c == '-' || (c >= 0x2010 && c <= 0x2015) || c == 0x2212 || c == 0xAD;
}

bool IsCurrency(char32_t c) {
  return c == '$' || c == 0xA2 || c == 0xA3 || c == 0xA5 || (c >= 0x20A0 && c <= 0x20CF);
}

// Letters and the characters that glue a digit group to a word ("jo_555", "a@555").
bool IsWordCharacter(char32_t c) {
  if (c < 0x80) return std::isalpha(static_cast<int>(c)) != 0 || c == '_' || c == '@';
  if (c == 0xD7 || c == 0xF7) return false;  // multiplication and division signs
  if (c >= 0xC0 && c < 0x2000) return true;  // Latin, Greek, Cyrillic, ...
  // Chinese, Japanese and Korean run numbers into the words around them
  // ("電話03-1234-5678まで"): as in libphonenumber's matcher, their letters do not glue.
  return c == 0x2116 || c == 0x3012;  // numero sign, postal mark
}

bool IsLineBreak(char c) {
  return c == '\r' || c == '\n' || c == '\v';
}

// The separators between two digit groups, from `i`; stops before a digit, or at the
// first character that cannot sit inside a number.
struct Gap {
  std::size_t end = 0;        // where the gap stops
  std::size_t next_lead = 0;  // where a number starting at the next group would begin
  bool soft = false;          // holds a space, a slash or a line break
  bool list_break = false;    // a slash beside a space: "030/123456 / 030/654321"
  bool line_break = false;    // holds a line break
  bool continues = false;     // a digit follows and the gap may sit inside a number
};

Gap ScanGap(std::string_view text, std::size_t i) {
  Gap gap;
  std::size_t units = 0;
  int line_breaks = 0;
  bool after_dot = false;
  bool slash = false, spaced = false;
  gap.next_lead = i;
  while (i < text.size() && units <= kMaxGapUnits) {
    const char c = text[i];
    if (IsDigit(c)) {
      gap.end = i;
      gap.continues = true;
      return gap;
    }
    CodePoint point = CodePointAt(text, i);
    const char32_t v = point.value;
    const bool space = v == ' ' || IsUnicodeSpace(v);
    if (IsLineBreak(c)) {
      // CR LF is one break; a second break (an empty paragraph) ends the run.
      if (!(c == '\n' && i > 0 && text[i - 1] == '\r') && ++line_breaks > 1) break;
    } else if (space) {
      if (after_dot) break;  // ". " ends a sentence
    } else if (v != '.' && v != '/' && v != '(' && v != ')' && v != '+' && !IsDashLike(v)) {
      break;
    }
    gap.soft |= space || v == '/' || IsLineBreak(c);
    gap.line_break |= IsLineBreak(c);
    if (v == '/') slash = true;
    if (space) spaced = true;
    gap.list_break = slash && spaced;
    after_dot = v == '.';
    // A number that starts at the next group takes the "+" and "(" right before it.
    if (v != '+' && v != '(') gap.next_lead = point.end;
    i = point.end;
    ++units;
  }
  gap.end = i;
  gap.continues = false;
  return gap;
}

// `word` in lower case: ASCII letters, and the capitals of Cyrillic (U+0410-U+042F,
// two bytes each) that labels such as "ИНН" are written in.
std::string LowerCase(std::string_view word) {
  std::string lower(word);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const auto byte = static_cast<unsigned char>(lower[i]);
    if (byte < 0x80) {
      lower[i] = static_cast<char>(std::tolower(byte));
    } else if (i + 1 < lower.size() && (byte == 0xD0 || byte == 0xD1)) {
      const char32_t point =
          ((byte & 0x1F) << 6) | (static_cast<unsigned char>(lower[i + 1]) & 0x3F);
      if (point >= 0x410 && point <= 0x42F) {
        const char32_t small = point + 0x20;
        lower[i] = static_cast<char>(0xC0 | (small >> 6));
        lower[i + 1] = static_cast<char>(0x80 | (small & 0x3F));
      }
      ++i;
    }
  }
  return lower;
}

bool IsNumberWord(const std::string& word) {
  return word == "no" || word == "nr" || word == "number" || word == "nummer";
}

// The word right before `i`, skipping spaces, ':', '#', '.', '-' and one "No."-like word.
// A comma is skipped only after such a word: a scan's "Order No," is "Order No.", while
// "Invoice, 0123 456789" has no label.
std::string WordBefore(std::string_view text, std::size_t i) {
  for (int words = 0; words < 2; ++words) {
    const std::string_view skipped = words == 0 ? " \t:#.-," : " \t:#.-";
    bool comma = false;
    while (i > 0 && skipped.find(text[i - 1]) != std::string_view::npos) {
      comma = comma || text[i - 1] == ',';
      --i;
    }
    while (i > 0 && CodePointBefore(text, i).value >= 0x80 &&
           IsUnicodeSpace(CodePointBefore(text, i).value))
      i = CodePointBefore(text, i).begin;
    std::size_t end = i;
    while (i > 0 && end - i < 32) {
      const CodePoint before = CodePointBefore(text, i);
      const bool letter = before.value < 0x80 ? std::isalpha(static_cast<int>(before.value)) != 0
                                              : IsWordCharacter(before.value);
      if (!letter) break;
      i = before.begin;
    }
    std::string word = LowerCase(text.substr(i, end - i));
    if (!IsNumberWord(word)) return comma ? std::string() : word;
  }
  return {};
}

std::string WordAfter(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  std::size_t begin = i;
  while (i < text.size() && i - begin < 16 && std::isalpha(static_cast<unsigned char>(text[i])))
    ++i;
  return LowerCase(text.substr(begin, i - begin));
}

bool IsOneOf(const std::string& word, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

bool IsCurrencyCode(const std::string& word) {
  return IsOneOf(word,
                 {"eur",  "usd",   "gbp",     "chf",    "jpy", "aud", "cad", "sek", "nok", "dkk",
                  "pln",  "czk",   "inr",     "cny",    "rub", "brl", "mxn", "zar", "nzd", "huf",
                  "euro", "euros", "dollars", "pounds", "yen", "kr",  "fr",  "rs",  "ft"});
}

// Labels of numbers that are not telephone numbers, in the languages of the countries
// most documents come from: tax and VAT numbers, bank accounts, customer, order,
// invoice and policy numbers, references, codes of books and articles. A page is
// labelled by its abbreviation ("p. 12", "S. 12"): the word alone is also in "Home page".
bool IsNonPhoneLabel(const std::string& word) {
  return IsOneOf(word,
                 {// English
                  "isbn", "issn", "iban", "bic", "swift", "ssn", "ein", "tin", "ean", "upc", "vat",
                  "tax", "invoice", "order", "account", "acct", "ref", "reference", "serial",
                  "customer", "policy", "claim", "case", "doi", "pmid", "item", "zip", "postcode",
                  "p", "pp", "version", "ver", "v", "sn", "id", "lot", "batch",
                  // German
                  "konto", "kontonummer", "blz", "rechnung", "rechnungsnummer", "bestellung",
                  "bestellnummer", "kundennummer", "artikel", "plz", "steuernummer", "steuer",
                  "ust", "ustid", "idnr", "aktenzeichen", "az", "vertrag", "police",
                  "versicherungsnummer", "auftrag", "auftragsnummer", "gz",
                  // French, Spanish, Italian, Dutch, Portuguese
                  "siret", "siren", "tva", "facture", "commande", "contrat", "nif", "cif", "nie",
                  "factura", "pedido", "iva", "piva", "fiscale", "cf", "fattura", "ordine",
                  "polizza", "btw", "kvk", "factuur", "klantnummer", "nipc",
                  // Russian, Polish
                  "инн", "кпп", "огрн", "окпо", "счет", "счёт", "договор", "заказ", "nip", "regon",
                  "pesel", "krs", "faktura", "zamówienie"}) ||
         IsCurrencyCode(word);
}

// The character next to the run, across spaces: a currency sign or "%" there makes the
// run an amount.
bool AmountSignBefore(std::string_view text, std::size_t begin) {
  std::size_t i = begin;
  for (int steps = 0; i > 0 && steps < 3; ++steps) {
    CodePoint before = CodePointBefore(text, i);
    if (IsCurrency(before.value)) return true;
    if (before.value != ' ' && !IsUnicodeSpace(before.value)) break;
    i = before.begin;
  }
  return false;
}

bool AmountSignAfter(std::string_view text, std::size_t end) {
  std::size_t i = end;
  for (int steps = 0; i < text.size() && steps < 3; ++steps) {
    CodePoint after = CodePointAt(text, i);
    if (IsCurrency(after.value) || after.value == '%') return true;
    if (after.value != ' ' && !IsUnicodeSpace(after.value)) break;
    i = after.end;
  }
  return false;
}

// A digit group glued to a word on its left ("DE89", "DK-2100") or right ("555x12"),
// or continuing an amount ("1,234", "567,89").
bool IsGluedBefore(std::string_view text, std::size_t lead) {
  if (lead > 0) {
    CodePoint before = CodePointBefore(text, lead);
    if (IsWordCharacter(before.value)) return true;
    if ((IsDashLike(before.value) || before.value == ',') && before.begin > 0) {
      CodePoint earlier = CodePointBefore(text, before.begin);
      if (IsWordCharacter(earlier.value) ||
          (before.value == ',' && IsDigit(text[before.begin - 1])))
        return true;
    }
  }
  return false;
}

bool IsGluedAfter(std::string_view text, std::size_t end) {
  if (end < text.size()) {
    CodePoint after = CodePointAt(text, end);
    // "x12" after a number is its extension, not a word.
    const bool extension = (after.value == 'x' || after.value == 'X') && after.end < text.size() &&
                           IsDigit(text[after.end]);
    if (IsWordCharacter(after.value) && !extension) return true;
    if (after.value == ',' && after.end < text.size() && IsDigit(text[after.end])) return true;
  }
  return false;
}

// Four or more groups of exactly four digits: a card or account number.
bool LooksLikeCard(const CandidateRun& run) {
  return run.groups.size() >= 4 && std::all_of(run.groups.begin(), run.groups.end(),
                                               [](const DigitGroup& g) { return g.digits() == 4; });
}

// Digits inside a web address or an e-mail address ("example.com/photos/2125550199.jpg"):
// the text from the last space before them holds "://", "www." or "@".
bool InsideAddress(std::string_view text, std::size_t lead) {
  constexpr std::size_t kLongestLook = 256;
  std::size_t begin = lead;
  while (begin > 0 && lead - begin < kLongestLook &&
         std::string_view(" \t\r\n\v\"'<(").find(text[begin - 1]) == std::string_view::npos)
    --begin;
  const std::string_view token = text.substr(begin, lead - begin);
  return token.find("://") != std::string_view::npos || token.find('@') != std::string_view::npos ||
         token.starts_with("www.");
}

// A label or currency does not reach a number written with "+": no amount or ID is
// ("FR<TAB>+33 1 45 29 46 63" in a table of offices).
bool GluedBefore(std::string_view text, std::size_t lead) {
  const bool international = text[lead] == '+';
  return IsGluedBefore(text, lead) || InsideAddress(text, lead) ||
         (!international &&
          (AmountSignBefore(text, lead) || IsNonPhoneLabel(WordBefore(text, lead))));
}

bool GluedAfter(std::string_view text, std::size_t end) {
  return IsGluedAfter(text, end) || AmountSignAfter(text, end) ||
         IsCurrencyCode(WordAfter(text, end));
}

// A count of time or things after the run ("25 min", "3 Std."): its last group only.
bool IsUnitWord(const std::string& word) {
  return IsOneOf(
      word, {"min",  "mins", "minute", "minutes", "minuten", "sec",   "secs", "seconds", "sek",
             "s",    "h",    "hr",     "hrs",     "hour",    "hours", "std",  "stunden", "days",
             "tage", "pcs",  "stk",    "kg",      "km",      "cm",    "mm"});
}

// The minutes of a time before the run ("14:06 0049 ..."): its first group only.
bool AfterTime(std::string_view text, std::size_t lead) {
  return lead >= 2 && text[lead - 1] == ':' && text[lead - 2] >= '0' && text[lead - 2] <= '9';
}

// The number of a hand-typed list item starting the next line ("10. "): not a digit of
// the number on the line before.
bool IsListMarker(std::string_view text, const CandidateRun& run) {
  const std::size_t count = run.groups.size();
  const std::size_t end = run.groups.back().end;
  return count > 1 && run.groups[count - 2].line_break_after && end + 1 < text.size() &&
         (text[end] == '.' || text[end] == ')') && (text[end + 1] == ' ' || text[end + 1] == '\t');
}

// The run without its last group: the one before ends it.
void DropLastGroup(std::vector<DigitGroup>& groups) {
  groups.pop_back();
  groups.back().soft_gap_after = true;
  groups.back().line_break_after = groups.back().break_after = false;
}

// Drops what is not part of any number: a list item's number or a count after the run,
// the minutes of a time before it, and the groups that a label, a sign or a glued word
// before the run reaches (up to its first line break) or one after it (from its last).
void DropGluedGroups(std::string_view text, CandidateRun& run) {
  std::vector<DigitGroup>& groups = run.groups;
  if (IsListMarker(text, run)) DropLastGroup(groups);
  if (groups.size() > 1 && IsUnitWord(WordAfter(text, groups.back().end))) DropLastGroup(groups);
  if (groups.size() > 1 && AfterTime(text, groups.front().lead)) groups.erase(groups.begin());
  if (GluedAfter(text, groups.back().end)) {
    std::size_t keep = groups.size() - 1;
    while (keep > 0 && !groups[keep - 1].line_break_after) --keep;
    groups.resize(keep);
    if (!groups.empty()) groups.back().soft_gap_after = true;
  }
  if (!groups.empty() && GluedBefore(text, groups.front().lead)) {
    std::size_t drop = 0;
    while (drop < groups.size() && !groups[drop].line_break_after) ++drop;
    groups.erase(groups.begin(),
                 groups.begin() + static_cast<std::ptrdiff_t>(std::min(drop + 1, groups.size())));
  }
}

// Where a run that reached the group limit ends: after its last line break, if any.
std::size_t EndAtLastLineBreak(const CandidateRun& run) {
  for (std::size_t i = run.groups.size(); i-- > 1;)
    if (run.groups[i - 1].line_break_after) return i;
  return run.groups.size();
}

}  // namespace

bool PhoneCandidates::NextRun(std::string_view text, std::size_t& from, CandidateRun& run) {
  const char* data = text.data();
  while (true) {
    std::size_t digit = phone_words::FindDigit(data, from, text.size());
    if (digit >= text.size()) return false;
    run.groups.clear();
    run.continued = run.cut_mid_line;
    run.cut_mid_line = false;
    std::size_t lead = digit;
    while (lead > from && digit - lead < 2 && (data[lead - 1] == '+' || data[lead - 1] == '('))
      --lead;
    std::size_t begin = digit;
    std::size_t digits_since_break = 0;
    while (true) {
      DigitGroup group;
      group.lead = lead;
      group.begin = begin;
      group.end = begin;
      while (group.end < text.size() && IsDigit(data[group.end])) ++group.end;
      group.plus = std::string_view(data + lead, begin - lead).find('+') != std::string_view::npos;
      group.bracketed =
          begin > 0 && data[begin - 1] == '(' && group.end < text.size() && data[group.end] == ')';
      Gap gap = ScanGap(text, group.end);
      const bool full = run.groups.size() + 1 >= kMaxGroups;
      const bool more = gap.continues && !full;
      group.soft_gap_after = !more || gap.soft;
      // "0 89 / 21 95 - 0", "0676/ 344 9971": a slash after an area code alone is no list.
      digits_since_break += group.end - group.begin;
      group.break_after = more && gap.list_break && digits_since_break >= kMinNumberDigits;
      if (group.break_after || gap.line_break) digits_since_break = 0;
      group.line_break_after = more && gap.line_break;
      run.groups.push_back(group);
      if (gap.continues && full) {
        run.groups.resize(EndAtLastLineBreak(run));
        run.cut_mid_line = run.groups.size() == kMaxGroups;
      }
      if (!more) break;
      lead = gap.next_lead;
      begin = gap.end;
    }
    run.groups.back().soft_gap_after = true;
    run.groups.back().line_break_after = false;
    from = run.groups.back().end;
    if (LooksLikeCard(run)) continue;
    DropGluedGroups(text, run);
    if (!run.groups.empty()) return true;
  }
}

}  // namespace quillomar
