// The popup's page that compares the installed driver with an available one.

#include <algorithm>
#include <compare>
#include <vector>

#include "core/format.h"
#include "core/text.h"
#include "matcher/scores.h"
#include "matcher/validity.h"
#include "platform/codepage.h"
#include "ui/popups/popup_pages.h"
#include "ui/popups/textout.h"

namespace tarnel {
namespace {

enum class side { neither, installed, available };

// `order` is that of the installed driver against the available one, the greater being better.
side better_side(std::strong_ordering order) {
  if (order == 0) return side::neither;
  return order > 0 ? side::installed : side::available;
}

struct verdict {
  side date = side::neither;
  side version = side::neither;
  side id = side::neither;
  side score = side::neither;
};

// What the page says about either driver.
struct driver_facts {
  string_id heading;
  std::u16string description, provider;
  tarnel::version version;
  std::u16string id, inf, section;
  bool section_fits;
  std::uint32_t score;
};

driver_facts facts_of(const driver& installed, const matcher& matches) {
  const state& machine = matches.state;
  const auto text = [&](text_offset offset) { return state_text(machine, offset); };
  return {.heading = STR_HINT_INSTDRV,
          .description = text(installed.DriverDesc),
          .provider = text(installed.ProviderName),
          .version = installed.version,
          .id = uppercased(text(installed.MatchingDeviceId)),
          .inf = text(installed.InfPath),
          .section = text(installed.InfSection) + text(installed.InfSectionExt),
          .section_fits = true,
          .score = driver_calcscore(installed, machine, matches.rules)};
}

driver_facts facts_of(const hwidmatch& match) {
  return {.heading = STR_HINT_AVAILDRV,
          .description = from_ansi(hwidmatch_getdesc(match)),
          .provider = from_ansi(hwidmatch_getmanufacturer(match)),
          .version = hwidmatch_getversion(match),
          .id = from_ansi(hwidmatch_gethwid(match)),
          .inf = format_text(u"%S%S", hwidmatch_getinfpath(match), hwidmatch_getinffile(match)),
          .section = from_ansi(hwidmatch_getsection(match)),
          .section_fits = match.decorscore != 0,
          .score = match.score};
}

void detail(textdata& out, std::u16string_view text, theme_key color = POPUP_TEXT_COLOR) {
  textout_line(out, text, theme_color(color), POPUP_INDENT);
}

void draw_divider(HDC dc, POINT from, POINT to) {
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
}

class comparison_page {
 public:
  comparison_page(const manager& list, int index)
      : matches_(*list.matcher), index_(index), item_(list.items[index]) {
    if (item_.devicematch->driver) installed_ = facts_of(*item_.devicematch->driver, matches_);
    if (item_.hwidmatch) available_ = facts_of(*item_.hwidmatch);
  }

  SIZE draw(HDC dc, SIZE size) const {
    textdata left{dc};
    textdata right{dc};
    right.x += size.cx / 2;

    textout_heading(left, STR_HINT_ANALYSIS);
    detail(left, format_text(u"$%04d", index_));
    if (item_.hwidmatch) write_pack(left, *item_.hwidmatch);
    write_device(left);
    write_ids(right, STR_HINT_HARDWAREID, device_.hwids);
    write_ids(right, STR_HINT_COMPID, device_.compatids);
    const bool has_right_column = right.widest > 0 || available_;
    if (has_right_column) draw_divider(dc, {size.cx / 2, 0}, {size.cx / 2, size.cy});

    if (installed_ || available_) {
      left.y = right.y = std::max(left.y, right.y) + left.line_height;
      const int divider_y = left.y - left.line_height / 2;
      draw_divider(dc, {0, divider_y}, {size.cx, divider_y});
      const verdict better = installed_ && available_ ? compare() : verdict{};
      if (installed_) write_driver(left, *installed_, better, side::installed);
      if (available_) write_driver(right, *available_, better, side::available);
    }

    const SIZE column = {std::max(textout_size(left).cx, textout_size(right).cx),
                         std::max(textout_size(left).cy, textout_size(right).cy)};
    return {has_right_column ? 2 * column.cx : column.cx, column.cy};
  }

