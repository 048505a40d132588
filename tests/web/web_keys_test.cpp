#include "host/web/web_keys.h"

#include <gtest/gtest.h>

#include <string_view>

#include "host/common/pc_keyboard.h"
#include "support/key_cases.h"

namespace {

// The shared table of cases, as the browser reports each press.
TEST(WebKeys, ThePageGivesWhatAPcKeyboardGivesOnEachLayout) {
  for (const keycases::KeyCase& c : keycases::Cases) {
    const BrowserKey k{c.key,
                       CodeOfUsage(c.usage),
                       (c.modifiers & keycases::Shift) != 0,
                       (c.modifiers & keycases::Ctrl) != 0,
                       (c.modifiers & keycases::Alt) != 0,
                       (c.modifiers & keycases::AltGr) != 0};
    SCOPED_TRACE(testing::Message() << c.layout << " key '" << k.key << "' code " << k.code
                                    << " modifiers " << int(c.modifiers));
    EXPECT_EQ(PcKeyFor(k), c.expected);
  }
}

// What only the page sees: keys without a physical key (a soft keyboard's),
// and AltGr that some systems report as Ctrl and Alt as well.
TEST(WebKeys, KeysWithoutAPlaceAndAltGrReportedTwice) {
  struct Case {
    BrowserKey key;
    std::optional<PcKey> expected;
  };
  const Case cases[] = {
      {{"!", "", true}, PcKey{'!', 0x02}},
      {{"Tab", ""}, PcKey{0x09, 0x0F}},
      {{"ArrowLeft", "", false, true}, PcKey{0x00, 0x73}},
      {{"\xC3\xA9", ""}, PcKey{0x82, 0x00}},
      {{"@", "KeyQ", false, true, true, true}, PcKey{'@', 0x10}},
      {{"Unidentified", ""}, std::nullopt},
      {{"", ""}, std::nullopt},
      {{"a", "", false, true}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key '" << c.key.key << "' code " << c.key.code);
    EXPECT_EQ(PcKeyFor(c.key), c.expected);
  }
}

}  // namespace
