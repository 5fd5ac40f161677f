// Dialog resources read from resource scripts as a resource compiler reads them: the styles each
// statement gives, the preprocessor's definitions and comments, and one-line errors naming the
// file and line of what the host cannot take.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialog/resource_script.h"
#include "runtime/error.h"
#include "support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

using sim::dialog::DialogResource;
using sim::dialog::readDialogResources;
using ::testing::HasSubstr;

// The scripts a test writes, in a folder of their own.
class ScriptFolder {
  public:
    // The temporary stream writes and closes within this statement, so the file is complete before
    // its path is returned; writing the same name again replaces the file.
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_.path() / name) << text;
        return folder_.path() / name;
    }

  private:
    support::TemporaryFolder folder_{"arvex-rc"};
};

std::string dialogWith(const std::string& control) {
    return "#include <windows.h>\n#include <commctrl.h>\n"
           "1 DIALOGEX 0, 0, 50, 50\nBEGIN\n" +
           control + "\nEND\n";
}

// Every control gets WS_CHILD and WS_VISIBLE, whatever its statement.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The styles below are those i686-w64-mingw32-windres gives the same statements.
TEST(ResourceScript, EachControlStatementGivesTheStylesOfAResourceCompiler) {
    struct Case {
        const char* statement;
        const char* className;
        DWORD style;
    };
    // In the PUSHBUTTON and EDITTEXT cases a style operand adds to the defaults and NOT removes
    // one; in the RTEXT and COMBOBOX cases a style that is given drops WS_GROUP or WS_TABSTOP.
    const Case cases[] = {
        {"PUSHBUTTON \"a\", 1, 1, 1, 1, 1", "BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON},
        {"PUSHBUTTON \"a\", 1, 1, 1, 1, 1, WS_DISABLED", "BUTTON",
         kChild | WS_DISABLED | WS_TABSTOP},
        {"PUSHBUTTON \"a\", 1, 1, 1, 1, 1, NOT WS_TABSTOP", "BUTTON", kChild},
        {"DEFPUSHBUTTON \"a\", 1, 1, 1, 1, 1", "BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {"GROUPBOX \"a\", 1, 1, 1, 1, 1", "BUTTON", kChild | BS_GROUPBOX},
        {"AUTOCHECKBOX \"a\", 1, 1, 1, 1, 1", "BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
        {"LTEXT \"a\", 1, 1, 1, 1, 1", "STATIC", kChild | WS_GROUP | SS_LEFT},
        {"LTEXT \"a\", 1, 1, 1, 1, 1, NOT WS_GROUP", "STATIC", kChild | SS_LEFT},
        {"RTEXT \"a\", 1, 1, 1, 1, 1, 0", "STATIC", kChild | SS_RIGHT},
        {"CTEXT \"a\", 1, 1, 1, 1, 1", "STATIC", kChild | WS_GROUP | SS_CENTER},
        {"EDITTEXT 1, 1, 1, 1, 1", "EDIT", kChild | WS_BORDER | WS_TABSTOP | ES_LEFT},
        {"EDITTEXT 1, 1, 1, 1, 1, ES_AUTOHSCROLL", "EDIT",
         kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        {"COMBOBOX 1, 1, 1, 1, 1", "COMBOBOX", kChild | WS_TABSTOP | CBS_SIMPLE},
        // A combo box's style replaces CBS_SIMPLE: else CBS_DROPDOWN would make a drop-down list.
        {"COMBOBOX 1, 1, 1, 1, 1, CBS_DROPDOWN", "COMBOBOX", kChild | CBS_DROPDOWN},
        {"CONTROL \"a\", 1, \"Button\", BS_AUTOCHECKBOX | WS_TABSTOP, 1, 1, 1, 1", "BUTTON",
         kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
        {"CONTROL \"\", 1, \"msctls_updown32\", UDS_AUTOBUDDY, 1, 1, 1, 1, WS_EX_STATICEDGE, 7",
         "msctls_updown32", kChild | UDS_AUTOBUDDY},
    };
    ScriptFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        // Each case rewrites a.rc with a single control, so exactly one dialog holding one control
        // must come back.
        const auto dialogs = readDialogResources(folder.write("a.rc", dialogWith(c.statement)));
        ASSERT_EQ(dialogs.size(), 1u);
        ASSERT_EQ(dialogs[0].controls.size(), 1u);
        // The CONTROL cases show a class given as "Button" coming back as BUTTON, and the operands
        // after the rectangle staying out of the style.
        EXPECT_EQ(dialogs[0].controls[0].className, c.className);
        EXPECT_EQ(dialogs[0].controls[0].style, c.style);
    }
}

TEST(ResourceScript, DialogsTakeTheirStatementsDefinitionsAndComments) {
    ScriptFolder folder;
    folder.write("ids.h",
                 "// identifiers\n#pragma once\n#define IDD_FIRST 102\n#define IDD_SECOND 103\n"
                 "#define IDC_NAME 1001 /* the name */\n#define IDC_CLOSE IDCANCEL\n");
    // MOVEABLE PURE DISCARDABLE add nothing to the style, 0x50L reads as 0x50, and a doubled quote
    // inside a string stands for one quote.
    const fs::path script =
        folder.write("a.rc",
                     "#include <windows.h>\n"
                     "#include \"ids.h\"\n"
                     "LANGUAGE 9, 1\n"
                     "/* A dialog without STYLE is a pop-up with border and system menu;\n"
                     "   CAPTION adds the caption, FONT the font. */\n"
                     "IDD_FIRST DIALOG MOVEABLE PURE DISCARDABLE 10, 20, 129, 0x50L\n"
                     "CAPTION \"Say \"\"hi\"\"\"  // quotes doubled\n"
                     "FONT 8, \"MS Shell Dlg\"\n"
                     "{\n"
                     "    EDITTEXT IDC_NAME, -1, 2 + 3, (4 | 8), 14\n"
                     "    PUSHBUTTON \"Close\", IDC_CLOSE, 1, 1, 1, 1\n"
                     "}\n"
                     "IDD_SECOND DIALOGEX 0, 0, 10, 10, 5\n"
                     "STYLE DS_SHELLFONT | WS_POPUP\n"
                     "EXSTYLE WS_EX_CLIENTEDGE\n"
                     "FONT 9, \"Segoe UI\", 400, 0, 0x1\n"
                     "BEGIN\nEND\n");
    const std::vector<DialogResource> dialogs = readDialogResources(script);
    ASSERT_EQ(dialogs.size(), 2u);

    const DialogResource& first = dialogs[0];
    EXPECT_EQ(first.id, 102);
    EXPECT_EQ(first.caption, "Say \"hi\"");
    EXPECT_EQ(first.style,
              static_cast<DWORD>(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION | DS_SETFONT));
    EXPECT_EQ(first.rect.x, 10);
    EXPECT_EQ(first.rect.height, 0x50);
    EXPECT_EQ(first.fontFace, "MS Shell Dlg");
    EXPECT_EQ(first.fontPoints, 8);
    ASSERT_EQ(first.controls.size(), 2u);
    EXPECT_EQ(first.controls[0].id, 1001);
    // Operands are expressions: -1, then 2 + 3 giving 5, then (4 | 8) giving 12.
    EXPECT_EQ(first.controls[0].rect.x, -1);
    EXPECT_EQ(first.controls[0].rect.y, 5);
    EXPECT_EQ(first.controls[0].rect.width, 12);
    // IDC_CLOSE resolves through IDCANCEL.
    EXPECT_EQ(first.controls[1].id, IDCANCEL);
    EXPECT_EQ(first.controls[1].text, "Close");

    const DialogResource& second = dialogs[1];
    EXPECT_EQ(second.id, 103);
    // An explicit STYLE replaces the defaults, so WS_BORDER and WS_SYSMENU are missing; FONT's
    // extra DIALOGEX operands are read without error.
    EXPECT_EQ(second.style, static_cast<DWORD>(DS_SHELLFONT | WS_POPUP));
    EXPECT_EQ(second.exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    EXPECT_EQ(second.fontFace, "Segoe UI");
    EXPECT_TRUE(second.controls.empty());
}

TEST(ResourceScript, WhatTheHostCannotTakeIsNamedByFileAndLine) {
    struct Case {
        std::string script;
        std::string where;
        std::string what;
    };
    // A place is file:line, or the file alone when the fault has no line of its own, as for an
    // unreadable include or a script that ends inside a dialog.
    const Case cases[] = {
        {dialogWith("PUSHBUTTON \"a\", IDC_NOWHERE, 1, 1, 1, 1"), "a.rc:5",
         "IDC_NOWHERE is not defined"},
        {dialogWith("PUSHBUTTON \"a\", 1, 1, 1, 1 1"), "a.rc:5", "expected ','"},
        {dialogWith("LISTBOX 1, 1, 1, 1, 1"), "a.rc:5", "expected END or a control statement"},
        {dialogWith("PUSHBUTTON \"a, 1, 1, 1, 1, 1"), "a.rc:5", "a string does not end"},
        {dialogWith("PUSHBUTTON \"a\", 1, 1, 1, 1, 1 @"), "a.rc:5", "unexpected character '@'"},
        {"#include <windows.h>\n1 DIALOG 0, 0, 1, 1\nBEGIN\n  PUSHBUTTON \"a\", 1, 1, 1, 1, 1\n",
         "a.rc", "the end of the script"},
        {"1 DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP\nBEGIN\nEND\n", "a.rc:2", "WS_POPUP is not defined"},
        {"#include <winres.h>\n", "a.rc:1", "unknown system header <winres.h>"},
        {"#ifdef APSTUDIO_INVOKED\n#endif\n", "a.rc:1", "#ifdef is not supported"},
        {"#define SIZE(x) x\n", "a.rc:1", "definitions with parameters are not supported"},
        {"#include \"missing.h\"\n", "missing.h", "cannot read the file"},
        {"#include \"code.h\"\n", "code.h:2", "may hold definitions only"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  EDITTEXT 1, 1, 1, 1, 1, 0, WS_EX_CLIENTEDGE\nEND\n",
         "a.rc:3", "extended control styles need a DIALOGEX"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n1 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n", "a.rc:4",
         "dialog 1 is defined twice"},
        {"1 ICON \"arvex.ico\"\n", "a.rc:1", "resources of type ICON are not supported"},
        {"IDD_NAMED DIALOG 0, 0, 1, 1\n", "a.rc:1", "named by a number"},
        {"1 DIALOG 0, 0, 1, 1\nMENU IDR_MENU\nBEGIN\nEND\n", "a.rc:2",
         "expected BEGIN or a dialog statement"},
        {"1 DIALOG 0, 0, 99999999999, 1\n", "a.rc:1", "does not fit 32 bits"},
    };
    ScriptFolder folder;
    // Written once for the single case that includes it; its second line is not a definition, so
    // the error points at code.h:2 and not at the including script.
    folder.write("code.h", "#define IDC_A 1\nint codeIsNoDefinition;\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // a.rc is rewritten for each case and replaces the previous script.
        const fs::path script = folder.write("a.rc", c.script);
        try {
            readDialogResources(script);
            ADD_FAILURE() << "no error";
        } catch (const sim::Error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.where + ": ")) << error.what();
            EXPECT_THAT(error.what(), HasSubstr(c.what)) << error.what();
        }
    }
}

}  // namespace
