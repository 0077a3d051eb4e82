#include "index/inf_tokenizer.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using namespace std::string_view_literals;
using example = std::pair<std::string_view, std::string_view>;

// Each key in brackets, each value in angle brackets.
std::string tokens_of(std::string_view section) {
  std::string text{section};
  inf_scratch scratch{text.size()};
  using definition = std::pair<std::string, std::string>;
  for (auto [key, value] : {definition{"Mfg", "Acme"}, {"a", "%b%"}, {"b", "B"}, {"MFG", "late"}}) {
    scratch.define(key, value);
  }
  parse reader{scratch};
  reader.open(text);
  std::string result;
  while (const auto key = reader.readkey()) {
    result.append("[").append(text_of(*key)).append("]");
    while (const auto value = reader.readvalue()) {
      result.append("<").append(text_of(*value)).append(">");
    }
  }
  return result;
}

TEST(inf_tokenizer, splits_lines_into_keys_and_values) {
  const example cases[] = {
      {"Key = a, b ,c\r\n", "[Key]<a><b><c>"},
      {"Key=a,,b,\n", "[Key]<a><><b>"},
      {"Key = ; comment = x\nB=1;c\n", "[Key][B]<1>"},
      {"no key\n a;b=c\n\\\x1A  Next one\t= \\ 1=2\n", "[Next one]<1=2>"},
      {"   = v\n", "[]<v>"},
      {"\"a b\"=1\n\"abc=2\n\"=3\n", "[a b]<1>[ab]<2>[]<3>"},
      {"K=\" x;y, \",\"\",\"open\nL=1\n", "[K]< x;y, ><><open>[L]<1>"},
      {"K = \"x, y\" \t, z\n", "[K]<x, y><z>"},
      {"K=\"x\" y,z\n", "[K]<x>"},
      {"K=\"x\";Old=y\n", "[K]<x>"},
  };
  for (const auto& [text, tokens] : cases) EXPECT_EQ(tokens_of(text), tokens) << text;
}

TEST(inf_tokenizer, the_last_line_needs_no_line_end) {
  const example cases[] = {
      {"K=a,b ", "[K]<a><b>"},
      {"K=a\x1A\0"sv, "[K]<a>"},
      {"K=\"a\"", "[K]<a>"},
      {"K=\"a", "[K]<a>"},
      {"K=a,", "[K]<a>"},
      {"K=\"", "[K]"},
      {"K", ""},
  };
  for (const auto& [text, tokens] : cases) EXPECT_EQ(tokens_of(text), tokens) << text;
}

TEST(inf_tokenizer, replaces_references_once) {
  const example cases[] = {
      {"%Mfg%=%MFG,\"%mfg%\"\n", "[Acme]<Acme><Acme>"},
      {"K=%MFG% Corp,By %MFG% Corp\n", "[K]<Acme corp><By Acme Corp>"},
      {"K=%a%%b%\n", "[K]<%b%B>"},
      {"K=%NoKey%,100%,%,%%\n", "[K]<%nokey%><100%><%><%%>"},
      {"K=5% OF %b%\n", "[K]<5% of B>"},
  };
  for (const auto& [text, tokens] : cases) EXPECT_EQ(tokens_of(text), tokens) << text;
}

}  // namespace
}  // namespace tarnel
