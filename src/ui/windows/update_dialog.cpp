#include "ui/windows/update_dialog.h"

#include <algorithm>
#include <array>

#include "core/batched.h"
#include "core/format.h"
#include "core/options.h"
#include "core/path.h"
#include "resources/resource.h"
#include "ui/popups/popup.h"
#include "ui/shared/ui_state.h"
#include "ui/win32/window.h"
#include "update/updater.h"

// After windows.h.
#include <commctrl.h>

namespace tarnel {
namespace {

constexpr UINT_PTR REFRESH_TIMER = 1;
constexpr UINT REFRESH_PERIOD = 2000;  // milliseconds

struct list_column {
  string_id title;
  int width;
  int alignment;
};

constexpr list_column COLUMNS[] = {
    {STR_UPD_COL_NAME, 199, LVCFMT_LEFT}, {STR_UPD_COL_SIZE, 60, LVCFMT_RIGHT},
    {STR_UPD_COL_PER, 44, LVCFMT_RIGHT},  {STR_UPD_COL_NEW, 70, LVCFMT_RIGHT},
    {STR_UPD_COL_CUR, 70, LVCFMT_RIGHT},  {STR_UPD_COL_THISPC, 90, LVCFMT_RIGHT},
};
constexpr int COLUMN_COUNT = std::size(COLUMNS);

constexpr std::pair<int, string_id> LABELS[] = {
    {IDC_UPDATE_ONLYUPDATES, STR_UPD_ONLYUPDATES},
    {IDC_UPDATE_ALL, STR_UPD_BTN_ALL},
    {IDC_UPDATE_NONE, STR_UPD_BTN_NONE},
    {IDC_UPDATE_THISPC, STR_UPD_BTN_THISPC},
    {IDOK, STR_UPD_BTN_OK},
    {IDCANCEL, STR_UPD_BTN_CANCEL},
    {IDC_UPDATE_ACCEPT, STR_UPD_BTN_ACCEPT},
};

struct update_row : update_offer {
  bool is_for_this_pc = true;
};

std::u16string name_text(const update_row& row) {
  if (row.tag == UPDROW_APP) return lang_text(STR_UPD_APP);
  return row.tag == UPDROW_INDEXES ? lang_text(STR_UPD_INDEXES) : row.name;
}

std::u16string version_text(const update_row& row, int version) {
  if (row.tag == UPDROW_APP) return format_text(u" TRN_R%d", version);
  if (row.tag == UPDROW_INDEXES) return {};
  return version == 0 ? lang_text(STR_UPD_MISSING) : format_text(u"%d", version);
}

std::array<std::u16string, COLUMN_COUNT> cells_of(const update_row& row) {
  return {name_text(row),
          format_text(u"%d %s", offer_megabytes(row), lang_text(STR_UPD_MB)),
          format_text(u"%d%%", offer_percent(row)),
          version_text(row, row.new_version),
          version_text(row, row.local_version),
          lang_text(row.is_for_this_pc ? STR_UPD_YES : STR_UPD_NO)};
}

// An unchanged cell is left alone, so that the list does not flicker.
void listview_settext(HWND list, int row, int column, std::u16string text) {
  constexpr DWORD MAX_CELL = 4096;
  const std::u16string shown = filled_text(MAX_CELL, [&](wchar_t* buffer, DWORD capacity) {
    ListView_GetItemText(list, row, column, buffer, static_cast<int>(capacity));
  });
  if (text != shown) ListView_SetItemText(list, row, column, wide(text.data()));
}

// Windows shows no hints of its own on a button, so this one reports the pointer to the popup.
LRESULT CALLBACK wndproc_thispc(HWND button, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                DWORD_PTR context) {
  ui_state& ui = *reinterpret_cast<ui_state*>(context);
  switch (message) {
    case WM_MOUSEMOVE:
      popup_show(ui, {POPUP_TEXT, STR_UPD_BTN_THISPC_H}, button, mouse_point(lparam));
      break;
    case WM_MOUSEHOVER: popup_reveal(ui); break;
    case WM_MOUSELEAVE: popup_leave(ui, button); break;
    case WM_NCDESTROY:
      popup_hide(ui);
      RemoveWindowSubclass(button, wndproc_thispc, 0);
      break;
  }
  return DefSubclassProc(button, message, wparam, lparam);
}

class update_dialog {
 public:
  explicit update_dialog(ui_state& ui) : ui_(ui), updates_(ui.services.updates) {}

  static update_dialog* of(HWND window) {
    return reinterpret_cast<update_dialog*>(GetWindowLongPtrW(window, DWLP_USER));
  }

  void on_init(HWND window) {
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    ui_.update_dialog = window_ = window;
    list_ = GetDlgItem(window, IDC_UPDATE_LIST);
    add_columns();
    upd_populate(current_rows());
    relabel();
    CheckDlgButton(window, IDC_UPDATE_ONLYUPDATES, options.flags.has(FLAG_ONLYUPDATES));
    SetWindowSubclass(GetDlgItem(window, IDC_UPDATE_THISPC), wndproc_thispc, 0,
                      reinterpret_cast<DWORD_PTR>(&ui_));
    was_downloading_ = !updates_.download_done();
    SetTimer(window, REFRESH_TIMER, REFRESH_PERIOD, nullptr);
  }

  void on_destroy() { ui_.update_dialog = nullptr; }

  void on_command(int id) {
    switch (id) {
      case IDC_UPDATE_ALL: return tick_where([](const update_row&) { return true; });
      case IDC_UPDATE_NONE: return tick_where([](const update_row&) { return false; });
      case IDC_UPDATE_THISPC: return tick_where(&update_row::is_for_this_pc);
      case IDC_UPDATE_ACCEPT: return accept();
      case IDOK: accept(); [[fallthrough]];
      case IDCANCEL: EndDialog(window_, id);
    }
  }

