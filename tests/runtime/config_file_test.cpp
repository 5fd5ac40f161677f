// Class configuration items read as the host reads them (oapiReadItem_*).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/config_file.h"
#include "orbitersdk.h"

namespace {

// Parsed once and shared by every test below. Surrounding blanks and a trailing ";" comment are
// dropped from a value. "Mode" appears twice. "Offset" holds no number, and "Adapter" has an empty
// value. "Fairing" follows END_PARSE, so lookups never reach it.
const sim::ConfigFile kConfig = sim::ConfigFile::parse(
    "; Arvex core\n"
    "ClassName = Arvex/Arvex-Core\n"
    "  module   =  Arvex\\Arvex-Core   ; the module\n"
    "Mode = 2\n"
    "Mode = 0\n"
    "Gimble = 0.06981317\n"
    "Offset = two\n"
    "Adapter =\n"
    "Inertia = 1 2.5 -3\n"
    "EnableFocus = FALSE\n"
    "END_PARSE\n"
    "Fairing = 1\n");

FILEHANDLE handle() {
    // handle() is a non-const member, so constness is cast away here. Every call returns a handle
    // on the same shared configuration.
    return const_cast<sim::ConfigFile&>(kConfig).handle();
}

// An item name as modules hand it to the host: writable text.
class Item {
  public:
    explicit Item(const char* name) : name_(name) {}
    // The conversion lets an Item temporary stand where the oapiReadItem_* calls take a writable
    // char*. The temporary lives to the end of the full call expression, so the pointer stays
    // valid for the whole read.
    operator char*() { return name_.data(); }

  private:
    std::string name_;
};

TEST(ConfigFile, ItemsMatchWithoutRegardToCaseAndTheFirstWins) {
    char text[512] = "untouched";
    // "MODULE" finds the "module" line. The value comes back without its padding or its "; the
    // module" comment.
    EXPECT_TRUE(oapiReadItem_string(handle(), Item("MODULE"), text));
    EXPECT_STREQ(text, "Arvex\\Arvex-Core");
    int mode = -1;
    EXPECT_TRUE(oapiReadItem_int(handle(), Item("mode"), mode));
    // Of "Mode = 2" and the later "Mode = 0", the first wins.
    EXPECT_EQ(mode, 2);
    double gimbal = 0.0;
    EXPECT_TRUE(oapiReadItem_float(handle(), Item("Gimble"), gimbal));
    EXPECT_DOUBLE_EQ(gimbal, 0.06981317);
    VECTOR3 inertia{};
    EXPECT_TRUE(oapiReadItem_vec(handle(), Item("Inertia"), inertia));
    EXPECT_DOUBLE_EQ(inertia.y, 2.5);
    EXPECT_DOUBLE_EQ(inertia.z, -3.0);
    bool focus = true;
    EXPECT_TRUE(oapiReadItem_bool(handle(), Item("EnableFocus"), focus));
    EXPECT_FALSE(focus);
}

TEST(ConfigFile, AbsentEmptyOrUnreadableItemsLeaveTheVariable) {
    char text[512] = "untouched";
    EXPECT_FALSE(oapiReadItem_string(handle(), Item("Adapter"), text));  // empty value
    EXPECT_FALSE(oapiReadItem_string(handle(), Item("Fairing"), text));  // after END_PARSE
    EXPECT_STREQ(text, "untouched");
    double offset = 7.5;
    // "two" cannot be read as a number, so the call fails and offset keeps 7.5.
    EXPECT_FALSE(oapiReadItem_float(handle(), Item("Offset"), offset));
    EXPECT_EQ(offset, 7.5);
    int fairing = -1;
    EXPECT_FALSE(oapiReadItem_int(handle(), Item("Fairing"), fairing));
    EXPECT_EQ(fairing, -1);
    // A null file handle fails the read instead of matching an item.
    EXPECT_FALSE(oapiReadItem_int(nullptr, Item("Mode"), fairing));
}

}  // namespace
