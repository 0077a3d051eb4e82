#include "core/arguments.h"

#include <gmock/gmock.h>

#include "core/format.h"
#include "core/path.h"
#include "platform/codepage.h"
#include "support/place_spellings.h"

#ifdef _WIN32
#include "platform/win32.h"

#include <shellapi.h>
#endif

namespace tarnel {
namespace {

using testing::ElementsAre;

std::vector<std::u16string> words(std::u16string_view command) {
  std::vector<std::u16string> texts;
  for (const argument& each : split_arguments(command)) texts.push_back(each.text);
  return texts;
}

// Every text of up to seven of the characters that the rules are about.
std::vector<std::u16string> tricky_texts() {
  std::vector<std::u16string> texts{u""};
  for (std::size_t i = 0; texts[i].size() < 7; ++i) {
    for (const char16_t c : {u'a', u' ', u'"', u'\\'}) texts.push_back(texts[i] + c);
  }
  return texts;
}

TEST(arguments, any_text_comes_back_from_its_quoted_form) {
  for (const std::u16string& text : tricky_texts()) {
    ASSERT_THAT(words(quote_argument(text) + u" next"), ElementsAre(text, u"next"));
  }
}

#ifdef _WIN32
TEST(arguments, split_as_windows_splits_them) {
  for (const std::u16string& text : tricky_texts()) {
    const std::u16string line = u"\"C:\\my tools\\\" " + text;
    int count = 0;
    const unique_any<LPWSTR*, LocalFree> split{CommandLineToArgvW(wide(line), &count)};
    std::vector<std::u16string> expected;
    for (int i = 1; i < count; ++i) expected.push_back(from_wide(split.get()[i]));
    ASSERT_EQ(words(skip_program_name(line)), expected) << to_ansi(text);
  }
}
#endif

TEST(paths, only_plain_relative_ones_are_taken_from_outside) {
  for (const auto* path : {u"", u"a", u"a b\\c.inf", u"a\\", u"..a\\-b", u" a", u"a.b c", u"com10",
                           u"console", u"con x.inf", u"LAN~1", u"a_\\b"}) {
    EXPECT_TRUE(is_plain_relative_path(path)) << to_ansi(path);
  }
  for (const auto* path : {u"..", u"a\\..\\b", u"a/../b", u"a\\.. \\b", u"\\a", u"/a", u"C:a",
                           u"a:stream", u"a*", u"a\"b", u"a\nb", u"a\\\\b"}) {
    EXPECT_FALSE(is_plain_relative_path(path)) << to_ansi(path);
  }
  EXPECT_TRUE(is_plain_file_name(u"a b.7z"));
  for (const auto* name : {u"", u"..", u"a\\b", u"a/b"}) {
    EXPECT_FALSE(is_plain_file_name(name)) << to_ansi(name);
  }
}

// 7-Zip writes these under another name, and Windows opens another file or a device for most.
TEST(paths, a_name_that_would_be_written_as_another_is_not_plain) {
  for (const auto* name :
       {u"lan.",    u"lan. ",     u"lan ", u"lan..", u"lan.inf.", u".",      u"...",
        u" ",       u"a<b",       u"a>b",  u"a|b",   u"a?b",      u"a\tb",   u"NUL",
        u"con.inf", u"com1 .inf", u"Lpt9", u"COM0",  u"lpt0.sys", u"aux . x"}) {
    EXPECT_FALSE(is_plain_file_name(name)) << to_ansi(name);
    EXPECT_FALSE(is_plain_relative_path(format_text(u"a\\%s\\b", name))) << to_ansi(name);
  }
}

// Windows opens a device for each of these in any folder, also with an extension or blanks after
// it; a superscript one, two or three numbers a port as a digit does.
TEST(paths, a_device_name_is_not_plain) {
  for (const auto* name : {u"COM¹", u"com²", u"Com³.inf", u"LPT¹", u"lpt² .sys", u"LPT³.a.b",
                           u"CONIN$", u"conout$", u"ConIn$ .txt", u"CONOUT$.log", u"Prn.x"}) {
    EXPECT_FALSE(is_plain_file_name(name)) << to_utf8(name);
    EXPECT_FALSE(is_plain_relative_path(format_text(u"a\\%s\\b", name))) << to_utf8(name);
  }
  for (const auto* name : {u"COM⁴", u"COM₁", u"LPT¹0", u"LPT¹¹", u"CONIN", u"CONIN$$", u"conout$x",
                           u"CON$", u"x.COM¹", u"x.conin$", u"$CONOUT$"}) {
    EXPECT_TRUE(is_plain_file_name(name)) << to_utf8(name);
  }
}

TEST(paths, a_spelling_of_a_place_is_exact_unless_windows_would_change_a_name_of_it) {
  const temp_folder stick;
  for (const spelling& row : spellings_of_place(stick)) {
    EXPECT_EQ(is_exact_path(row.text), row.is_exact) << to_ansi(row.text);
  }
}

TEST(paths, a_chosen_path_is_exact_unless_a_name_closes_with_a_dot_or_a_blank) {
  for (const auto* path : {u"C:\\", u"C:\\a\\b.c", u"\\\\server\\share\\a", u"C:\\.a\\ b"}) {
    EXPECT_TRUE(is_exact_path(path)) << to_ansi(path);
  }
  for (const auto* path : {u"C:\\a.\\b", u"C:\\a \\b", u"C:\\a\\b.snp.", u"C:\\a\\b.snp "}) {
    EXPECT_FALSE(is_exact_path(path)) << to_ansi(path);
  }
}

}  // namespace
}  // namespace tarnel