  // The rows change with the end of a download and with the rescan that follows it.
  void on_timer() {
    const bool is_downloading = !updates_.download_done();
    const bool has_ended = std::exchange(was_downloading_, is_downloading) && !is_downloading;
    std::vector<update_row> rows = current_rows();
    if (has_ended || !std::ranges::equal(rows, rows_, {}, &update_row::tag, &update_row::tag)) {
      return upd_populate(std::move(rows));
    }
    total_.as_one([&] {
      rows_ = std::move(rows);
      write_cells();
    });
  }

  // The list reports each row's change on its own.
  void on_item_changed() { total_.changed(); }

  void relabel() {
    total_.as_one([&] {
      SetWindowTextW(window_, wide(lang_text(STR_UPD_TITLE)));
      for (const auto& [id, text] : LABELS) SetDlgItemTextW(window_, id, wide(lang_text(text)));
      for (int i = 0; i < COLUMN_COUNT; ++i) {
        std::u16string title = lang_text(COLUMNS[i].title);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = wide(title.data());
        ListView_SetColumn(list_, i, &column);
      }
      write_cells();
    });
  }

 private:
  int row_count() const { return static_cast<int>(rows_.size()); }

  void upd_calctotalsize() const {
    std::int64_t megabytes = 0;
    for (const update_row* row : ticked_rows()) megabytes += offer_megabytes(*row);
    SetDlgItemTextW(window_, IDC_UPDATE_TOTALSIZE,
                    wide(format_text(lang_text(STR_UPD_TOTALSIZE), megabytes)));
  }

  void add_columns() const {
    ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < COLUMN_COUNT; ++i) {
      LVCOLUMNW column{};
      column.mask = LVCF_FMT | LVCF_WIDTH;
      column.fmt = COLUMNS[i].alignment;
      column.cx = COLUMNS[i].width;
      ListView_InsertColumn(list_, i, &column);
    }
  }

  std::vector<update_row> current_rows() const {
    std::vector<update_offer> offers = updates_.offers();
    std::vector<update_row> rows;
    const auto list = ui_.live.lock();
    for (update_offer& offer : offers) {
      const bool is_needed = offer.tag < 0 || !manager_drpunused(*list, name_part(offer.name));
      rows.push_back({std::move(offer), is_needed});
    }
    return rows;
  }

  // What is being downloaded shows as ticked.
  void upd_populate(std::vector<update_row> rows) {
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    total_.as_one([&] {
      ListView_DeleteAllItems(list_);
      rows_ = std::move(rows);
      for (int i = 0; i < row_count(); ++i) {
        LVITEMW item{};
        item.iItem = i;
        ListView_InsertItem(list_, &item);
      }
      write_cells();
      tick_where(&update_row::is_chosen);
    });
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
  }

  void write_cells() const {
    for (int row = 0; row < row_count(); ++row) {
      int column = 0;
      for (std::u16string& text : cells_of(rows_[row])) {
        listview_settext(list_, row, column++, std::move(text));
      }
    }
  }

  void tick_where(auto is_wanted) {
    total_.as_one([&] {
      for (int i = 0; i < row_count(); ++i) {
        ListView_SetCheckState(list_, i, std::invoke(is_wanted, rows_[i]));
      }
    });
  }

  std::vector<const update_row*> ticked_rows() const {
    std::vector<const update_row*> ticked;
    for (int i = 0; i < row_count(); ++i) {
      if (ListView_GetCheckState(list_, i) == 1) ticked.push_back(&rows_[i]);
    }
    return ticked;
  }

  void accept() {
    options.flags.assign(FLAG_ONLYUPDATES,
                         IsDlgButtonChecked(window_, IDC_UPDATE_ONLYUPDATES) == BST_CHECKED);
    std::vector<int> tags;
    for (const update_row* row : ticked_rows()) tags.push_back(row->tag);
    updates_.upd_setpriorities(tags);
    was_downloading_ = true;
  }

  ui_state& ui_;
  updater& updates_;
  HWND window_ = nullptr;
  HWND list_ = nullptr;
  std::vector<update_row> rows_;  // as the list shows them; the ticks live only in the list
  bool was_downloading_ = false;
  // The size of the ticked rows, worked out again after a change of ticks.
  batched total_{[this] { upd_calctotalsize(); }};
};

INT_PTR CALLBACK dlgproc_update(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    reinterpret_cast<update_dialog*>(lparam)->on_init(window);
    return TRUE;
  }
  update_dialog* const dialog = update_dialog::of(window);
  if (!dialog) return FALSE;
  switch (message) {
    case WM_COMMAND: dialog->on_command(LOWORD(wparam)); return TRUE;
    case WM_DESTROY: dialog->on_destroy(); return FALSE;
    case WM_TIMER: dialog->on_timer(); return TRUE;
    case WM_NOTIFY:
      if (reinterpret_cast<const NMHDR*>(lparam)->code != LVN_ITEMCHANGED) return FALSE;
      dialog->on_item_changed();
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void show_update_dialog(ui_state& ui) {
  const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  popup_hide(ui);
  update_dialog dialog{ui};
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_UPDATE), ui.main, dlgproc_update,
                  reinterpret_cast<LPARAM>(&dialog));
}

void upd_setlang(const ui_state& ui) {
  if (ui.update_dialog) update_dialog::of(ui.update_dialog)->relabel();
}

}  // namespace tarnel
