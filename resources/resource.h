// The ids of everything that is compiled into the executable. They are macros because the resource
// compiler reads this file too.
#pragma once

#define IDI_TARNEL 200

// Files that are carried as they are, all of this one type. Themes name the pictures by number.
#define RESOURCE_TYPE_FILE 100
#define IDR_THEME 202
#define IDR_LANGUAGE 203
#define IDR_LICENSE 204
#define IDR_ARROW_UP 205
#define IDR_ARROW_DOWN 206
#define IDR_ARROW_UP_H 207
#define IDR_ARROW_DOWN_H 208
#define IDR_INSTALL64 209
#define IDR_HELP 210
#define IDR_LOGO 211

// The licence agreement, which also serves as the help window. IDOK accepts, IDCANCEL declines.
#define IDD_LICENSE 301
#define IDC_LICENSE_LABEL 0
#define IDC_LICENSE_TEXT 303

#define IDD_UPDATE 302
#define IDC_UPDATE_ACCEPT 304
#define IDC_UPDATE_ALL 305
#define IDC_UPDATE_NONE 306
#define IDC_UPDATE_THISPC 307
#define IDC_UPDATE_LIST 308
#define IDC_UPDATE_TOTALSIZE 309
#define IDC_UPDATE_ONLYUPDATES 310
