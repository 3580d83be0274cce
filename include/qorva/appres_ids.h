/* Identifiers of APPRES's and APPRES2's resources that other code relies
 * on; plain defines, so the resource scripts include this header too. */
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

/* Data blocks (RCDATA) the host reads through QORVARC_FINDANDLOADRESOURCE;
 * their records are described in appres_data.h. */
/* Report presets: 16680 to 16790 in steps of 10; 16710, 16760 and 16770
 * (the constraint presets) are APPRES2's, the others APPRES's. */
#define IDR_PRESET_FIRST 16680
#define IDR_PRESET_LAST 16790
#define IDR_EVENT_LIST 16010         /* the six referential-integrity events */
#define IDR_TEMPLATE_KIND_LIST 15190 /* APPRES2: every template kind and its code */
/* Model-export table definitions (APPRES2): numbered ones lie within these
 * bounds; the named one belongs to the long-name set. */
#define IDR_EXPORT_FIRST 14405
#define IDR_EXPORT_LAST 14482
#define IDR_EXPORT_TRIGGER_TEMPLATE "EXPORT1_ASCII_TRIGGER_TEMPLATE"
/* xBase index scripts (APPRES2): single-file indexes with a "*" or a
 * C-style closing comment, compound tags; the FoxPro referential-integrity
 * dictionary script. */
#define IDR_INDEX_SCRIPT_SINGLE 12023
#define IDR_INDEX_SCRIPT_COMPOUND 12024
#define IDR_INDEX_SCRIPT_SINGLE_C 12026
#define IDR_RI_DICTIONARY_SCRIPT 12499

#endif
