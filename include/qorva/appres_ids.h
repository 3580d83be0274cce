/* Identifiers of APPRES's resources that other code relies on; plain
 * defines, so the resource scripts include this header too. */
#ifndef QORVA_APPRES_IDS_H
#define QORVA_APPRES_IDS_H

#define QORVARC_LIBRARY_VERSION 224

/* Resources that other libraries load straight from APPRES. */
#define IDD_CONFIRM_OVERWRITE 16370
#define IDC_OVERWRITE_YESTOALL 16371
#define IDC_OVERWRITE_TEXT 16372
#define IDC_OVERWRITE_ICON 16373
#define IDS_WRONG_COLUMN_COUNT 2999
#define IDS_REPLACE_EXISTING 3000
#define IDS_COULDNT_OPEN_OUTPUT 3001
#define IDS_PARSER_TABLE_TOO_BIG 3003
#define IDS_INTERNAL_ERROR 3004
/* PVCS error texts: string code + 2050. */
#define IDS_PVCS_ERROR_BASE 2050
#define IDS_PVCS_UNKNOWN_ERROR 2160
/* The window classes the dialog templates name; the host registers them
 * under its own instance, the editor control as a global class. */
#define QORVA_DIALOG_CLASS "QorvaDialog"
#define QORVA_EDIT_SYSMENU_DIALOG_CLASS "QorvaEditSysMenuDlg"
#define QORVA_EDIT_CONTROL_CLASS "QorvaEditCtrl20"
/* The About dialog and its two build lines. */
#define IDD_ABOUT 330
#define IDC_ABOUT_BUILD1 335
#define IDC_ABOUT_BUILD2 336

#endif
