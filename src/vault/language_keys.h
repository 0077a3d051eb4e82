// The keys of a language file. A key's place in this list is its row in the language vault and the
// id by which the program asks for the text.
#pragma once

#include <array>
#include <string_view>

namespace tarnel {

// clang-format off
#define TARNEL_LANGUAGE_KEYS(KEY)                                                                  \
  /* The language itself */                                                                        \
  KEY(STR_EMPTY) KEY(STR_EMPTY_H) KEY(STR_LANG_NAME) KEY(STR_LANG_CODE)                            \
  /* Panels */                                                                                     \
  KEY(STR_SHOW_SYSINFO) KEY(STR_SHOW_SYSINFO_H) KEY(STR_INSTALL) KEY(STR_INSTALL_H)                \
  KEY(STR_SELECT_ALL) KEY(STR_SELECT_ALL_H) KEY(STR_SELECT_NONE) KEY(STR_SELECT_NONE_H)            \
  KEY(STR_LANG) KEY(STR_LANG_H) KEY(STR_THEME) KEY(STR_THEME_H) KEY(STR_EXPERT) KEY(STR_EXPERT_H)  \
  KEY(STR_OPENLOGS) KEY(STR_OPENLOGS_H) KEY(STR_SNAPSHOT) KEY(STR_SNAPSHOT_H) KEY(STR_EXTRACT)     \
  KEY(STR_EXTRACT_H) KEY(STR_DRVDIR) KEY(STR_DRVDIR_H) KEY(STR_SHOW_FOUND) KEY(STR_SHOW_FOUND_H)   \
  KEY(STR_SHOW_MISSING) KEY(STR_SHOW_MISSING_H) KEY(STR_SHOW_NEWER) KEY(STR_SHOW_NEWER_H)          \
  KEY(STR_SHOW_CURRENT) KEY(STR_SHOW_CURRENT_H) KEY(STR_SHOW_OLD) KEY(STR_SHOW_OLD_H)              \
  KEY(STR_SHOW_BETTER) KEY(STR_SHOW_BETTER_H) KEY(STR_SHOW_WORSE_RANK) KEY(STR_SHOW_WORSE_RANK_H)  \
  KEY(STR_SHOW_NOTFOUND) KEY(STR_SHOW_NOTFOUND_H) KEY(STR_SHOW_NF_MISSING)                         \
  KEY(STR_SHOW_NF_MISSING_H) KEY(STR_SHOW_NF_UNKNOWN) KEY(STR_SHOW_NF_UNKNOWN_H)                   \
  KEY(STR_SHOW_NF_STANDARD) KEY(STR_SHOW_NF_STANDARD_H) KEY(STR_SHOW_DISPLAY)                      \
  KEY(STR_SHOW_DISPLAY_H) KEY(STR_SHOW_ONE) KEY(STR_SHOW_ONE_H) KEY(STR_SHOW_DUP)                  \
  KEY(STR_SHOW_DUP_H) KEY(STR_SHOW_INVALID) KEY(STR_SHOW_INVALID_H) KEY(STR_OPTIONS)               \
  KEY(STR_OPTIONS_H) KEY(STR_REBOOT) KEY(STR_REBOOT_H)                                             \
  /* System information */                                                                         \
  KEY(STR_SYSINF_WINDOWS) KEY(STR_SYSINF_VERSION) KEY(STR_SYSINF_PLATFORM) KEY(STR_SYSINF_UPDATE)  \
  KEY(STR_SYSINF_SERVICEPACK) KEY(STR_SYSINF_SUITEMASK) KEY(STR_SYSINF_PRODUCTTYPE)                \
  KEY(STR_SYSINF_ENVIRONMENT) KEY(STR_SYSINF_WINDIR) KEY(STR_SYSINF_TEMP)                          \
  KEY(STR_SYSINF_MOTHERBOARD) KEY(STR_SYSINF_PRODUCT) KEY(STR_SYSINF_MODEL) KEY(STR_SYSINF_MANUF)  \
  KEY(STR_SYSINF_BATTERY) KEY(STR_SYSINF_AC_STATUS) KEY(STR_SYSINF_OFFLINE)                        \
  KEY(STR_SYSINF_ONLINE) KEY(STR_SYSINF_UNKNOWN) KEY(STR_SYSINF_FLAGS) KEY(STR_SYSINF_HIGH)        \
  KEY(STR_SYSINF_LOW) KEY(STR_SYSINF_CRITICAL) KEY(STR_SYSINF_CHARGING) KEY(STR_SYSINF_NOBATTERY)  \
  KEY(STR_SYSINF_CHARGED) KEY(STR_SYSINF_LIFETIME) KEY(STR_SYSINF_FULLLIFETIME)                    \
  KEY(STR_SYSINF_MINS) KEY(STR_SYSINF_MONITORS) KEY(STR_SYSINF_CM) KEY(STR_SYSINF_INCH)            \
  KEY(STR_SYSINF_WIDE) KEY(STR_SYSINF_MISC) KEY(STR_SYSINF_TYPE) KEY(STR_SYSINF_LAPTOP)            \
  KEY(STR_SYSINF_DESKTOP) KEY(STR_SYSINF_LOCALE) KEY(STR_SYSINF_CPU_ARCH) KEY(STR_SYSINF_32BIT)    \
  KEY(STR_SYSINF_64BIT)                                                                            \
  /* About */                                                                                      \
  KEY(STR_ABOUT_VER) KEY(STR_ABOUT_DEV_TITLE) KEY(STR_ABOUT_DEV_LIST)                              \
  KEY(STR_ABOUT_TESTERS_TITLE) KEY(STR_ABOUT_TESTERS_LIST) KEY(STR_ABOUT_LICENSE)                  \
  KEY(STR_ABOUT_SIZE)                                                                              \
  /* Driver popups */                                                                              \
  KEY(STR_HINT_UNKNOWN) KEY(STR_HINT_ANALYSIS) KEY(STR_HINT_DRP) KEY(STR_HINT_DEVICE)              \
  KEY(STR_HINT_HARDWAREID) KEY(STR_HINT_COMPID) KEY(STR_HINT_INSTDRV) KEY(STR_HINT_AVAILDRV)       \
  KEY(STR_HINT_AVAILDRVS) KEY(STR_HINT_MANUF) KEY(STR_HINT_PROVIDER) KEY(STR_HINT_DATE)            \
  KEY(STR_HINT_VERSION) KEY(STR_HINT_ID) KEY(STR_HINT_INF) KEY(STR_HINT_SECTION)                   \
  KEY(STR_HINT_SCORE) KEY(STR_HINT_SCROLL)                                                         \
  /* Item menu and file dialogs */                                                                 \
  KEY(STR_CONT_INSTALL) KEY(STR_CONT_SHOWALT) KEY(STR_CONT_OPENINF) KEY(STR_CONT_LOCATEINF)        \
  KEY(STR_CONT_HWID_SEARCH) KEY(STR_CONT_HWID_CLIP) KEY(STR_OPENSNAPSHOT) KEY(STR_EXTRACTFOLDER)   \
  /* Device and driver status */                                                                   \
  KEY(STR_STATUS_NOTPRESENT) KEY(STR_STATUS_DISABLED) KEY(STR_STATUS_DEVPROBLEM)                   \
  KEY(STR_STATUS_DRVPROBLEM) KEY(STR_STATUS_RUNNING) KEY(STR_STATUS_STOPPED)                       \
  KEY(STR_STATUS_INVALID) KEY(STR_STATUS_MISSING) KEY(STR_STATUS_NOTSIGNED)                        \
  KEY(STR_STATUS_BETTER_NEW) KEY(STR_STATUS_SAME_NEW) KEY(STR_STATUS_WORSE_NEW)                    \
  KEY(STR_STATUS_BETTER_CUR) KEY(STR_STATUS_SAME_CUR) KEY(STR_STATUS_WORSE_CUR)                    \
  KEY(STR_STATUS_BETTER_OLD) KEY(STR_STATUS_SAME_OLD) KEY(STR_STATUS_WORSE_OLD)                    \
  KEY(STR_STATUS_DUP) KEY(STR_STATUS_NF_MISSING) KEY(STR_STATUS_NF_UNKNOWN)                        \
  KEY(STR_STATUS_NF_STANDARD)                                                                      \
  /* Warnings and notices */                                                                       \
  KEY(STR_VIRUS) KEY(STR_VIRUS_AUTORUN) KEY(STR_VIRUS_AUTORUN_H) KEY(STR_VIRUS_RECYCLER)           \
  KEY(STR_VIRUS_RECYCLER_H) KEY(STR_VIRUS_HIDDEN) KEY(STR_VIRUS_HIDDEN_H) KEY(STR_CLOSE_SNAPSHOT)  \
  KEY(STR_EMPTYDRP) KEY(STR_CLOSE_DRPEXT) KEY(STR_NOUPDATES) KEY(STR_INITIALIZING)                 \
  /* Progress */                                                                                   \
  KEY(STR_INST_EXTRACT) KEY(STR_INST_INSTALL) KEY(STR_INST_OK) KEY(STR_INST_REBOOT)                \
  KEY(STR_INST_FAILED) KEY(STR_INST_INSTALLING) KEY(STR_INST_COMPLITED)                            \
  KEY(STR_INST_COMPLITED_RB) KEY(STR_INST_CLOSE) KEY(STR_EXTR_EXTRACTING) KEY(STR_EXTR_OK)         \
  KEY(STR_EXTR_FAILED) KEY(STR_INST_STOPPING) KEY(STR_INDEXING) KEY(STR_INDEXLZMA) KEY(STR_OF)     \
  KEY(STR_RESTOREPOINT) KEY(STR_RESTOREPOINT_H) KEY(STR_REST_SCHEDULE) KEY(STR_REST_ROLLBACK)      \
  KEY(STR_REST_CREATING) KEY(STR_REST_CREATED) KEY(STR_REST_FAILED) KEY(STR_INST_QUIT_TITLE)       \
  KEY(STR_INST_QUIT_MSG) KEY(STR_HINT_STOPINST) KEY(STR_HINT_STOPEXTR) KEY(STR_HINT_DRIVER)        \
  /* System menu */                                                                                \
  KEY(STR_SYS_WINVER) KEY(STR_SYS_32) KEY(STR_SYS_64) KEY(STR_SYS_DEVICEMNG)                       \
  KEY(STR_SYS_DISINSTALL) KEY(STR_SYS_DISRESTPNT)                                                  \
  /* Updates */                                                                                    \
  KEY(STR_UPD_DIALOG_TITLE) KEY(STR_UPD_DIALOG_MSG) KEY(STR_UPD_DIALOG_INDEX) KEY(STR_UPD_TITLE)   \
  KEY(STR_UPD_BTN_ALL) KEY(STR_UPD_BTN_NONE) KEY(STR_UPD_BTN_THISPC) KEY(STR_UPD_BTN_THISPC_H)     \
  KEY(STR_UPD_ONLYUPDATES) KEY(STR_UPD_TOTALSIZE) KEY(STR_UPD_BTN_OK) KEY(STR_UPD_BTN_CANCEL)      \
  KEY(STR_UPD_BTN_ACCEPT) KEY(STR_UPD_COL_NAME) KEY(STR_UPD_COL_SIZE) KEY(STR_UPD_COL_PER)         \
  KEY(STR_UPD_COL_NEW) KEY(STR_UPD_COL_CUR) KEY(STR_UPD_COL_THISPC) KEY(STR_UPD_WEBSTATUS)         \
  KEY(STR_UPD_YES) KEY(STR_UPD_NO) KEY(STR_UPD_UNKNOWN) KEY(STR_UPD_MISSING) KEY(STR_UPD_BYTES)    \
  KEY(STR_UPD_KB) KEY(STR_UPD_MB) KEY(STR_UPD_GB) KEY(STR_UPD_SEC) KEY(STR_UPD_TSEC)               \
  KEY(STR_UPD_TMIN) KEY(STR_UPD_THOUR) KEY(STR_UPD_TDAY) KEY(STR_UPD_BASEFILES) KEY(STR_UPD_APP)   \
  KEY(STR_UPD_INDEXES) KEY(STR_UPD_UPDATEHINT1) KEY(STR_UPD_UPDATEHINT2) KEY(STR_UPD_AVAIL1)       \
  KEY(STR_UPD_AVAIL2) KEY(STR_UPD_AVAIL3) KEY(STR_UPD_START) KEY(STR_UPD_PROGRES)                  \
  KEY(STR_UPD_MODIFY)                                                                              \
  /* Download status */                                                                            \
  KEY(STR_DWN_DOWNLOADED) KEY(STR_DWN_DOWNLOADED_F) KEY(STR_DWN_UPLOADED) KEY(STR_DWN_ELAPSED)     \
  KEY(STR_DWN_REMAINING) KEY(STR_DWN_STATUS) KEY(STR_DWN_ERROR) KEY(STR_DWN_DOWNLOADSPEED)         \
  KEY(STR_DWN_UPLOADSPEED) KEY(STR_DWN_SEEDS_F) KEY(STR_DWN_SEEDS) KEY(STR_DWN_PEERS)              \
  KEY(STR_DWN_WASTED) KEY(STR_DWN_WASTED_F) KEY(STR_DWN_ERRSES) KEY(STR_DWN_ERRTOR)                \
  KEY(STR_TR_ST0) KEY(STR_TR_ST1) KEY(STR_TR_ST2) KEY(STR_TR_ST3) KEY(STR_TR_ST4) KEY(STR_TR_ST5)  \
  KEY(STR_TR_ST6) KEY(STR_TR_ST7)
// clang-format on

#define TARNEL_ENUMERATOR(key) key,
enum string_id : int { TARNEL_LANGUAGE_KEYS(TARNEL_ENUMERATOR) STRING_COUNT };
#undef TARNEL_ENUMERATOR

#define TARNEL_NAME(key) #key,
inline constexpr std::array<std::string_view, STRING_COUNT> LANGUAGE_KEYS{
    TARNEL_LANGUAGE_KEYS(TARNEL_NAME)};
#undef TARNEL_NAME

#undef TARNEL_LANGUAGE_KEYS

// A key that ends in "_H" holds the hint of the key before it.
constexpr string_id hint_of(string_id id) {
  return static_cast<string_id>(id + 1);
}

// Fixed by the language files, whose references resolve in this row order: a new key goes last.
static_assert(STR_SYSINF_WINDOWS == 60 && STR_ABOUT_SIZE == 107 && STR_OPENSNAPSHOT == 132);
static_assert(STR_INST_EXTRACT == 168 && STR_REST_FAILED == 190 && STR_UPD_BYTES == 226);
static_assert(STR_TR_ST0 == 262 && STRING_COUNT == 270);

}  // namespace tarnel
