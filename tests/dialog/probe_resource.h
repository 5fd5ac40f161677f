// Identifiers of the probe module's dialog resource, shared by its script and the tests.
#pragma once

#define IDD_PROBE 7
#define IDC_FRAME (-1)
#define IDC_GO 10
#define IDC_EDIT 11
#define IDC_SPIN 12
#define IDC_COMBO 13
#define IDC_DROP_DOWN_LIST 14
#define IDC_LABEL 15
