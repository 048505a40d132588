// The runner's key names against the shared table of cases, and back: every
// name the recorder writes reads as the entry it was written for.
#include "host/common/keynames.h"

#include <gtest/gtest.h>

#include "support/key_cases.h"

namespace {

TEST(KeyNames, NamesGiveWhatTheKeysGiveOnAUsKeyboard) {
  int named = 0;
  for (const keycases::KeyCase& c : keycases::Cases) {
    if (c.name == nullptr) continue;
    SCOPED_TRACE(c.name);
    ++named;
    KeyStroke key;
    ASSERT_TRUE(KeyByName(c.name, key));
    ASSERT_TRUE(c.expected.has_value());
    EXPECT_EQ(key, *c.expected);
  }
  EXPECT_GT(named, 0);
}

TEST(KeyNames, EveryEntryWithANameReadsBackAsItself) {
  for (const keycases::KeyCase& c : keycases::Cases) {
    if (!c.expected) continue;
    const std::string name = NameOfKey(*c.expected);
    if (name.empty()) continue;
    SCOPED_TRACE(name);
    KeyStroke key;
    ASSERT_TRUE(KeyByName(name, key));
    EXPECT_EQ(key, *c.expected);
  }
}

TEST(KeyNames, PrefixesAndCaseAndWhatIsNotAName) {
  struct Case {
    const char* name;
    bool known;
    KeyStroke key;
  };
  const Case cases[] = {
      {"shift-tab", true, {0x00, 0x0F}},
      {"CTRL-A", true, {0x01, 0x1E}},
      {"Ctrl-Shift-z", true, {0x1A, 0x2C}},
      {"Alt-Space", true, {0x20, 0x39}},
      {"Shift-a", false, {}},  // Shift with a character is the shifted character
      {"F13", false, {}},
      {"Ctrl-", false, {}},
      {"Tabs", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyStroke key;
    ASSERT_EQ(KeyByName(c.name, key), c.known);
    if (c.known) {
      EXPECT_EQ(key, c.key);
    }
  }
  // A key no name gives is written raw.
  EXPECT_EQ(NameOfKey({0x0D, 0xE0}), "");
}

}  // namespace
