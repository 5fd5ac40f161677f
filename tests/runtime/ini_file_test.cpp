// GetPrivateProfileStringA with the profile reader's semantics.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "support/built_tree.h"
#include "support/temporary_folder.h"

namespace {

// SetUp writes a fresh prefs.ini into this test's own temporary folder. Section "fairing2" is
// lower-case on purpose, to test case-insensitive section names.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        support::WriteFile(path_,
                           "; preferences\n"
                           "[Fairing1]\n"
                           "Name = Standard fairing  \n"
                           "Mesh=Arvex\\Fairings\\standard\n"
                           "Mass=14000 ; kg, not a comment for the profile reader\n"
                           "[fairing2]\n"
                           "NAME=\"Quoted name\"\n"
                           "Mass=\n");
    }

    // The buffer is pre-filled with 'x', and only the n characters the call reports are kept. A
    // missing terminator or an overlong count therefore shows up in the result. size may be
    // smaller than the 64-byte buffer to force cutting, but never larger.
    std::string read(const char* section, const char* key, const char* def, DWORD size = 64,
                     DWORD* length = nullptr) {
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        const DWORD n = GetPrivateProfileStringA(section, key, def, buffer, size, path_.c_str());
        if (length != nullptr) *length = n;
        return std::string(buffer, n);
    }

    support::TemporaryFolder folder_{"arvex-ini"};
    const std::string path_ = (folder_.path() / "prefs.ini").string();
};

TEST_F(ProfileTest, ValuesDefaultsAndNamesWithoutRegardToCase) {
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        std::string expected;
    };
    // Trailing blanks of "Standard fairing  " are trimmed and the quotes around "Quoted name"
    // removed. The text after ";" stays part of the value. A missing key with default " " yields
    // "", because the default's trailing blanks are dropped too.
    const Case cases[] = {
        {"Fairing1", "Name", "-ERROR-", "Standard fairing"},
        {"FAIRING1", "mesh", " ", "Arvex\\Fairings\\standard"},
        {"Fairing1", "Mass", "0", "14000 ; kg, not a comment for the profile reader"},
        {"Fairing2", "Name", "-ERROR-", "Quoted name"},
        {"Fairing2", "Mass", "0", ""},  // present but empty: not the default
        {"Fairing2", "Mesh", " ", ""},  // missing key: default, trailing blanks dropped
        {"Fairing3", "Name", "-ERROR-", "-ERROR-"},  // missing section
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(read(c.section, c.key, c.def), c.expected);
    }
}

TEST_F(ProfileTest, MissingFileGivesTheDefault) {
    char buffer[16] = {};
    // With no file the default "0" is copied, and the result is its length, 1.
    EXPECT_EQ(GetPrivateProfileStringA("Fairing1", "Mass", "0", buffer, sizeof buffer,
                                       "/no/such/dir/Arvex_Prefs.ini"),
              1u);
    EXPECT_STREQ(buffer, "0");
}

TEST_F(ProfileTest, ValueCutToTheBufferAndLengthReturned) {
    DWORD length = 0;
    // A size of 9 leaves room for 8 characters plus the terminator. "Standard fairing" becomes
    // "Standard", and the returned length is 8, that is size - 1.
    EXPECT_EQ(read("Fairing1", "Name", "", 9, &length), "Standard");
    EXPECT_EQ(length, 8u);
    char buffer[9];
    GetPrivateProfileStringA("Fairing1", "Name", "", buffer, sizeof buffer, path_.c_str());
    EXPECT_EQ(buffer[8], '\0');
    // A size of 4 cuts the default "-ERROR-" to its first three characters.
    EXPECT_EQ(read("Fairing3", "Name", "-ERROR-", 4, &length), "-ER");  // defaults are cut too
}

TEST_F(ProfileTest, SectionNamesListedWhenNoSectionGiven) {
    char buffer[64];
    // A null section lists the section names, each ending in '\0' and spelled as the file has
    // them. The count 18 includes both terminators. buffer[n] adds the final '\0' that ends the
    // list.
    const DWORD n =
        GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, path_.c_str());
    EXPECT_EQ(std::string(buffer, n), std::string("Fairing1\0fairing2\0", 18));
    EXPECT_EQ(buffer[n], '\0');
}

}  // namespace
