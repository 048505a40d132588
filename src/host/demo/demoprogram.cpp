#include "host/demo/demoprogram.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/app.h"
#include "winmgr/drag.h"
#include "winmgr/properties.h"

namespace {

// The capacities of the order form's fields, in the order of OrderFields.
constexpr std::array<uint8_t, OrderFieldCount> OrderCapacities = {50, 40, 40, 20, 20,
                                                                  20, 12, 20, 20};

// Each order-data string within its capacity, the upgrade choice 0 to 3.
std::string CheckOrderData() {
  for (std::size_t i = 0; i < OrderFields.size(); ++i) {
    const PString& s = *OrderFields[i].buffer;
    if (s.capacity != OrderCapacities[i] || s.length > s.capacity) {
      // Appended piece by piece: g++ 12 warns wrongly (-Wrestrict) about a
      // literal added in front of a temporary string.
      std::string what = "\"";
      what += OrderFields[i].label;
      what += "\" holds " + std::to_string(s.length);
      what += " characters with capacity " + std::to_string(s.capacity);
      what += " (" + std::to_string(OrderCapacities[i]) + " wanted)";
      return what;
    }
  }
  if (UpgradeChoice < 0 || UpgradeChoice > 3) {
    return "UpgradeChoice is " + std::to_string(UpgradeChoice);
  }
  return {};
}

bool ZoomedFormShown() {
  for (const Window* w = TopWindow; w != nullptr; w = w->next) {
    void* saved = nullptr;
    GetProperty(w, ZoomRectTag, saved);
    if (saved != nullptr) return true;
  }
  return false;
}

constexpr std::array<ProgramInvariant, 1> Invariants = {{{"order data", CheckOrderData}}};
constexpr std::array<HotSpotHandler, 1> Unsafe = {QuitBoxHandler};
constexpr std::array<HotSpotHandler, 1> DragBars = {TitleDragHandler};
constexpr std::array<ProgramSighting, 1> Sightings = {{{"a zoomed form", ZoomedFormShown}}};

const Program Demo = {
    .name = "vimo",
    .body = AppMain,
    .reset = ResetApp,
    .invariants = Invariants,
    .unsafeHandlers = Unsafe,
    .dragBars = DragBars,
    .sightings = Sightings,
};

}  // namespace

const Program& DemoProgram() {
  return Demo;
}