 private:
  static bool was_matched_by(const std::optional<driver_facts>& facts, std::u16string_view id) {
    return facts && equals_nocase(facts->id, id);
  }

  // The device lists its IDs from the most specific on.
  side better_id() const {
    for (const std::u16string& id : device_ids(machine_, device_)) {
      const side better =
          better_side(was_matched_by(installed_, id) <=> was_matched_by(available_, id));
      if (better != side::neither) return better;
    }
    return side::neither;
  }

  verdict compare() const {
    return {.date = better_side(cmpdate(installed_->version, available_->version, matches_.rules)),
            .version =
                better_side(cmpversion(installed_->version, available_->version, matches_.rules)),
            .id = better_id(),
            .score = better_side(available_->score <=> installed_->score)};
  }

  void write_pack(textdata& out, const hwidmatch& match) const {
    const version_key catalog = hwidmatch_catindex(match, machine_);
    detail(
        out, format_text(u"cat: (%d)%S", catalog, hwidmatch_getcat(match, catalog)),
        hwidmatch_isvalidcat(match, machine_) ? POPUP_CMP_BETTER_COLOR : POPUP_CMP_INVALID_COLOR);
    textout_heading(out, STR_HINT_DRP);
    detail(out, format_text(u"%s\\%s", hwidmatch_getdrpdir(match), hwidmatch_getdrpname(match)));
    detail(out, available_->inf,
           hwidmatch_notebookok(match, matches_) ? POPUP_TEXT_COLOR : POPUP_CMP_INVALID_COLOR);
  }

  void write_device(textdata& out) const {
    const auto status =
        static_cast<string_id>(int{STR_STATUS_NOTPRESENT} + int{device_status_index(device_)});
    textout_heading(out, STR_HINT_DEVICE);
    detail(out, state_text(machine_, device_.devicedesc));
    detail(out, lang_text(STR_HINT_MANUF) + state_text(machine_, device_.mfg));
    detail(out, class_description(device_.devinfo.setup_class));
    detail(out, state_text(machine_, device_.driverkey));
    detail(out, format_text(lang_text(status), device_.cm_problem));
  }

  void write_ids(textdata& out, string_id heading, text_offset list) const {
    const std::vector<std::u16string> ids = state_textlist(machine_, list);
    if (!ids.empty()) textout_heading(out, heading);
    for (const std::u16string& id : ids) {
      const bool matched = was_matched_by(installed_, id) || was_matched_by(available_, id);
      detail(out, id, matched ? POPUP_HWID_COLOR : POPUP_TEXT_COLOR);
    }
  }

  void write_driver(textdata& out, const driver_facts& facts, const verdict& better,
                    side own) const {
    const auto color = [own](side winner) {
      return winner == own ? POPUP_CMP_BETTER_COLOR : POPUP_TEXT_COLOR;
    };
    textout_heading(out, facts.heading);
    detail(out, facts.description);
    detail(out, lang_text(STR_HINT_PROVIDER) + facts.provider);
    detail(out, lang_text(STR_HINT_DATE) + str_date(facts.version, machine_.locale),
           color(better.date));
    detail(out, lang_text(STR_HINT_VERSION) + str_version(facts.version), color(better.version));
    detail(out, lang_text(STR_HINT_ID) + facts.id, color(better.id));
    detail(out, lang_text(STR_HINT_INF) + facts.inf);
    detail(out, lang_text(STR_HINT_SECTION) + facts.section,
           facts.section_fits ? POPUP_TEXT_COLOR : POPUP_CMP_INVALID_COLOR);
    detail(out, format_text(u"%s%08X", lang_text(STR_HINT_SCORE), facts.score),
           color(better.score));
  }

  const matcher& matches_;
  int index_;
  const itembar& item_;
  const state& machine_ = matches_.state;
  const device& device_ = *item_.devicematch->device;
  std::optional<driver_facts> installed_;
  std::optional<driver_facts> available_;
};

}  // namespace

SIZE popup_drvcmp(HDC dc, const manager& list, int index, const RECT& place) {
  return comparison_page{list, index}.draw(dc, size_of(place));
}

}  // namespace tarnel
