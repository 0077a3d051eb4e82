// Small packs for the tests of this folder.
#pragma once

#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/format.h"
#include "index/inf_parser.h"
#include "platform/codepage.h"

namespace tarnel {

inline driverpack pack_of(std::string inf) {
  driverpack pack{u"drivers", u"p.7z"};
  driverpack_indexinf(pack, u"x\\", u"a.inf", std::move(inf));
  driverpack_genhashes(pack);
  return pack;
}

inline std::string inf_declaring(std::string_view id) {
  return format_text("[Version]\nCatalogFile=A.cat\n[Manufacturer]\nAcme=M\n[M]\nDev=I,%s\n", id);
}

// With its byte-order mark.
inline std::string utf16_file(std::string_view text) {
  std::string bytes = utf16_bytes(u'\xFEFF' + from_ansi(text));
  bytes.resize(bytes.size() - sizeof(char16_t));
  return bytes;
}

// As a catalog holds it: the name, the flags, the length, the value.
inline std::string os_attribute(std::u16string_view value) {
  return std::string{"\0O\0S\0A\0t\0t\0r\x02\x04\x10\x01\0\x01\x04\x20", 20} + utf16_bytes(value);
}

}  // namespace tarnel
