#include "host/headless/invariants.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "caret/caret.h"
#include "fields/fieldactivation.h"
#include "fields/fieldedit.h"
#include "fields/fieldrecords.h"
#include "graphics/state.h"
#include "groups/groups.h"
#include "host/headless/stackpicture.h"
#include "host/program/program.h"
#include "platform/vga.h"
#include "winmgr/eventloop.h"
#include "winmgr/keybindings.h"
#include "winmgr/properties.h"
#include "winmgr/window.h"

namespace {

// Set by the first check that fails; the later checks then do not run, since
// they walk what the earlier ones vouch for.
struct Verdict {
  std::string message;
  bool Broken(std::string_view name, const std::string& what) {
    message = "invariant \"" + std::string(name) + "\" broken: " + what;
    return false;
  }
};

std::string Named(const Window* w) {
  if (w == nullptr) return "no window";
  return "window " + std::to_string(w->x1) + " " + std::to_string(w->y1) + " " +
         std::to_string(w->x2) + " " + std::to_string(w->y2);
}

// Brent's detection of a cycle, which needs no memory of the nodes passed:
// a marker is left at the node reached after 1, 2, 4, 8 ... steps, and a
// walk round a cycle comes back to it once the stretch between markers is
// longer than the cycle. Repeats is given every node the walk reaches.
struct CycleWatch {
  const void* marker = nullptr;
  std::size_t stretch = 1;
  std::size_t steps = 0;
  bool Repeats(const void* node) {
    if (node == marker) return true;
    if (++steps == stretch) {
      marker = node;
      stretch *= 2;
      steps = 0;
    }
    return false;
  }
};

// The nodes of a singly linked list in order (into `nodes`, emptied first);
// false when it runs into a cycle instead of ending. A check of a sound
// program allocates nothing here once the vectors have grown.
template <class Node>
bool Walk(Node* head, std::vector<Node*>& nodes) {
  nodes.clear();
  CycleWatch watch;
  for (Node* n = head; n != nullptr; n = n->next) {
    if (watch.Repeats(n)) return false;
    nodes.push_back(n);
  }
  return true;
}

// For the report of a cycle only: how many different nodes the walk
// passes before it repeats one.
template <class Node>
std::size_t NodesBeforeRepeat(Node* head) {
  std::unordered_set<const Node*> seen;
  for (Node* n = head; n != nullptr && seen.insert(n).second; n = n->next) {
  }
  return seen.size();
}

struct WindowLists {
  Window* window = nullptr;
  std::vector<HotSpot*> hotSpots;
  std::vector<KeyBinding*> bindings;
  std::vector<TextField*> fields;
  std::vector<GroupItem*> items;
};

// Whether `h` is in the hot-spot list `spots`. The places two either side of
// `near`, where the reference before was found, are looked at first (and
// `near` moves to where `h` is): a window's fields and group items take
// their hot-spots mostly two places apart, in the order of its list or in
// the reverse order, so most references are found there instead of after a
// walk of half the list.
inline bool Holds(const std::vector<HotSpot*>& spots, const HotSpot* h, std::size_t& near) {
  const std::size_t size = spots.size();
  if (near + 2 < size && spots[near + 2] == h) {
    near += 2;
    return true;
  }
  if (near >= 2 && near - 2 < size && spots[near - 2] == h) {
    near -= 2;
    return true;
  }
  const auto found = std::find(spots.begin(), spots.end(), h);
  if (found == spots.end()) return false;
  near = std::size_t(found - spots.begin());
  return true;
}

bool CheckStack(Verdict& v, std::vector<Window*>& windows) {
  constexpr std::string_view name = "window stack";
  if (TopWindow != nullptr && TopWindow->prev != nullptr) {
    return v.Broken(
        name, "TopWindow (" + Named(TopWindow) + ") has a prev (" + Named(TopWindow->prev) + ")");
  }
  if (!Walk(TopWindow, windows)) {
    return v.Broken(name, "the walk from TopWindow along next runs into a cycle after " +
                              std::to_string(NodesBeforeRepeat(TopWindow)) + " windows");
  }
  for (const Window* w : windows) {
    if (w->next != nullptr && w->next->prev != w) {
      return v.Broken(name, "the window below " + Named(w) + " (" + Named(w->next) + ") has " +
                                Named(w->next->prev) + " as its prev");
    }
  }
  return true;
}

bool CheckCapture(Verdict& v, const std::vector<Window*>& windows) {
  constexpr std::string_view name = "capture window";
  if (CaptureWindow == nullptr) return true;
  if (std::find(windows.begin(), windows.end(), CaptureWindow) == windows.end()) {
    return v.Broken(name, "CaptureWindow is set to a window that is not in the stack");
  }
  if (CaptureHandler == nullptr) {
    return v.Broken(name,
                    "CaptureWindow is " + Named(CaptureWindow) + " but CaptureHandler is null");
  }
  return true;
}

// A group ring closes both ways through next and prev and has at most one
// current item.
bool WalkRing(Verdict& v, Window* w, std::vector<GroupItem*>& items) {
  constexpr std::string_view name = "window lists";
  void* value = nullptr;
  GetProperty(w, GroupPropertyTag, value);
  auto* head = static_cast<GroupItem*>(value);
  if (head == nullptr) return true;
  CycleWatch watch;
  int current = 0;
  GroupItem* item = head;
  do {
    if (item == nullptr) return v.Broken(name, "the group ring of " + Named(w) + " is open");
    if (watch.Repeats(item)) {
      return v.Broken(name, "the group ring of " + Named(w) + " loops back short of its head");
    }
    if (item->next == nullptr || item->next->prev != item) {
      return v.Broken(name, "group item " + std::to_string(items.size() + 1) + " of " + Named(w) +
                                " is not the prev of its next");
    }
    current += item->current ? 1 : 0;
    items.push_back(item);
    item = item->next;
  } while (item != head);
  if (current > 1) {
    return v.Broken(
        name, std::to_string(current) + " items of the group of " + Named(w) + " are current");
  }
  return true;
}

// What the checks walk, kept from one check to the next so that, once the
// vectors have grown to the program's size, a check allocates nothing.
struct Walked {
  std::vector<Window*> windows;
  std::vector<WindowLists> lists;  // the first `used` belong to this check
  std::size_t used = 0;
  std::vector<WindowProperty*> properties;
};

bool CheckLists(Verdict& v, Walked& walked) {
  constexpr std::string_view name = "window lists";
  walked.used = 0;
  for (Window* w : walked.windows) {
    if (walked.used == walked.lists.size()) walked.lists.emplace_back();
    WindowLists& lists = walked.lists[walked.used++];
    lists.window = w;
    lists.items.clear();
    std::vector<WindowProperty*>& properties = walked.properties;
    if (!Walk(w->hotSpots, lists.hotSpots)) {
      return v.Broken(name, "the hot-spot list of " + Named(w) + " runs into a cycle");
    }
    if (!Walk(w->keyBindings, lists.bindings)) {
      return v.Broken(name, "the key-binding list of " + Named(w) + " runs into a cycle");
    }
    if (!Walk(w->properties, properties)) {
      return v.Broken(name, "the property list of " + Named(w) + " runs into a cycle");
    }
    if (!Walk(FieldList(w), lists.fields)) {
      return v.Broken(name, "the field list of " + Named(w) + " runs into a cycle");
    }
    if (!WalkRing(v, w, lists.items)) return false;
  }
  return true;
}

bool CheckActiveField(Verdict& v, std::span<const WindowLists> all) {
  constexpr std::string_view name = "active field";
  const WindowLists* owner = nullptr;
  const TextField* active = nullptr;
  int count = 0;
  for (const WindowLists& lists : all) {
    for (const TextField* f : lists.fields) {
      if (f->fresh && !f->active) {
        return v.Broken(name, "a field of " + Named(lists.window) + " is fresh but not active");
      }
      if (!f->active) continue;
      ++count;
      if (owner != nullptr) {
        return v.Broken(name, std::to_string(count) + " fields are active, in " +
                                  Named(owner->window) + " and " + Named(lists.window));
      }
      owner = &lists;
      active = f;
    }
  }
  if (CaretEnabled != (count == 1)) {
    return v.Broken(name, count == 1 ? "a field of " + Named(owner->window) +
                                           " is active but the caret is not enabled"
                                     : "the caret is enabled but no field is active");
  }
  if (active == nullptr) return true;
  Window* w = owner->window;
  if (w != TopWindow) {
    return v.Broken(name, "the active field is in " + Named(w) + ", not in TopWindow (" +
                              Named(TopWindow) + ")");
  }
  if (CaptureWindow != w || CaptureHandler != DeactivateField) {
    return v.Broken(name, "the active field's window " + Named(w) +
                              " does not hold the capture with DeactivateField (CaptureWindow is " +
                              Named(CaptureWindow) + ")");
  }
  const KeyBinding* any = FindKeyBinding(w, 0);
  if (any == nullptr || any->handler != FieldKeyHandler || any->hotSpot != active->hotSpot) {
    return v.Broken(name, "the active field of " + Named(w) +
                              " has no any-key binding to FieldKeyHandler with its hot-spot");
  }
  // The caret moves with its field: a repaint or a move that forgets it
  // leaves a stray line blinking where the field was.
  const auto x = static_cast<uint16_t>(w->x1 + active->caretX);
  const auto y = static_cast<uint16_t>(w->y1 + active->caretY);
  if (static_cast<uint16_t>(CaretRect.x1) != x || static_cast<uint16_t>(CaretRect.y1) != y) {
    return v.Broken(name, "the caret stands at (" + std::to_string(CaretRect.x1) + ", " +
                              std::to_string(CaretRect.y1) + "), not at the active field's (" +
                              std::to_string(x) + ", " + std::to_string(y) + ") in " + Named(w));
  }
  return true;
}

bool CheckReferences(Verdict& v, std::span<const WindowLists> all) {
  constexpr std::string_view name = "hot-spot references";
  for (const WindowLists& lists : all) {
    // The messages are made only when something is broken.
    const auto where = [&lists] { return Named(lists.window); };
    std::size_t near = 0;
    const auto held = [&lists, &near](const HotSpot* h) { return Holds(lists.hotSpots, h, near); };
    for (std::size_t i = 0; i < lists.fields.size(); ++i) {
      if (!held(lists.fields[i]->hotSpot)) {
        return v.Broken(name, "field " + std::to_string(i + 1) + " of " + where() +
                                  " refers to a hot-spot not in its window's list");
      }
    }
    for (std::size_t i = 0; i < lists.items.size(); ++i) {
      if (!held(lists.items[i]->data)) {
        return v.Broken(name, "group item " + std::to_string(i + 1) + " of " + where() +
                                  " refers to a hot-spot not in its window's list");
      }
    }
    for (const KeyBinding* b : lists.bindings) {
      const auto key = [&] {
        return "the binding of key " + std::to_string(b->key) + " of " + where();
      };
      if (b->window != lists.window) {
        return v.Broken(name, key() + " names " + Named(b->window) + " as its window");
      }
      if (b->hotSpot != nullptr && !held(b->hotSpot)) {
        return v.Broken(name, key() + " refers to a hot-spot not in its window's list");
      }
    }
  }
  return true;
}

bool CheckRegisters(Verdict& v) {
  if (RegistersAtRest()) return true;
  return v.Broken("registers at rest",
                  "the adapter's registers are not at rest between operations");
}

bool CheckOnScreen(Verdict& v, const std::vector<Window*>& windows) {
  const auto maxX = static_cast<uint16_t>(MaxX);
  const auto maxY = static_cast<uint16_t>(MaxY);
  for (const Window* w : windows) {
    if (w->x1 > w->x2 || w->y1 > w->y2 || w->x2 > maxX || w->y2 > maxY) {
      return v.Broken("windows on screen", Named(w) + " does not lie within the screen 0 0 " +
                                               std::to_string(maxX) + " " + std::to_string(maxY));
    }
  }
  return true;
}

bool CheckScreen(Verdict& v) {
  std::string what;
  if (ScreenShowsStack(what)) return true;
  return v.Broken("screen shows the stack", what);
}

// The running program's own invariants, in the order of its table.
bool CheckProgram(Verdict& v) {
  if (RunningProgram == nullptr) return true;
  for (const ProgramInvariant& invariant : RunningProgram->invariants) {
    if (std::string what = invariant.check(); !what.empty()) return v.Broken(invariant.name, what);
  }
  return true;
}

}  // namespace

std::string CheckInvariants() {
  static Walked walked;
  Verdict v;
  const auto lists = [] { return std::span<const WindowLists>(walked.lists.data(), walked.used); };
  const bool held = CheckStack(v, walked.windows) && CheckCapture(v, walked.windows) &&
                    CheckLists(v, walked) && CheckActiveField(v, lists()) &&
                    CheckReferences(v, lists()) && CheckRegisters(v) &&
                    CheckOnScreen(v, walked.windows) && CheckProgram(v) && CheckScreen(v);
  return held ? std::string() : v.message;
}
