// Identifiers of the core module's resources, shared by its resource script and its sources:
// the configuration dialog's template and its controls.
#pragma once

#define IDD_CONFIGURATION 102

#define IDC_DONE IDCANCEL  // the caption's close button sends the same command
#define IDC_FAIRING_SELECT 1023
#define IDC_FAIRING_LIST 1021
#define IDC_FAIRING_REFRESH 1024
#define IDC_OFFSET_EDIT 1027
#define IDC_OFFSET_SPIN 1015
#define IDC_OFFSET_SET 1025
#define IDC_OFFSET_LABEL 1026
#define IDC_FAIRING_HIDE_SHOW 1028
#define IDC_STATIC (-1)
